/*
 * Passes requests from the data rules to whichever subsystem has filled the matching slot, and
 * falls back to a harmless default when the slot is empty. The first call to an empty slot logs a
 * warning and later ones stay silent, so the rules can run without screens, adverts or a battle.
 * The store channel at the end follows the same idea by answering each purchase with a failure.
 */
#include "data/proxy/DataServices.h"

#include "engine/core/Log.h"
#include "tables/TableShop.h"

namespace tavrine {

namespace {
// Each service passes its own flag, so one missing service does not silence the warning for
// another.
void Missing(bool& reported, const char* what) {
    if (reported) return;
    reported = true;
    Log::Warning(std::string("Player data: no ") + what + " is connected; skipping it");
}
// Reset leaves these flags set, so a slot emptied again after its warning is not reported twice.
bool sHome, sRes, sToast, sAds, sCoin, sProgress, sSummary;
} // namespace

const char* ResTypeName(ResType type) {
    switch (type) {
    case ResType::Coin:
        return "Coin";
    case ResType::Energy:
        return "Energy";
    case ResType::Diamond:
        return "Diamond";
    case ResType::Thank:
        return "Thank";
    case ResType::Skin:
        return "Skin";
    }
    // Reached only by a value outside the enum, such as one cast from a bad number.
    return "Unknown";
}

bool DataServices::InHome() {
    if (isInHome) return isInHome();
    Missing(sHome, "game-state test (energy recharges in every state)");
    return true;
}

void DataServices::PlayResAdd(ResType type, float count) {
    if (playResAdd)
        playResAdd(type, count);
    else
        Missing(sRes, "resource-gain effect");
}

void DataServices::ShowToast(const std::string& text) {
    if (showToast)
        showToast(text);
    else {
        Missing(sToast, "toast");
        // The text is logged on every call, unlike the warning, so messages can still be followed
        // without a screen.
        Log::Info("Toast: " + text);
    }
}

void DataServices::SelectAdsLevel(int32_t level) {
    if (selectAdsLevel)
        selectAdsLevel(level);
    else
        Missing(sAds, "ads manager");
}

float DataServices::BattleGetCoin() {
    if (battleGetCoin) return battleGetCoin();
    Missing(sCoin, "level mode");
    return 0;
}

float DataServices::BattleProgress() {
    if (battleProgress) return battleProgress();
    Missing(sProgress, "level mode");
    return 0;
}

void DataServices::ShowIdleSummary(const std::map<std::string, int32_t>& gains) {
    if (showIdleSummary)
        showIdleSummary(gains);
    else
        Missing(sSummary, "idle summary screen");
}

void DataServices::Reset() {
    isInHome = {};
    playResAdd = {};
    showToast = {};
    selectAdsLevel = {};
    battleGetCoin = {};
    battleProgress = {};
    showIdleSummary = {};
}

void NoStoreChannel::Purchase(const TableShop& row, Done onDone) {
    Log::Warning("Purchase of shop goods " + std::to_string(row.id()) + ": no store is connected");
    // Answers before Purchase returns, so a caller must be ready for its callback to run inside
    // its own call.
    if (onDone) onDone({PurchaseResult::Outcome::Failed, row.id(), 0, "no store is connected"});
}

} // namespace tavrine
