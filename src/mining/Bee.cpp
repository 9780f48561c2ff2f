/*
 * Drives a shuttle between two docking points. SetID prepares the route, then Update feeds the
 * frame time to Step, which moves the carrier along dir and calls OnReach once an end is reached
 * or passed. OnReach snaps to that end, swaps target and dir, and unloads or loads. The load lives
 * in carges, which ShowCargo turns into the icon.
 */
#include "mining/Bee.h"

#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "mining/PlantSourceTipElement.h"
#include "services/events/EventGameData.h"
#include "tables/TablePlantSource.h"
#include "ui/GameExtension.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {
// Screen distance between the tips of one unload, the k-th raised by k steps.
constexpr float kTipStep = 70;
} // namespace

const TypeInfo& Bee::StaticType() {
    static TypeInfo& t = RegisterClass<Bee, Component>("Tavrine.Bee", &Component::StaticType())
                             .Field("id", &Bee::id)
                             .Field("speedUnit", &Bee::speedUnit)
                             .Reference("cargoIcon", &Bee::cargoIcon);
    return t;
}

void Bee::Awake() {
    ShowCargo();
}

Vector2 Bee::position() const {
    return rectTransform().anchoredPosition;
}

void Bee::SetPosition(Vector2 p) {
    rectTransform().anchoredPosition = p;
}

void Bee::SetID(int planetId) {
    id = planetId;
    if (!mListening) {
        // Bound here, not on waking: a carrier hidden before it ever woke must still hear its
        // planet being bought. Kept while hidden, for the same reason.
        mListening = true;
        EventBus::BindUntilDestroy<EventGameData>(this, [this](const EventGameData& e) {
            if (e.action != EventGameData::PlantUnlocked || id == 0) return;
            DataProxy* d = D::I();
            if (d && d->IsUnlockPlant(id) && !gameObject()->activeSelf()) gameObject()->SetActive(true);
        });
    }
    // The pull-in overwrites both points, so a repeated call needs fresh ones. With start (0,0),
    // end (100,0) and radii 10 and 20 they become (10,0) and (80,0), a route of 70.
    start = start + (end - start).normalized() * startRadius;
    end = end + (start - end).normalized() * endRadius;
    // Target is the start although dir points to the end: the first Step finds the carrier a full
    // route from the end, so OnReach treats it as an arrival at the start and sends it out.
    target = start;
    dir = (end - start).normalized();
    carges.clear();
    SetPosition(start);
    FaceDir();
    ShowCargo();
    DataProxy* d = D::I();
    const bool shown = d && d->IsUnlockPlant(id);
    if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
}

void Bee::Update() {
    Step(Time::deltaTime());
}

void Bee::Step(float seconds) {
    if (id == 0) return;
    const float length = Vector2::Distance(end, start);
    const Vector2 p = position();
    // On a route of 70, a position 75 along it is past the end and one at -3 is past the start;
    // either is at least 70 from the opposite point.
    if (Vector2::Distance(p, start) >= length || Vector2::Distance(p, end) >= length) OnReach();
    // Covers speed * speedUnit in a tenth of a second, and longer frames count as a tenth. Speed
    // 20 with unit 3 moves 30 in 0.05 s.
    const float step = std::min(speed * speedUnit, length) * std::clamp(10 * seconds, 0.0f, 1.0f);
    SetPosition(position() + dir * step);
}

void Bee::OnReach() {
    SetPosition(target);
    if ((target - start).sqrMagnitude() < 1e-10f) {
        target = end;
        dir = (end - start).normalized();
        Unload();
    } else {
        target = start;
        dir = (start - end).normalized();
        Load();
    }
    FaceDir();
}

void Bee::Unload() {
    DataProxy* d = D::I();
    // An empty load changes nothing: no save, no refresh of the cargo screen.
    bool any = false;
    for (const auto& [resource, units] : carges)
        any = any || units > 0;
    if (d && any) {
        d->CollectPlantSource(carges);
        const Vector2 at = rectTransform().position();
        int k = 0;
        for (const auto& [resource, units] : carges) {
            if (units <= 0) continue;
            const TablePlantSource* row = TablePlantSource::Get(resource);
            PlantSourceTipElement::Show(at + Vector2{0, kTipStep * static_cast<float>(k)},
                                        row ? row->icon() : std::string(), units);
            // Counts tips, not map entries, so a resource with zero units leaves no gap.
            ++k;
        }
    }
    carges.clear();
    ShowCargo();
}

void Bee::Load() {
    if (DataProxy* d = D::I()) carges = d->RemovePlantSource(id);
    ShowCargo();
}

void Bee::FaceDir() {
    if (dir.sqrMagnitude() <= 0) return;
    // The sprite points up: an angle of 0 faces +y.
    rectTransform().localEulerAngles.z = std::atan2(dir.y, dir.x) * 57.29578f - 90.0f;
}

void Bee::ShowCargo() {
    if (!cargoIcon) return;
    const TablePlantSource* row = nullptr;
    // The map is ordered by id, so the lowest id with units supplies the icon.
    for (const auto& [resource, units] : carges)
        if (units > 0) {
            row = TablePlantSource::Get(resource);
            break;
        }
    GameObject* go = cargoIcon->gameObject();
    if (go->activeSelf() != (row != nullptr)) go->SetActive(row != nullptr);
    if (row) GameExtension::SetSprite(cargoIcon, row->icon());
}

} // namespace tavrine
