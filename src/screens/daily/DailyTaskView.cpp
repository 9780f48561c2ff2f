/*
 * Shows the daily tasks with a countdown to local midnight, and collects their rewards. Opening
 * checks for a task refresh, starts listening and draws the list; from then on a DataChange event
 * rebuilds the rows while Update rewrites the countdown. OnClickCollect only records the task in
 * the proxy and leaves the redraw to that event.
 */
#include "screens/daily/DailyTaskView.h"

#include "data/GameClock.h"
#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Text.h"
#include "engine/tween/Tween.h"
#include "screens/daily/DailyTaskItem.h"
#include "services/events/EventGameData.h"
#include "tables/LT.h"
#include "tables/TableDailyTask.h"
#include "ui/ContentGroup.h"
#include "ui/ReflectionExtension.h"

#include <cstdio>
#include <vector>

namespace tavrine {

const TypeInfo& DailyTaskView::StaticType() {
    static TypeInfo& t = []() -> TypeInfo& {
        TypeInfo& info =
            RegisterClass<DailyTaskView, Component>("Tavrine.DailyTaskView", &ViewBase::StaticType())
                .Reference("taskGroup", &DailyTaskView::taskGroup)
                .Reference("refreshTimeTxt", &DailyTaskView::refreshTimeTxt)
                .Reference("panel", &DailyTaskView::panel)
                .Method("OnClickClose", &DailyTaskView::OnClickClose);
        ReflectionExtension::Method(info, "OnClickCollect", &DailyTaskView::OnClickCollect);
        return info;
    }();
    return t;
}

void DailyTaskView::OnOpen() {
    ViewBase::OnOpen();
    // Must come before RefreshUI, so the first draw already shows progress as this check leaves
    // it.
    if (DataProxy* d = D::I()) d->CheckDailyTaskRefresh();
    EventBus::BindUntilDisable<EventGameData>(this, [this](const EventGameData& e) {
        if (e.action == EventGameData::DataChange) RefreshUI();
    });
    RefreshUI();
    // Fills in the countdown at once instead of leaving the old text until the next update.
    Update();
    if (panel) {
        Tween::Kill(*panel);
        panel->localScale = {0.6f, 0.6f, 1};
        Tween::Scale(*panel, 1.0f, 0.3f).SetEase(Ease::OutBack);
    }
}

void DailyTaskView::OnClose() {
    ViewBase::OnClose();
    if (panel) Tween::Kill(*panel, true);
}

void DailyTaskView::RefreshUI() {
    if (!taskGroup) return;
    std::vector<const TableDailyTask*> rows;
    // Only pointers to the rows are passed on, so the rows themselves must stay alive while the
    // group is being filled.
    for (const TableDailyTask& row : TableDailyTask::GetAll())
        rows.push_back(&row);
    taskGroup->SetData(rows, [](int i, GameObject* item, const TableDailyTask* row) {
        if (auto* it = item->GetComponent<DailyTaskItem>()) it->SetData(i, *row);
    });
}

// At 22:58:30 there are 3690 seconds left: 3690 / 3600 is 1, 61 % 60 is 1 and 3690 % 60 is 30,
// giving "01:01:30". Exactly at midnight a whole day is left and it reads "24:00:00".
std::string DailyTaskView::TimeToMidnight(int64_t nowTicks) {
    const int64_t left = GameClock::Date(nowTicks) + GameClock::kTicksPerDay - nowTicks;
    const int64_t s = left / GameClock::kTicksPerSecond;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return buf;
}

void DailyTaskView::Update() {
    if (refreshTimeTxt)
        refreshTimeTxt->SetText(LT::Get("FRESH_TIME_X", TimeToMidnight(GameClock::NowTicks())));
}

void DailyTaskView::OnClickCollect(int id) {
    DataProxy* d = D::I();
    const TableDailyTask* row = TableDailyTask::Get(id);
    // Collecting twice in one day would pay twice: only a done, uncollected task pays.
    if (!d || !row || d->IsCompletedDailyTask(id) || d->GetDailyTaskProgress(id) < row->progress()) return;
    d->AddDailyTaskRecord(id);
}

void DailyTaskView::OnClickClose() {
    Close();
}

} // namespace tavrine
