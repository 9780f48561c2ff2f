#include "screens/daily/DailyScreenTypes.h"

#include "data/proxy/DataProxy.h"
#include "screens/ScreenBot.h"
#include "screens/daily/BookView.h"
#include "screens/daily/BookVirusItem.h"
#include "screens/daily/BookVirusView.h"
#include "screens/daily/DailySignItem.h"
#include "screens/daily/DailySignView.h"
#include "screens/daily/DailyTaskItem.h"
#include "screens/daily/DailyTaskView.h"
#include "services/StateReport.h"

namespace tavrine {

void RegisterDailyScreenTypes() {
    for (const TypeInfo* t :
         {&DailySignView::StaticType(), &DailySignItem::StaticType(), &DailyTaskView::StaticType(),
          &DailyTaskItem::StaticType(), &BookView::StaticType(), &BookVirusItem::StaticType(),
          &BookVirusView::StaticType()})
        (void)t;

    // The main screen opens the sign-in by itself: a player takes the day, then closes it.
    ScreenBot::AddAnswer(DailySignView::StaticType(), ScreenBot::kDialogPriority, [](ViewBase& v) {
        DataProxy* d = D::I();
        v.GetType().Invoke(&v, d && d->CanDailySign() ? "OnClickReceive" : "OnClickClose");
    });

    // Sign-in rewards are the other income of a run besides battles: the report names them so a
    // check of the coins held can tell them apart.
    static bool sReported = false;
    if (!sReported) {
        sReported = true;
        StateReport::AddSection("dailySign", [] {
            const DailySignClaims& c = DailySignView::claimed();
            return nlohmann::json{{"claims", c.claims}, {"coin", c.coin}, {"diamond", c.diamond}};
        });
    }
}

} // namespace tavrine
