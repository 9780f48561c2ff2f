#include "entities/viruses/VirusSlower.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "entities/viruses/VirusSpriteSteps.h"
#include "services/ShipLink.h"
#include "tables/TableVirus.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavrine {

namespace {

// The ships that tethers hold, with their count and the ratio each had before the first took hold:
// dividing shares back one by one leaves rounding behind, so the last to let go restores the ratio
// exactly.
struct Tether {
    WeakRef<Component> ship;
    int count = 0;
    float before = 1;
};

std::vector<Tether>& Tethers() {
    static std::vector<Tether> sTethers;
    return sTethers;
}

Tether* FindTether(const Component* ship) {
    for (Tether& t : Tethers())
        if (t.ship == ship) return &t;
    return nullptr;
}

// The factor a row asks for, kept inside (0, 1]: a share of 1 or more would stop the ship for good
// (and could not be divided back).
float FactorOf(const TableVirus* row) {
    constexpr float kMaxShare = 0.95f;
    const float share = row ? row->effect1() : 0.0f;
    if (share >= 0 && share <= kMaxShare) return 1 - share;
    static bool sLogged = false;
    if (!sLogged) {
        sLogged = true;
        Log::Error("VirusSlower row " + std::to_string(row ? row->id() : 0) + ": effect1 " +
                   std::to_string(share) + " is not a share between 0 and " + std::to_string(kMaxShare) +
                   "; clamped");
    }
    return 1 - std::clamp(std::isfinite(share) ? share : 0.0f, 0.0f, kMaxShare);
}

} // namespace

const TypeInfo& VirusSlower::StaticType() {
    static TypeInfo& t =
        RegisterClass<VirusSlower, Component>("Tavrine.VirusSlower", &VirusTwinShapes::StaticType())
            .Reference("line", &VirusSlower::line);
    return t;
}

const VirusSpriteSteps& VirusSlower::shapeSteps() const {
    static const VirusSpriteSteps sSteps("virus_shape_slower");
    return sSteps;
}

void VirusSlower::Tick() {
    IShip* ship = ShipLink::Ship();
    // A ship that went away (or was replaced) is let go of at once.
    if (mIsSlow && (!ship || !(mHeldLife == &ship->shipComponent()))) Release();
    if (!ship || !table) {
        HideLine();
        return;
    }
    const Vector2 head = ship->headPosition();
    const float d = Vector2::Distance(head, position) - radius;
    if (!mIsSlow && d <= table->effect2())
        Hold(*ship);
    else if (mIsSlow && d > table->effect3())
        Release();
    if (mIsSlow)
        ShowLine(head);
    else
        HideLine();
}

void VirusSlower::OnDisable() {
    if (mIsSlow) Release();
    HideLine();
    VirusTwinShapes::OnDisable();
}

void VirusSlower::Hold(IShip& ship) {
    Component* life = &ship.shipComponent();
    Tether* t = FindTether(life);
    if (!t) {
        // Entries of ships that are gone are reused before the list grows.
        auto& all = Tethers();
        auto free = std::find_if(all.begin(), all.end(), [](const Tether& e) { return !e.ship; });
        t = free != all.end() ? &*free : &all.emplace_back();
        *t = Tether{life, 0, ship.moveSpeedRatio()};
    }
    if (t->count == 0) t->before = ship.moveSpeedRatio();
    ++t->count;
    mFactor = FactorOf(table);
    ship.SetMoveSpeedRatio(ship.moveSpeedRatio() * mFactor);
    mHeld = &ship;
    mHeldLife = life;
    mIsSlow = true;
}

void VirusSlower::Release() {
    mIsSlow = false;
    // The ship is only touched while its component lives.
    IShip* ship = mHeldLife ? mHeld : nullptr;
    Component* life = mHeldLife.get();
    mHeld = nullptr;
    mHeldLife = {};
    if (!ship) return;
    ship->SetMoveSpeedRatio(ship->moveSpeedRatio() / mFactor);
    if (Tether* t = FindTether(life); t && --t->count <= 0) {
        t->count = 0;
        ship->SetMoveSpeedRatio(t->before);
    }
}

void VirusSlower::ShowLine(Vector2 head) {
    if (!line) return;
    const Vector2 to = head - uiPosition();
    // The drawn scale, not the reset one: the beam must reach the nose under the enlarging buff too.
    const float s = rectTransform().localScale.y != 0 ? rectTransform().localScale.y : 1.0f;
    line->sizeDelta.y = to.magnitude() / s;
    // From pointing down to pointing at the nose.
    line->localEulerAngles.z = std::atan2(to.y, to.x) * math::Rad2Deg + 90.0f;
    if (!line->gameObject()->activeSelf()) line->gameObject()->SetActive(true);
}

void VirusSlower::HideLine() {
    if (line && line->gameObject()->activeSelf()) line->gameObject()->SetActive(false);
}

} // namespace tavrine
