/*
 * Turns the buttons of a cheat panel into edits of the saved game. Handlers that take a value read
 * the first input field through inputInt or inputFloat, clamp levels and energy to their range and
 * write the result into a record held by D. They end in Changed, which saves the local data and
 * announces the change; the book, aircraft and weapon records are saved by their own handlers
 * before that. OnClickClear instead empties the files and the store, then reloads records from
 * what is left.
 */
#include "tools/debug/DebugView.h"

#include "data/GameClock.h"
#include "data/PlayerStats.h"
#include "data/proxy/DataProxy.h"
#include "data/proxy/DataServices.h"
#include "data/records/AircraftLevelData.h"
#include "data/records/BookData.h"
#include "data/records/GameLocalData.h"
#include "data/records/SkinData.h"
#include "data/records/WeaponLevelData.h"
#include "engine/core/CharConv.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "tables/CT.h"
#include "tables/TableGameLevel.h"
#include "tools/debug/CaptureTool.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace tavrine {

namespace {
// The viruses whose book entries the kill-count cheat sets.
constexpr int32_t kBookCheatViruses[] = {1, 4, 7, 10, 12, 15};

// The slot may be unset, in which case the message is dropped.
void Toast(const std::string& text) {
    if (DataServices::showToast) DataServices::showToast(text);
}

// The files the game itself writes into the data folder besides the store. The clear deletes these
// by name and nothing else: the folder may be one the player keeps other things in.
const std::string kGameFiles[] = {
    "analytics.jsonl",                                        // the analytics sink
    "device-id",                                              // the device identifier
    "device-id.tmp",                                          // ... while it is being written
    std::string(CaptureTool::DefaultOutputFileName) + ".png", // a capture given no folder or name
};

// Deletes the game's own files from the data folder. The open store is emptied by the caller
// instead: deleting the database under an open connection would send every later save to a file
// nobody reads. Copies of an unreadable store that were set aside (with their journals) go too.
void ClearDataFolder() {
    // An empty path or a missing folder ends the clear here, before names are joined to it: an
    // empty folder would turn them into paths relative to the working directory.
    const std::filesystem::path& dir = Platform::dataPath();
    std::error_code ec;
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return;
    std::vector<std::filesystem::path> files;
    for (const std::string& name : kGameFiles)
        files.push_back(dir / name);
    const std::filesystem::path store = PlayerPrefs::Default().path();
    // Copies are looked for only if the store lies directly in the data folder. If the comparison
    // fails, equivalent gives false and the search is skipped.
    if (!store.empty() && std::filesystem::equivalent(store.parent_path(), dir, ec)) {
        // For a store named "save.db" the prefix is "save.db.corrupt-". It matches
        // "save.db.corrupt-1" and "save.db.corrupt-1-journal" but not "save.db" itself, so the
        // open store stays. Matches are gathered first and deleted later, so the folder does not
        // change while it is being listed.
        const std::string setAside = store.filename().string() + ".corrupt-";
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.path().filename().string().rfind(setAside, 0) == 0) files.push_back(entry.path());
    }
    for (const std::filesystem::path& file : files) {
        // Only plain files (or links, not what they point to): a folder of that name is not ours.
        const auto status = std::filesystem::symlink_status(file, ec);
        // A file that does not exist has neither type, so it is passed over without a warning.
        if (!std::filesystem::is_regular_file(status) && !std::filesystem::is_symlink(status)) continue;
        // remove also returns false, with no error set, when the file has vanished since the
        // check; only a real failure is logged.
        if (!std::filesystem::remove(file, ec) && ec)
            Log::Warning("DebugView: could not delete " + file.string() + ": " + ec.message());
    }
}
} // namespace

