/*
 * Fills the panel from the planet in sPlant, which Show sets before opening the view. OnOpen draws
 * everything once and then listens: a data change runs the full Refresh, while a mining tick
 * updates just the waiting amounts through RefreshMined. Upgrade clicks go to the data proxy and
 * do not redraw here; the new figures appear with the next data change event.
 */
#include "mining/PlantDetailView.h"
#include "mining/MiningSheet.h"

#include "data/proxy/DataProxy.h"
#include "data/records/PlantData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "mining/Plant.h"
#include "mining/PlantResourceElement.h"
#include "mining/PlantUpgradeElement.h"
#include "services/events/EventGameData.h"
#include "tables/LT.h"
#include "tables/TablePlant.h"
#include "tables/TablePlantSource.h"
#include "ui/GameExtension.h"
#include "ui/UIManager.h"

namespace tavrine {

namespace {
// The text key and unit of one upgrade line.
struct UpgradeLine {
    const char* key;
    const char* unit;
};
// The index is the upgrade target, so this order must match upgradeElements and the levels and
// values of the level data.
constexpr UpgradeLine kLines[3] = {
    {"Plant_Mining_Rate_Key", "sec"}, {"Plant_Bee_Speed_Key", "mkph"}, {"Plant_Cargo_Key", "per"}};
} // namespace

const TypeInfo& PlantDetailView::StaticType() {
    static TypeInfo& t =
        RegisterClass<PlantDetailView, Component>("Tavrine.PlantDetailView", &ViewBase::StaticType())
            .Reference("name", &PlantDetailView::name)
            .Reference("icon", &PlantDetailView::icon)
            .Reference("view", &PlantDetailView::view)
            .AddMember(RefListMember("resourceElements", &PlantDetailView::resourceElements,
                                     &PlantDetailView::mResourceRefs))
            .AddMember(RefListMember("upgradeElements", &PlantDetailView::upgradeElements,
                                     &PlantDetailView::mUpgradeRefs))
            .Method("OnClickClose", &PlantDetailView::OnClickClose);
    return t;
}

PlantDetailView* PlantDetailView::Show(Plant* plant) {
    // Has to come before Open, because OnOpen reads it to choose the picture and the figures.
    sPlant = plant;
    return UIManager::Open<PlantDetailView>(UILayer::Common);
}

void PlantDetailView::Awake() {
    // The element lists are resolved first, since the loop below hangs its handlers on their
    // entries.
    mResourceRefs.Resolve(gameObject(), resourceElements, "PlantDetailView resourceElements");
    mUpgradeRefs.Resolve(gameObject(), upgradeElements, "PlantDetailView upgradeElements");
    for (size_t target = 0; target < upgradeElements.size() && target < 3; ++target) {
        if (!upgradeElements[target]) continue;
        // Captures the target alone and looks up sPlant at the click, so one handler serves
        // whichever planet the panel shows.
        upgradeElements[target]->onUpgrade = [target] {
            DataProxy* d = D::I();
            if (d && sPlant) d->PlantUpgrade(sPlant->id, static_cast<int>(target));
        };
    }
}

void PlantDetailView::OnOpen() {
    ViewBase::OnOpen();
    // Ends when the panel is disabled, so a closed panel does no redrawing and OnOpen must bind
    // again.
    EventBus::BindUntilDisable<EventGameData>(this, [this](const EventGameData& e) {
        if (e.action == EventGameData::DataChange) {
            Refresh();
        } else if (e.action == EventGameData::Mining) {
            RefreshMined();
        }
    });
    if (sPlant && icon) {
        if (const TablePlant* row = TablePlant::Get(sPlant->id)) GameExtension::SetSprite(icon, row->icon());
    }
    Refresh();
    RefreshMined();
    MiningSheet::SlideIn(view);
}

void PlantDetailView::LateUpdate() {
    // The picture turns with its planet on the map.
    if (sPlant && sPlant->body && icon)
        icon->rectTransform().localEulerAngles = sPlant->body->localEulerAngles;
}

void PlantDetailView::Refresh() {
    DataProxy* d = D::I();
    const TablePlant* row = sPlant ? TablePlant::Get(sPlant->id) : nullptr;
    // Without a proxy or a table row there is no data, and the code below falls back to an empty
    // name and hidden resource lines.
    const LevelData* data = d && row ? d->GetPlantLevelData(row->id()) : nullptr;
    if (name) name->SetText(row ? LT::Get(row->name()) : std::string());
    const size_t sources = row ? row->sources().size() : 0;
    // The first value is the mining speed, which the resource lines below share.
    const float speed = data && !data->values.empty() ? data->values[0] : 0.0f;
    for (size_t i = 0; i < resourceElements.size(); ++i) {
        PlantResourceElement* e = resourceElements[i];
        if (!e) continue;
        // With two sources and four elements, elements 0 and 1 are shown and the other two hidden.
        const bool shown = i < sources;
        if (e->gameObject()->activeSelf() != shown) e->gameObject()->SetActive(shown);
        if (!shown) continue;
        const auto& eff = row->efficiency();
        // A source without a matching efficiency entry is shown with 0.
        e->SetData(TablePlantSource::Get(row->sources()[i]), i < eff.size() ? eff[i] : 0.0f, speed);
    }
    // The upgrade lines need level data; without it they keep what they last showed.
    if (!data) return;
    const float coins = d->coin();
    for (size_t target = 0; target < upgradeElements.size() && target < 3; ++target) {
        PlantUpgradeElement* e = upgradeElements[target];
        if (!e) continue;
        // A target missing from the data counts as level 1 with a value of 0.
        const int level = target < data->levels.size() ? data->levels[target] : 1;
        const float value = target < data->values.size() ? data->values[target] : 0.0f;
        const float cost = static_cast<float>(data->GetUpgradeCost(static_cast<int>(target)));
        // Coins equal to the cost are enough to pay for the upgrade.
        e->SetData(LT::Get(kLines[target].key), level, value, kLines[target].unit, cost, coins >= cost);
    }
}

void PlantDetailView::RefreshMined() {
    DataProxy* d = D::I();
    const LevelData* data = d && sPlant ? d->GetPlantLevelData(sPlant->id) : nullptr;
    for (size_t i = 0; i < resourceElements.size(); ++i) {
        if (!resourceElements[i]) continue;
        // Elements beyond the planet's sources, or a planet without data, get 0, so no amount from
        // an earlier planet remains.
        const float units = data && i < data->sources.size() ? data->sources[i] : 0.0f;
        resourceElements[i]->SetMined(units);
    }
}

void PlantDetailView::OnClickClose() {
    Close();
}

} // namespace tavrine
