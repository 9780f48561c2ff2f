/*
 * Shows the hut's stock for sale and the recipes, reading both afresh from the tables and the data
 * proxy on opening, on a tab click and when a carrier delivers. The bag side centres on clickId:
 * Select changes it, and RefreshCounter combines it with the slider to get the count, the price
 * and the button's look. A sale goes through the proxy and then rebuilds the bag, so the panel
 * keeps no stock figures of its own.
 */
#include "mining/PlantCargeView.h"
#include "mining/MiningSheet.h"

#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/ui/Slider.h"
#include "mining/PlantHutElement.h"
#include "mining/PlantSynthesisElement.h"
#include "services/events/EventGameData.h"
#include "tables/LT.h"
#include "tables/TablePlantSource.h"
#include "ui/ContentGroup.h"
#include "ui/GameExtension.h"
#include "ui/RadioBase.h"

#include <cmath>

namespace tavrine {

const TypeInfo& PlantCargeView::StaticType() {
    static TypeInfo& t =
        RegisterClass<PlantCargeView, Component>("Tavrine.PlantCargeView", &ViewBase::StaticType())
            .Reference("group", &PlantCargeView::group)
            .Reference("hutList", &PlantCargeView::hutList)
            .Reference("synthesisList", &PlantCargeView::synthesisList)
            .Reference("slider", &PlantCargeView::slider)
            .Reference("counter", &PlantCargeView::counter)
            .Reference("view", &PlantCargeView::view)
            .Reference("selectedIcon", &PlantCargeView::selectedIcon)
            .Reference("selectedName", &PlantCargeView::selectedName)
            .Reference("sellButton", &PlantCargeView::sellButton)
            .Field("clickId", &PlantCargeView::clickId)
            .Method("OnClickSell", &PlantCargeView::OnClickSell)
            .Method("OnClickBag", &PlantCargeView::OnClickBag)
            .Method("OnClickSynthesis", &PlantCargeView::OnClickSynthesis)
            .Method("OnClickClose", &PlantCargeView::OnClickClose);
    return t;
}

namespace {
float Stock(int32_t id) {
    DataProxy* d = D::I();
    return d ? d->GetHutCount(id) : 0.0f;
}

// Resources without a price (and the diamonds) are kept: a sale would throw them away for nothing.
bool IsForSale(int32_t id) {
    const TablePlantSource* row = TablePlantSource::Get(id);
    return row && row->value() > 0 && id != DataProxy::kDiamondResource;
}
} // namespace

void PlantCargeView::Awake() {
    if (slider) {
        // Set before the listener is added and without notifying, so the panel starts with nothing
        // marked for sale.
        slider->SetValueWithoutNotify(0);
        slider->onValueChanged.AddListener([this](float) { RefreshCounter(); });
    }
    if (group) group->Radio(0);
    RefreshSynthesis();
}

void PlantCargeView::OnOpen() {
    ViewBase::OnOpen();
    // Bound on each opening because the binding ends when the panel is disabled; binding in Awake
    // would serve the first showing alone.
    EventBus::BindUntilDisable<EventGameData>(this, [this](const EventGameData& e) {
        if (e.action != EventGameData::MiningCollect) return;
        RefreshBag();
        RefreshSynthesis();
    });
    RefreshBag();
    RefreshSynthesis();
    MiningSheet::SlideIn(view);
}

void PlantCargeView::RefreshBag() {
    const auto& rows = TablePlantSource::GetAll();
    if (hutList) {
        hutList->SetData(rows, [this](int, GameObject* item, const TablePlantSource& row) {
            auto* e = item->GetComponent<PlantHutElement>();
            if (!e) return;
            e->SetData(row, Stock(row.id()));
            // The selection is kept in clickId, not in the items, so it has to be applied again
            // whenever the list is filled.
            e->SetSelected(row.id() == clickId);
            // A list item can come back on a later refresh with its handler still set. The handler
            // receives the id as an argument, so it stays right if the item now shows another row.
            if (!e->onSelect) e->onSelect = [this](int32_t id) { Select(id); };
        });
        // Rebuilt from the active items, so Select does not touch ones the list has hidden.
        hut.clear();
        for (GameObject* item : hutList->itemList)
            if (item && item->activeSelf())
                if (auto* e = item->GetComponent<PlantHutElement>()) hut.push_back(e);
    }
    RefreshCounter();
}

void PlantCargeView::Select(int32_t id) {
    clickId = id;
    for (PlantHutElement* e : hut)
        if (e) e->SetSelected(e->id == id);
    RefreshCounter();
}

int32_t PlantCargeView::SellCount() const {
    const float v = slider ? slider->value() : 0.0f;
    // Truncation keeps the count within the stock: half of 7 is 3.5 and sells 3. A slider just
    // above zero can therefore still give 0.
    return static_cast<int32_t>(std::trunc(v * Stock(clickId)));
}

void PlantCargeView::RefreshCounter() {
    const TablePlantSource* row = TablePlantSource::Get(clickId);
    const bool forSale = IsForSale(clickId);
    if (row) {
        GameExtension::SetSprite(selectedIcon, row->icon());
        if (selectedName) selectedName->SetText(LT::Get(row->name()));
    }
    // Gold needs a resource that is for sale and at least one whole unit; otherwise the button
    // turns grey.
    if (sellButton)
        GameExtension::SetSprite(sellButton, forSale && SellCount() > 0 ? "btn_gold" : "btn_grey");
    if (!counter) return;
    if (!forSale) {
        counter->SetText("--");
        return;
    }
    const float b = static_cast<float>(SellCount());
    // The row exists here, since IsForSale is false without one. Three units at a value of 20 give
    // a count of 3 above a price of 60.
    counter->SetText(GameExtension::KMB(b) + "\n$" +
                     GameExtension::KMB(b * static_cast<float>(row->value())));
}

void PlantCargeView::RefreshSynthesis() {
    if (!synthesisList) return;
    // Only recipes get an item; the list keeps each item's running timer between refreshes.
    std::vector<const TablePlantSource*> recipes;
    // A positive composite marks a recipe. Pointers are collected to avoid copying rows, so the
    // table must keep them in place while the list is filled.
    for (const TablePlantSource& row : TablePlantSource::GetAll())
        if (row.composite() > 0) recipes.push_back(&row);
    synthesisList->SetData(recipes, [](int, GameObject* item, const TablePlantSource* row) {
        if (auto* e = item->GetComponent<PlantSynthesisElement>()) e->SetData(*row);
    });
    synthesis.clear();
    for (GameObject* item : synthesisList->itemList)
        if (item && item->activeSelf())
            if (auto* e = item->GetComponent<PlantSynthesisElement>()) synthesis.push_back(e);
}

void PlantCargeView::OnClickSell() {
    DataProxy* d = D::I();
    // The grey sprite does not stop clicks, so the sale rule is tested again here.
    if (!d || !IsForSale(clickId)) return;
    d->SellHutSource(clickId, SellCount());
    // The slider keeps its share while the stock shrinks: at one half, 10 units sell 5, and the
    // counter then offers 2 of the remaining 5.
    RefreshBag();
}

void PlantCargeView::OnClickBag() {
    if (group) group->Radio(0);
    RefreshBag();
}

void PlantCargeView::OnClickSynthesis() {
    if (group) group->Radio(1);
    RefreshSynthesis();
}

void PlantCargeView::OnClickClose() {
    Close();
}

} // namespace tavrine
