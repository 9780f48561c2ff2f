#include "screens/ScreenTypes.h"

#include "screens/DemoView.h"
#include "screens/LoadingProgress.h"
#include "screens/LoadingView.h"
#include "screens/SplashView.h"

namespace tavrine {

void RegisterScreenTypes() {
    for (const TypeInfo* t : {&SplashView::StaticType(), &DemoView::StaticType(), &LoadingView::StaticType(),
                              &LoadingProgress::StaticType()})
        (void)t;
}

} // namespace tavrine
