/*
 * Moves the battle backdrop against the ship and shakes it when a virus dies. Each update turns
 * the ship's position into a goal between two limits and eases moveRoot towards it. Shakes act on
 * shakeRoot, so the two movements do not write to the same transform's position.
 */
#include "screens/battle/BackgroundView.h"

#include "aircraft/Aircraft.h"
#include "aircraft/AircraftAnimation.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/RawImage.h"
#include "engine/tween/Tween.h"
#include "services/events/EventVirus.h"
#include "tables/CT.h"
#include "tables/TableConst.h"
#include "tools/TimeUtil.h"
#include "ui/UIUtil.h"

#include <algorithm>
#include <vector>

namespace tavrine {

const TypeInfo& BackgroundView::StaticType() {
    static TypeInfo& t =
        RegisterClass<BackgroundView, Component>("Tavrine.BackgroundView", &Component::StaticType())
            .Reference("moveRoot", &BackgroundView::moveRoot)
            .Reference("shakeRoot", &BackgroundView::shakeRoot);
    return t;
}

void BackgroundView::Awake() {
    Ins = this;
    // The ship's home-in and home-out scale the backdrop with it.
    AircraftAnimation::SetBackdrop(gameObject());
}

void BackgroundView::OnEnable() {
    // Bound on every enable because the binding lasts only until the next disable.
    EventBus::BindUntilDisable<EventVirus>(this, [this](const EventVirus& e) { OnEventVirus(e); });
}

void BackgroundView::OnDestroy() {
    // Another backdrop may have taken over Ins in its Awake; that one must stay registered.
    if (Ins == this) Ins = nullptr;
}

void BackgroundView::MakeSizesAhead(SDL_Renderer* renderer) {
    const float now = rectTransform().localScale.x;
    if (!(now > 0)) return;
    std::vector<RawImage*> images;
    gameObject()->GetComponentsInChildren(images);
    for (RawImage* image : images) {
        image->MakeAhead(renderer, 1);
        // The factor is relative to the present scale: at scale 2 with a home scale of 1 it is
        // 0.5. This division is why a scale that is not positive returns early.
        image->MakeAhead(renderer, AircraftAnimation::BackdropHomeScale() / now);
    }
}

// The axes are inverted: a ship at x 0 gives moveMax.x and one at the full width gives moveMin.x.
// With limits -40 and 40, a quarter of the width gives tx 0.75 and a goal of 20. A screen size of
// zero falls back to the middle.
Vector2 BackgroundView::Goal(Vector2 p, float w, float h) const {
    const float tx = std::clamp(w > 0 ? 1 - p.x / w : 0.5f, 0.0f, 1.0f);
    const float ty = std::clamp(h > 0 ? 1 - p.y / h : 0.5f, 0.0f, 1.0f);
    return {moveMin.x + tx * (moveMax.x - moveMin.x), moveMin.y + ty * (moveMax.y - moveMin.y)};
}

void BackgroundView::Update() {
    Aircraft* ship = Aircraft::ins;
    if (!ship || !moveRoot) return;
    const Vector2 goal = Goal(ship->uiPosition(), UIUtil::width(), UIUtil::height());
    const float k = std::clamp(Time::deltaTime() * 5, 0.0f, 1.0f);
    moveRoot->anchoredPosition += (goal - moveRoot->anchoredPosition) * k;
}

void BackgroundView::OnEventVirus(const EventVirus& e) {
    if (e.action != EventVirus::DEAD || !shakeRoot) return;
    // Comes after the action test, so events other than deaths never reach the interval check.
    if (!TimeUtil::CheckInterval("BackgroundShake", 0.1f)) return;
    // A shake always returns to where it began; finish a running one first so it cannot drift.
    Tween::Kill(*shakeRoot, true);
    const float s = CT::table().virusBombShakeScreenRate();
    Tween::ShakePosition(*shakeRoot, 0.1f, {s, s}, 10, 90, false, true);
}

} // namespace tavrine
