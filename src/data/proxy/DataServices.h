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

// The way to the store. A purchase that completes calls onSuccess(shopGoodsID, purchase time in
// ticks) on the main thread; a failed or cancelled one does not call it.
class IPurchaseChannel {
public:
    using Success = std::function<void(int32_t shopGoodsID, int64_t dateTicks)>;
    virtual ~IPurchaseChannel() = default;
    virtual void Purchase(const TableShop& row, Success onSuccess) = 0;
};

// Completes every purchase at once at the current time: the build has no store to ask.
class LocalPurchaseChannel : public IPurchaseChannel {
public:
    void Purchase(const TableShop& row, Success onSuccess) override;
};

} // namespace tavrine
