#include "data/records/LocalDataUtil.h"

#include "data/GameClock.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

namespace tavrine {

namespace {

// Returns the key the text was kept under.
std::string KeepText(std::string_view key, const std::string& text) {
    PlayerPrefs& prefs = PlayerPrefs::Default();
    std::string backup = LocalDataUtil::BackupKey(key);
    if (prefs.HasKey(backup)) {
        // The same unreadable text is found again on every start until the record is saved.
        if (prefs.GetString(backup) == text) return backup;
        backup += "." + std::to_string(GameClock::NowTicks());
    }
    if (!prefs.SetString(backup, text)) return "(nowhere: the store refused the backup)";
    return backup;
}

} // namespace

std::string LocalDataUtil::Dump(const RecordJson& j) {
    // Texts from an old file may hold broken UTF-8; write them rather than fail the save.
    return j.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

bool LocalDataUtil::SaveText(std::string_view key, const std::string& text) {
    PlayerPrefs& prefs = PlayerPrefs::Default();
    if (!prefs.SetString(key, text)) {
        Log::Error("Saving the record \"" + std::string(key) + "\" failed; the previous save stays");
        return false;
    }
    prefs.Save();
    return true;
}

std::optional<RecordJson> LocalDataUtil::LoadObject(std::string_view key) {
    PlayerPrefs& prefs = PlayerPrefs::Default();
    std::string text = prefs.GetString(key);
    if (text.empty()) return std::nullopt;
    RecordJson j = RecordJson::parse(text, nullptr, false);
    if (j.is_null()) return std::nullopt;
    if (j.is_discarded() || !j.is_object()) {
        std::string kept = KeepText(key, text);
        Log::Error("The saved record \"" + std::string(key) +
                   "\" is not a JSON object; it loads with defaults. " + "The stored text is kept under \"" +
                   kept + "\"");
        return std::nullopt;
    }
    return j;
}

void LocalDataUtil::KeepUnreadable(std::string_view key, const std::vector<std::string>& problems) {
    std::string text = PlayerPrefs::Default().GetString(key);
    std::string kept = KeepText(key, text);
    std::string what;
    for (const auto& p : problems) {
        if (!what.empty()) what += "; ";
        what += p;
    }
    Log::Error("The saved record \"" + std::string(key) + "\" has members that cannot be read (" + what +
               "); they load with defaults. The stored text is kept under \"" + kept + "\"");
}

} // namespace tavrine
