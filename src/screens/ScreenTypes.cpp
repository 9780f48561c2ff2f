/*
 * Registers the screen classes by asking each for its type, directly for the general screens and
 * through one function per family for the rest.
 */
#include "screens/ScreenTypes.h"

#include "screens/DemoView.h"
#include "screens/LoadingProgress.h"
#include "screens/LoadingView.h"
#include "screens/SplashView.h"
#include "screens/battle/BattleScreenTypes.h"
#include "screens/daily/DailyScreenTypes.h"
#include "screens/dialogs/DialogScreenTypes.h"
#include "screens/home/HomeScreenTypes.h"
#include "screens/lottery/LotteryScreenTypes.h"
#include "screens/upgrade/UpgradeScreenTypes.h"

namespace tavrine {

void RegisterScreenTypes() {
    // The call to StaticType does the work: its local static registers the class on the first
    // call, and later calls return the same entry.
    for (const TypeInfo* t : {&SplashView::StaticType(), &DemoView::StaticType(), &LoadingView::StaticType(),
                              &LoadingProgress::StaticType()})
        (void)t;
    RegisterHomeScreenTypes();
    RegisterBattleScreenTypes();
    RegisterUpgradeScreenTypes();
    RegisterDialogScreenTypes();
    RegisterDailyScreenTypes();
    RegisterLotteryScreenTypes();
}

} // namespace tavrine
