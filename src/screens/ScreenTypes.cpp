#include "screens/ScreenTypes.h"

#include "screens/DemoView.h"
#include "screens/LoadingProgress.h"
#include "screens/LoadingView.h"
#include "screens/SplashView.h"
#include "screens/battle/BattleScreenTypes.h"
#include "screens/home/HomeScreenTypes.h"

namespace tavrine {

void RegisterScreenTypes() {
    for (const TypeInfo* t : {&SplashView::StaticType(), &DemoView::StaticType(), &LoadingView::StaticType(),
                              &LoadingProgress::StaticType()})
        (void)t;
    RegisterHomeScreenTypes();
    RegisterBattleScreenTypes();
}

} // namespace tavrine
