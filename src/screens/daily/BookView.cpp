/*
 * Lists the collectable viruses and keeps their cells up to date while the view is open. OnOpen
 * builds and sorts mVirus, then RefreshUI hands it to the item group, which fills a BookVirusItem
 * per entry. A later data change runs only RefreshUI, so cells update but keep their order until
 * the next opening.
 */
#include "screens/daily/BookView.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "screens/daily/BookVirusItem.h"
#include "services/events/EventGameData.h"
#include "tables/TableVirus.h"
#include "ui/ContentGroup.h"
#include "ui/FadeGroup.h"

#include <algorithm>

namespace tavrine {

const TypeInfo& BookView::StaticType() {
    static TypeInfo& t = RegisterClass<BookView, Component>("Tavrine.BookView", &ViewBase::StaticType())
                             .Reference("fadeGroup", &BookView::fadeGroup)
                             .Reference("itemGroup", &BookView::itemGroup)
                             .Method("OnClickClose", &BookView::OnClickClose);
    return t;
}

void BookView::OnOpen() {
    ViewBase::OnOpen();
    EventBus::BindUntilDisable<EventGameData>(this, [this](const EventGameData& e) {
        if (e.action == EventGameData::DataChange) RefreshUI();
    });
    // Rebuilt on every opening, so viruses met since the last visit move to the front.
    mVirus.clear();
    // Entries keep a pointer to their table row, so the rows must outlive the list.
    for (const TableVirus& row : TableVirus::GetAll())
        if (row.collectable() > 0) mVirus.push_back(VirusData{row.id(), &row});
    // The stable sort keeps table order within both groups: locked A, met B, met C becomes B, C,
    // A.
    std::stable_sort(mVirus.begin(), mVirus.end(),
                     [](const VirusData& a, const VirusData& b) { return a.isUnlock() && !b.isUnlock(); });
    RefreshUI();
    if (fadeGroup) fadeGroup->FadeIn();
}

void BookView::RefreshUI() {
    if (!itemGroup) return;
    itemGroup->SetData(mVirus, [](int, GameObject* item, const VirusData& v) {
        if (auto* it = item->GetComponent<BookVirusItem>()) it->SetData(v);
    });
}

void BookView::OnClickClose() {
    if (!fadeGroup) {
        Close();
        return;
    }
    // Closing waits for the fade's callback, by which time the view may be gone; the weak
    // reference then yields null and nothing happens.
    fadeGroup->FadeOut([self = WeakRef<BookView>(this)] {
        if (BookView* view = self.get()) view->Close();
    });
}

} // namespace tavrine
