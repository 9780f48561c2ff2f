/*
 * Start-up wiring for the main-screen classes: it triggers their registration and connects the
 * data layer to Toast through a function pointer or callable.
 */
#include "screens/home/HomeScreenTypes.h"

#include "data/proxy/DataServices.h"
#include "screens/home/ChoiceView.h"
#include "screens/home/CoinIncomePanel.h"
#include "screens/home/HoldOnView.h"
#include "screens/home/HollowOutMask.h"
#include "screens/home/MainView.h"
#include "screens/home/NavigationView.h"
#include "screens/home/ToastView.h"
#include "screens/home/TutorialView.h"

namespace tavrine {

void RegisterHomeScreenTypes() {
    // Calling StaticType is what registers a class, through its function-local static; the
    // pointers themselves are not needed.
    for (const TypeInfo* t :
         {&MainView::StaticType(), &NavigationView::StaticType(), &CoinIncomePanel::StaticType(),
          &ToastView::StaticType(), &ChoiceView::StaticType(), &HoldOnView::StaticType(),
          &TutorialView::StaticType(), &HollowOutMask::StaticType()})
        (void)t;
    DataServices::showToast = [](const std::string& text) { Toast::Show(text); };
}

} // namespace tavrine