const TypeInfo& DebugView::StaticType() {
    static TypeInfo& t = RegisterClass<DebugView, Component>("Tavrine.DebugView", &ViewBase::StaticType())
                             .Reference("input1", &DebugView::input1)
                             .Reference("input2", &DebugView::input2)
                             .Method("OnClickClear", &DebugView::OnClickClear)
                             .Method("OnClickSelect", &DebugView::OnClickSelect)
                             .Method("OnClickCollectCount", &DebugView::OnClickCollectCount)
                             .Method("OnClickCoin", &DebugView::OnClickCoin)
                             .Method("OnClickDiamond", &DebugView::OnClickDiamond)
                             .Method("OnClickEnergy", &DebugView::OnClickEnergy)
                             .Method("OnClickPower", &DebugView::OnClickPower)
                             .Method("OnClickFireSpeed", &DebugView::OnClickFireSpeed)
                             .Method("OnClickWeaponPower", &DebugView::OnClickWeaponPower)
                             .Method("OnClickWeaponFireSpeed", &DebugView::OnClickWeaponFireSpeed)
                             .Method("OnClickCoinValue", &DebugView::OnClickCoinValue)
                             .Method("OnClickCoinIncome", &DebugView::OnClickCoinIncome)
                             .Method("OnClickVip", &DebugView::OnClickVip)
                             .Method("OnClickNoAd", &DebugView::OnClickNoAd)
                             .Method("OnClickReporter", &DebugView::OnClickReporter)
                             .Method("OnClickClose", &DebugView::OnClickClose);
    return t;
}

// With "100" filled in at the start, a button pressed before anything is typed works with 100
// rather than with the 0 of an empty field.
void DebugView::Awake() {
    ViewBase::Awake();
    if (input1) input1->SetText("100");
    if (input2) input2->SetText("100");
}

// The whole text must be a number that fits: "25" gives 25, while "25a", " 25", "+25", an empty
// text and "99999999999" all give 0. The check of p against the end rejects trailing characters.
int32_t DebugView::ParseInt(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end ? value : 0;
}

// Follows the same whole-text rule as ParseInt. The finite check also turns an infinity or a NaN
// into 0, so neither can get into the saved amounts.
float DebugView::ParseFloat(const std::string& text) {
    float value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = CharConv::FromChars(text.data(), end, value);
    return ec == std::errc() && p == end && std::isfinite(value) ? value : 0.0f;
}

int32_t DebugView::inputInt() const {
    return input1 ? ParseInt(input1->text()) : 0;
}
float DebugView::inputFloat() const {
    return input1 ? ParseFloat(input1->text()) : 0.0f;
}

// Saves before dispatching, so listeners run after the save has been requested. Only the local
// data is saved here: a handler that edits another record must save that one itself.
void DebugView::Changed() {
    D::I()->SaveLocalData();
    D::I()->DispatchEvent(EventGameData::Action::DataChange);
}

// The order matters. The records are reloaded after the store is emptied, so they no longer hold
// the old progress when Changed saves the local data; without the reload, that save would write
// the old values back.
void DebugView::OnClickClear() {
    ClearDataFolder();
    PlayerPrefs::Default().DeleteAll();
    GameLocalData::Reload();
    BookData::Reload();
    WeaponLevelData::Reload();
    Changed();
}

void DebugView::OnClickSelect() {
    // Starting from 1 keeps the clamp's upper bound at 1 or more even if the table has no rows.
    // With a highest id of 40, an input of 100 selects level 40, and unreadable text selects level
    // 1.
    int32_t last = 1;
    for (const TableGameLevel& row : TableGameLevel::GetAll())
        last = std::max(last, row.id());
    const int32_t level = std::clamp(inputInt(), 1, last);
    GameLocalData& data = D::I()->localData();
    data.gameLevel = level;
    data.unlockedGameLevel = level;
    // A jump to or past the unlock level skips the play that leads up to it, so weapon 1 is given
    // here if none is held. A weapon already held is kept.
    if (data.weaponId <= 0 && level >= CT::table().weaponUnlockLevel()) data.weaponId = 1;
    Changed();
}

