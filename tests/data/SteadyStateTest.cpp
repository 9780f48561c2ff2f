// What battle and the main screen ask of player data every frame or every kill allocates nothing.
#include "support/AllocCounter.h"
#include "DataProxyFixture.h"

#include "data/formula/FormulaUtil.h"
#include "data/records/GlobalData.h"

namespace tavrine::test {
namespace {

struct HomeProxy : DataProxy {
    using DataProxy::OnUpdate;
};

class DataSteadyState : public ProxyTest {};

TEST_F(DataSteadyState, PerFrameAndPerKillQueriesAllocateNothing) {
    HomeProxy home;
    DataServices::isInHome = [] { return true; };
    home.OnUpdate(); // fills energy: saving is allowed here
    home.OnUpdate();
    float sink = 0;
    uint64_t before = AllocationCount();
    for (int frame = 0; frame < 1000; ++frame) {
        GameClock::AdvanceSeconds(1.0 / 60);
        home.OnUpdate(); // energy full: the reference time moves, nothing is saved
        GlobalData::isBattleTouchOn = frame % 2 == 0;
        sink += GlobalData::slowDownFactor();
        sink += FormulaUtil::CoinConvert(1 + frame % 3, home.vipCoinValueMul(), home.coinValue());
        sink += home.firePower() + home.fireSpeed() + static_cast<float>(home.streak());
        sink += home.IsVip() ? 1.0f : 0.0f;
        sink += static_cast<float>(home.energyRechargeRemain());
    }
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_GT(sink, 0);
    GlobalData::isBattleTouchOn = false;
}

} // namespace
} // namespace tavrine::test
