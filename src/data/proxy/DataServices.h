#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tavrine {

class TableShop;

// Resource kinds of the resource-gain effect and of the drawer's prizes.
enum class ResType { Coin = 0, Energy = 1, Diamond = 2, Thank = 3, Skin = 4 };
const char* ResTypeName(ResType type);

// What the data rules ask of subsystems built on top of them. Each owner fills its slot once at
// start (the app its state test, the screens the resource-gain effect and the toast, the ads
// manager its level, the battle its running level mode). An empty slot logs once and does nothing.
class DataServices {
public:
    // Whether the main state is current; energy recharges only then. Empty: treated as true.
    static inline std::function<bool()> isInHome;
    // ResAddEffect.Play(type, count): coins, energy or diamonds flying into their counters.
    static inline std::function<void(ResType type, float count)> playResAdd;
    static inline std::function<void(const std::string& text)> showToast;
    // The ads manager stores the selected level ("AdCurrentLevel") and shows the banner.
    static inline std::function<void(int32_t level)> selectAdsLevel;
    // The running level mode's coins and progress (0 to 1); empty or no level mode: 0.
    static inline std::function<float()> battleGetCoin;
    static inline std::function<float()> battleProgress;
    // The idle summary screen: units gained while away, by resource icon.
    static inline std::function<void(const std::map<std::string, int32_t>& gains)> showIdleSummary;

    static bool InHome();
    static void PlayResAdd(ResType type, float count);
    static void ShowToast(const std::string& text);
    static void SelectAdsLevel(int32_t level);
    static float BattleGetCoin();
    static float BattleProgress();
    static void ShowIdleSummary(const std::map<std::string, int32_t>& gains);
    // Empties every slot (tests).
    static void Reset();
};

// What became of one purchase. dateTicks is the purchase time (success only); error says why a
// failed purchase failed, for the log.
struct PurchaseResult {
    enum class Outcome { Success, Cancelled, Failed };
    Outcome outcome = Outcome::Failed;
    int32_t shopGoodsID = 0;
    int64_t dateTicks = 0;
    std::string error;
};

// The way to the store. Purchase asks the store for one shop row; the store answers exactly once,
// on the main thread, with onDone, possibly later (the player confirms or cancels in the store's
// own sheet).
class IPurchaseChannel {
public:
    using Done = std::function<void(const PurchaseResult& result)>;
    virtual ~IPurchaseChannel() = default;
    virtual void Purchase(const TableShop& row, Done onDone) = 0;
};

// The channel when no store is connected: every purchase fails, so nothing is ever granted for free.
class NoStoreChannel : public IPurchaseChannel {
public:
    void Purchase(const TableShop& row, Done onDone) override;
};

} // namespace tavrine