// Sets the same count for each listed virus, without a clamp. The book is a record of its own and
// is saved before Changed.
void DebugView::OnClickCollectCount() {
    BookData& book = D::I()->bookData();
    for (int32_t id : kBookCheatViruses)
        book.Set(id, inputInt());
    D::I()->SaveBookData();
    Changed();
}

// Unreadable text parses to 0, so it empties the coins rather than leaving them as they were.
void DebugView::OnClickCoin() {
    D::I()->localData().coin = inputFloat();
    Changed();
}

void DebugView::OnClickDiamond() {
    D::I()->localData().diamond = inputFloat();
    Changed();
}

void DebugView::OnClickEnergy() {
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds cross. With a maximum of 60, an input of 100 gives 60 and -5 gives 0.
    D::I()->localData().energy = std::clamp(inputInt(), 0, std::max(0, CT::table().energyMax()));
    Changed();
}

// Changes only the skin in use; levels stored for other skins stay. Levels start at 1, so an input
// of 0 or unreadable text gives level 1.
void DebugView::OnClickPower() {
    const int32_t skin = D::I()->skinData().curUsedSkin;
    D::I()->aircraftLevelData().SetPowerLevel(
        skin, std::clamp(inputInt(), 1, std::max(1, PlayerStats::firePowerMaxLevel())));
    D::I()->SaveAircraftLevelData();
    Changed();
}

void DebugView::OnClickFireSpeed() {
    const int32_t skin = D::I()->skinData().curUsedSkin;
    D::I()->aircraftLevelData().SetSpeedLevel(
        skin, std::clamp(inputInt(), 1, std::max(1, PlayerStats::fireSpeedMaxLevel())));
    D::I()->SaveAircraftLevelData();
    Changed();
}

// Shared by both weapon buttons; speed picks which level is set and which maximum limits it. With
// no weapon held there is no id to store a level under, so it shows a message and returns without
// saving.
void DebugView::WeaponLevel(bool speed) {
    const int32_t weapon = D::I()->localData().weaponId;
    if (weapon <= 0) {
        Toast("尚未解锁武器");
        return;
    }
    const int32_t top = std::max(1, speed ? D::I()->weaponSpeedMaxLevel() : D::I()->weaponPowerMaxLevel());
    const int32_t level = std::clamp(inputInt(), 1, top);
    if (speed)
        D::I()->weaponLevelData().SetSpeedLevel(weapon, level);
    else
        D::I()->weaponLevelData().SetPowerLevel(weapon, level);
    D::I()->SaveWeaponLevelData();
    Changed();
}

void DebugView::OnClickWeaponPower() {
    WeaponLevel(false);
}
void DebugView::OnClickWeaponFireSpeed() {
    WeaponLevel(true);
}

// The level lies in the local data, so Changed alone saves it, unlike the aircraft and weapon
// levels.
void DebugView::OnClickCoinValue() {
    D::I()->localData().coinValueLevel =
        std::clamp(inputInt(), 1, std::max(1, PlayerStats::coinValueMaxLevel()));
    Changed();
}

void DebugView::OnClickCoinIncome() {
    D::I()->localData().coinIncomeLevel =
        std::clamp(inputInt(), 1, std::max(1, PlayerStats::coinIncomeMaxLevel()));
    Changed();
}

void DebugView::OnClickVip() {
    GameLocalData& data = D::I()->localData();
    data.lastVipTicks = GameClock::NowTicks();
    data.lastVipRewardDays = -1;
    Changed();
}

void DebugView::OnClickNoAd() {
    GameLocalData& data = D::I()->localData();
    // Flipped before the message is chosen, so the toast names the new state: from false to true
    // it shows "AD OFF".
    data.noAd = !data.noAd;
    Toast(data.noAd ? "AD OFF" : "AD ON");
    Changed();
}

void DebugView::OnClickReporter() {
    Changed();
}

void DebugView::OnClickClose() {
    Close();
}

} // namespace tavrine
