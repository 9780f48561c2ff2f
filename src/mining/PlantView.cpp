/*
 * Runs the planet map: it places the planets, the carriers and the route lines between ship and
 * planets, and flies the ship in. Awake does the fixed setup once, pairing plants, bees and routes
 * by list index, where index k stands for planet id k + 1. OnOpen refreshes what may have changed
 * while the map was closed, then listens for game data events to keep skin, speeds, locks and
 * routes current. OnClose also closes the panels opened over the map.
 */
#include "mining/PlantView.h"

#include "aircraft/Aircraft.h"
#include "data/proxy/DataProxy.h"
#include "data/records/PlantData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Image.h"
#include "engine/render/Line.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "entities/EntityManager.h"
#include "mining/Bee.h"
#include "mining/Plant.h"
#include "mining/PlantCargeView.h"
#include "mining/PlantDetailView.h"
#include "mining/PlantIdleView.h"
#include "mining/PlantSourceTipElement.h"
#include "services/GameFlow.h"
#include "services/events/EventGameData.h"
#include "tables/CT.h"
#include "tables/TablePlant.h"
#include "tables/TableSkin.h"
#include "ui/GameExtension.h"
#include "ui/UIManager.h"

#include <algorithm>

namespace tavrine {

const TypeInfo& PlantView::StaticType() {
    static TypeInfo& t = RegisterClass<PlantView, Component>("Tavrine.PlantView", &ViewBase::StaticType())
                             .Reference("carge", &PlantView::carge)
                             .Reference("aircraft", &PlantView::aircraft)
                             .AddMember(RefListMember("plants", &PlantView::plants, &PlantView::mPlantRefs))
                             .AddMember(RefListMember("bees", &PlantView::bees, &PlantView::mBeeRefs))
                             .AddMember(RefListMember("routes", &PlantView::routes, &PlantView::mRouteRefs))
                             .Reference("tipRoot", &PlantView::tipRoot)
                             .Method("OnClickClose", &PlantView::OnClickClose)
                             .Method("OnClickCarge", &PlantView::OnClickCarge);
    return t;
}

namespace {
// Takes the second value of the planet's level data as the speed. Without player data, level data
// or a second value, the speed from the config table is used.
float CarrierSpeed(int planetId) {
    DataProxy* d = D::I();
    const LevelData* data = d ? d->GetPlantLevelData(planetId) : nullptr;
    if (data && data->values.size() > 1) return data->values[1];
    return CT::table().plantMoveSpeed();
}
} // namespace

void PlantView::Awake() {
    // The three lists are resolved first because everything below walks them.
    mPlantRefs.Resolve(gameObject(), plants, "PlantView plants");
    mBeeRefs.Resolve(gameObject(), bees, "PlantView bees");
    mRouteRefs.Resolve(gameObject(), routes, "PlantView routes");
    // Has to be set before the first tip is requested, since the pool builds tips from a template.
    if (tipRoot) EntityManager::SetTemplateRoot(PlantSourceTipElement::StaticType(), tipRoot);
    ShowSkin();

    const RectTransform* ship = aircraft ? &aircraft->rectTransform() : nullptr;
    // Read here, before OnOpen moves the ship: later the position could be one from the middle of
    // a fly-in or hover. Each opening animates back to this point.
    mAircraftHome = ship ? ship->anchoredPosition : Vector2{};
    // Ids start at 1, so plants[0] becomes planet 1.
    for (size_t k = 0; k < plants.size(); ++k)
        if (plants[k]) plants[k]->SetID(static_cast<int>(k) + 1);
    const size_t rows = TablePlant::GetAll().size();
    if (rows > plants.size())
        Log::Warning("PlantView: the plant table has " + std::to_string(rows) + " planets but the map only " +
                     std::to_string(plants.size()) + " places; the rest cannot be reached");
    // A bee works when its index has an active planet and there is a ship to start from; otherwise
    // it is switched off.
    for (size_t k = 0; k < bees.size(); ++k) {
        Bee* bee = bees[k];
        if (!bee) continue;
        const Plant* plant = k < plants.size() ? plants[k] : nullptr;
        if (!plant || !ship || !plant->gameObject()->activeSelf()) {
            // Id 0 marks an unused bee, and RefreshSpeeds skips it.
            bee->id = 0;
            bee->gameObject()->SetActive(false);
            continue;
        }
        const RectTransform& p = plant->rectTransform();
        // Both ends are anchored positions and the route line reuses them, so ship, planets and
        // lines must be laid out in the same space.
        bee->start = ship->anchoredPosition;
        bee->end = p.anchoredPosition;
        bee->startRadius = std::min(ship->sizeDelta.x, ship->sizeDelta.y);
        // Half the shorter side: a planet of 120 by 100 gets an end radius of 50.
        bee->endRadius = std::min(p.sizeDelta.x, p.sizeDelta.y) * 0.5f;
        bee->speed = CarrierSpeed(static_cast<int>(k) + 1);
        // Path, radii and speed are filled in before the bee gets its id.
        bee->SetID(static_cast<int>(k) + 1);
        if (k < routes.size() && routes[k]) routes[k]->points = {bee->start, bee->end};
    }
    RefreshRoutes();
}

// Without player data skin 1 is looked up, and a skin id with no table row falls back to the
// "skin_1" sprite.
void PlantView::ShowSkin() {
    DataProxy* d = D::I();
    const TableSkin* row = TableSkin::Get(d ? d->curUsedSkin() : 1);
    GameExtension::SetSprite(aircraft, row ? row->icon() : "skin_1");
}

void PlantView::RefreshSpeeds() {
    for (Bee* bee : bees)
        if (bee && bee->id != 0) bee->speed = CarrierSpeed(bee->id);
}

// A route shows when its planet is unlocked and its place on the map is active. Without player
// data all routes are hidden.
void PlantView::RefreshRoutes() {
    DataProxy* d = D::I();
    for (size_t k = 0; k < routes.size(); ++k) {
        if (!routes[k]) continue;
        const bool shown = d && d->IsUnlockPlant(static_cast<int>(k) + 1) && k < plants.size() && plants[k] &&
                           plants[k]->gameObject()->activeSelf();
        GameObject* go = routes[k]->gameObject();
        if (go->activeSelf() != shown) go->SetActive(shown);
    }
}

void PlantView::OnOpen() {
    ViewBase::OnOpen();
    // The handler captures a plain this, which relies on the binding ending when the view is
    // disabled. Each opening binds anew.
    EventBus::BindUntilDisable<EventGameData>(this, [this](const EventGameData& e) {
        if (e.action == EventGameData::ChangeSkin) {
            ShowSkin();
        } else if (e.action == EventGameData::DataChange) {
            RefreshSpeeds();
            // Coins moved: prices come within reach or go out of it.
            for (Plant* plant : plants)
                if (plant && plant->gameObject()->activeSelf()) plant->RefreshLock();
        } else if (e.action == EventGameData::PlantUnlocked) {
            RefreshRoutes();
        }
    });
    // Changes made while the map was closed sent their events to no one here, so the state is read
    // again by hand.
    RefreshSpeeds();
    RefreshRoutes();
    for (Plant* plant : plants)
        if (plant && plant->gameObject()->activeSelf()) plant->RefreshLock();
    if (!aircraft) return;
    // The ship flies in from where it stood on the main screen.
    RectTransform& rt = aircraft->rectTransform();
    // The hover started below also counts as tweening, so reopening without a visible main-screen
    // ship leaves a hovering ship alone.
    const bool shipShown = Aircraft::ins && Aircraft::ins->gameObject()->activeInHierarchy();
    // The main screen opens the map again right after the state did, when the ship is gone:
    // that second opening must not cut the fly-in short.
    if (!shipShown && Tween::IsTweening(rt)) return;
    // Ends the endless hover or an unfinished fly-in, which would otherwise keep pulling at the
    // same position.
    Tween::Kill(rt);
    // Home is the default start. If the main-screen ship is visible, its world position replaces
    // it; if not, the slide runs from home to home and just leads into the hover.
    rt.anchoredPosition = mAircraftHome;
    if (shipShown) rt.SetPosition(Aircraft::ins->rectTransform().position());
    WeakRef<PlantView> self(this);
    Tween::AnchorPos(rt, mAircraftHome, kAircraftSlideTime).SetEase(Ease::OutQuad).OnComplete([self] {
        // Then it hovers gently over the docking ring.
        PlantView* v = self.get();
        if (!v || !v->aircraft) return;
        // Swings between home and 14 above it, 1.3 s each way, without end; the Kill in a later
        // OnOpen stops it.
        Tween::AnchorPosY(v->aircraft->rectTransform(), v->mAircraftHome.y + 14, 1.3f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    });
}

void PlantView::OnClose() {
    ViewBase::OnClose();
    // The panels belong to the map: leaving the planet must not leave them over the main screen.
    UIManager::Close<PlantDetailView>();
    UIManager::Close<PlantCargeView>();
    UIManager::Close<PlantIdleView>();
}

void PlantView::OnClickClose() {
    // Leaves by changing the game state, not by closing this view directly.
    GameFlow::ChangeTo(GameStateId::Main);
}

void PlantView::OnClickCarge() {
    UIManager::Open<PlantCargeView>(UILayer::Common);
}

} // namespace tavrine
