/*
 * Fills one row of the daily task list from its table row and the player's progress in the data
 * proxy. SetData is the whole path: it works out progress, goal and collected state once, then
 * writes them to whichever widgets are wired up, so it must be called again after the data
 * changes. Without a proxy the row shows no progress and a reward of 0.
 */
#include "screens/daily/DailyTaskItem.h"

#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "tables/LT.h"
#include "tables/TableDailyTask.h"
#include "ui/ButtonPro.h"
#include "ui/GameExtension.h"

#include <algorithm>
#include <string>

namespace tavrine {

const TypeInfo& DailyTaskItem::StaticType() {
    static TypeInfo& t =
        RegisterClass<DailyTaskItem, Component>("Tavrine.DailyTaskItem", &Component::StaticType())
            .Field("id", &DailyTaskItem::id)
            .Reference("orderTxt", &DailyTaskItem::orderTxt)
            .Reference("rewardIcon", &DailyTaskItem::rewardIcon)
            .Reference("descriptTxt", &DailyTaskItem::descriptTxt)
            .Reference("progressTxt", &DailyTaskItem::progressTxt)
            .Reference("rewardTxt", &DailyTaskItem::rewardTxt)
            .Reference("button", &DailyTaskItem::button)
            .Reference("taskIcon", &DailyTaskItem::taskIcon)
            .Reference("progressFill", &DailyTaskItem::progressFill)
            .Reference("doneObj", &DailyTaskItem::doneObj)
            .Property("collectable", &DailyTaskItem::collectable);
    return t;
}

void DailyTaskItem::SetData(int i, const TableDailyTask& row) {
    id = row.id();
    DataProxy* d = D::I();
    const int p = d ? d->GetDailyTaskProgress(id) : 0;
    const int need = row.progress();
    const bool done = d && d->IsCompletedDailyTask(id);
    // With a goal of 3, progress 5 is collectable until the reward is taken; progress 2 is not.
    mCollectable = p >= need && !done;

    if (orderTxt) orderTxt->SetText(std::to_string(i + 1));
    const std::string name(row.nameID());
    if (descriptTxt) descriptTxt->SetText(name.empty() ? std::string() : LT::Get(name, need));
    // Work past the goal still reads as the goal reached ("3/3", not "5/3").
    if (progressTxt) progressTxt->SetText(std::to_string(std::min(p, need)) + "/" + std::to_string(need));
    if (rewardTxt)
        rewardTxt->SetText(GameExtension::KMB(static_cast<float>(d ? d->GetDailyTaskRewardValue(id) : 0)));
    GameExtension::SetSprite(rewardIcon, row.diamind() != 0 ? "icon_diamond" : "icon_coin");
    GameExtension::SetSprite(taskIcon, "task_" + std::to_string(id));
    // The cast comes before the division, as 2 / 3 in whole numbers would give 0 instead of 0.67.
    // A goal of 0 shows a full bar and avoids dividing by zero.
    if (progressFill)
        progressFill->fillAmount = need > 0 ? std::clamp(static_cast<float>(p) / need, 0.0f, 1.0f) : 1.0f;
    // Below the goal the button is grey and not interactable, at the goal it can be pressed, and
    // once the reward is collected it is hidden.
    if (button) {
        button->clickEventID = id;
        if (Button* b = button->GetComponent<Button>()) b->interactable = p >= need;
        button->SetBtnGrey(p < need);
        button->gameObject()->SetActive(!done);
    }
    if (doneObj) doneObj->SetActive(done);
}

} // namespace tavrine
