/*
 * Calls StaticType() on the lottery classes; Drawer's registration sits in a function-local
 * static, so repeated calls register it once.
 */
#include "screens/lottery/LotteryScreenTypes.h"

#include "screens/lottery/DrawBenchView.h"
#include "screens/lottery/DrawRewardView.h"
#include "screens/lottery/Drawer.h"

namespace tavrine {

void RegisterLotteryScreenTypes() {
    for (const TypeInfo* t :
         {&DrawBenchView::StaticType(), &DrawRewardView::StaticType(), &Drawer::StaticType()})
        (void)t;
}

} // namespace tavrine
