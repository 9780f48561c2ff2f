/*
 * Shows one day of the sign-in calendar: its reward, its number and whether it is claimed,
 * claimable or still to come. SetData derives the state by comparing its day with the player's
 * sign-in day, and gets the amount text from RewardAmount through PlainNumber. The day is also
 * stored as the button's event id, so a click can be traced to its day.
 */
#include "screens/daily/DailySignItem.h"

#include "data/formula/FormulaUtil.h"
#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "tables/CT.h"
#include "tables/LT.h"
#include "tables/TableConst.h"
#include "tables/TableDailySign.h"
#include "ui/ButtonPro.h"
#include "ui/GameExtension.h"
#include "ui/RadioBase.h"
#include "ui/ReflectionExtension.h"

#include <cmath>
#include <cstdio>

namespace tavrine {

const TypeInfo& DailySignItem::StaticType() {
    static TypeInfo& t = []() -> TypeInfo& {
        TypeInfo& info =
            RegisterClass<DailySignItem, Component>("Tavrine.DailySignItem", &Component::StaticType())
                .Reference("title", &DailySignItem::title)
                .Reference("image", &DailySignItem::image)
                .Reference("count", &DailySignItem::count)
                .Reference("btn", &DailySignItem::btn)
                .Reference("stateRadio", &DailySignItem::stateRadio)
                .Reference("bgRadio", &DailySignItem::bgRadio)
                .Reference("dayText", &DailySignItem::dayText)
                .Property("state", &DailySignItem::state);
        // SetData is added through a separate helper, so the registration sits in a lambda that
        // runs once, when the static is first initialised.
        ReflectionExtension::Method(info, "SetData", &DailySignItem::SetData);
        return info;
    }();
    return t;
}

// Type 2 scales the row's count by a formula: a count of 1.5 and a formula result of 200 give 300.
// Type 1 drops the fraction, so 5.7 gives 5. A day without a row is worth 0.
float DailySignItem::RewardAmount(int day) {
    const TableDailySign* row = TableDailySign::Get(day);
    if (!row) return 0;
    if (row->type() == 2) return row->count() * FormulaUtil::Expresso(CT::table().formulaArgsDailySignCoin());
    if (row->type() == 1) return std::trunc(row->count());
    return row->count();
}

std::string DailySignItem::PlainNumber(float value) {
    const float whole = std::round(value);
    char buf[48];
    // Values that one decimal would print as a whole number lose the ".0": 2.96 becomes "3", while
    // 2.5 stays "2.5".
    if (std::fabs(value - whole) < 0.05f)
        std::snprintf(buf, sizeof buf, "%.0f", whole);
    else
        std::snprintf(buf, sizeof buf, "%.1f", value);
    return buf;
}

void DailySignItem::SetData(int day) {
    mDay = day;
    DataProxy* d = D::I();
    const int signDays = d ? d->signDays() : 1;
    const bool canSign = d && d->CanDailySign();
    // With signDays at 3, day 2 is claimed, day 4 is to come, and day 3 is claimable only while
    // CanDailySign holds. Without player data, day 1 counts as to come.
    if (day == signDays)
        mState = canSign ? Claimable : ToCome;
    else
        mState = day < signDays ? Claimed : ToCome;

    if (const TableDailySign* row = TableDailySign::Get(day)) {
        if (title) title->SetText(LT::Get(row->nameID()));
        GameExtension::SetSprite(image, row->icon());
    } else {
        // A missing row leaves the previous icon in place, blanks the title and shows the count as
        // "x0".
        Log::Warning("DailySignItem: no sign-in row for day " + std::to_string(day));
        if (title) title->SetText("");
    }
    if (count) count->SetText("x" + PlainNumber(RewardAmount(day)));
    if (dayText) dayText->SetText(std::to_string(day));
    if (btn) btn->clickEventID = day;
    if (stateRadio) stateRadio->Radio(mState);
    if (bgRadio) bgRadio->Radio(mState);
}

} // namespace tavrine
