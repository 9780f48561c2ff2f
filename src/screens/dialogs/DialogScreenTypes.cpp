#include "screens/dialogs/DialogScreenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "screens/ScreenBot.h"
#include "screens/dialogs/DiamondExchangeView.h"
#include "screens/dialogs/EnergyView.h"
#include "screens/dialogs/ExchangeView.h"
#include "screens/dialogs/IncomeCollectView.h"
#include "screens/dialogs/MaintenanceView.h"
#include "screens/dialogs/OptionView.h"
#include "screens/dialogs/RateStarItem.h"
#include "screens/dialogs/RateView.h"
#include "screens/dialogs/VersionUpdateView.h"
#include "screens/dialogs/VipRewardItem.h"
#include "screens/dialogs/VipView.h"

namespace tavrine {

void RegisterDialogScreenTypes() {
    for (const TypeInfo* t :
         {&OptionView::StaticType(), &RateView::StaticType(), &RateStarItem::StaticType(),
          &DiamondExchangeView::StaticType(), &ExchangeView::StaticType(), &EnergyView::StaticType(),
          &IncomeCollectView::StaticType(), &VipView::StaticType(), &VipRewardItem::StaticType(),
          &VersionUpdateView::StaticType(), &MaintenanceView::StaticType()})
        (void)t;

    // How the demo player answers these dialogs when one is in front: a sensible player puts the
    // rating off, takes the idle coins as they are and closes what he did not mean to open.
    const auto invoke = [](const char* method) {
        return [method](ViewBase& v) { v.GetType().Invoke(&v, method); };
    };
    ScreenBot::AddAnswer(RateView::StaticType(), ScreenBot::kDialogPriority, invoke("OnClickClose"));
    ScreenBot::AddAnswer(IncomeCollectView::StaticType(), ScreenBot::kDialogPriority,
                         invoke("OnClickReceive"));
    ScreenBot::AddAnswer(VersionUpdateView::StaticType(), ScreenBot::kDialogPriority,
                         invoke("OnClickCancel"));
    for (const TypeInfo* t : {&OptionView::StaticType(), &ExchangeView::StaticType(),
                              &EnergyView::StaticType(), &VipView::StaticType()})
        ScreenBot::AddAnswer(*t, ScreenBot::kDialogPriority, invoke("OnClickClose"));
}

} // namespace tavrine
