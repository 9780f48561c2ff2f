/*
 * Plays the ship's scripted motion as tweens on its transform and, for the blinking, on the alpha
 * of its CanvasGroup. PlayHomeIn ends by starting PlayStandby, whose hover loops until it is
 * killed; PlayHomeOut clears both before it scales the ship for battle. Targets are chosen in UI
 * space and converted to anchored positions for the tween. Tweens hang on the transform, this
 * component or the group, so KillAll has to cover all three.
 */
#include "aircraft/AircraftAnimation.h"

#include "aircraft/AircraftMovement.h"
#include "aircraft/AircraftServices.h"
#include "aircraft/BattleSpace.h"
#include "aircraft/ExplosionCrash.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/render/CanvasGroup.h"
#include "tables/CT.h"
#include "tables/TableConst.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

const TypeInfo& AircraftAnimation::StaticType() {
    static TypeInfo& t =
        RegisterClass<AircraftAnimation, Component>("Tavrine.AircraftAnimation", &Component::StaticType());
    return t;
}

void AircraftAnimation::Awake() {
    Group();
}

CanvasGroup* AircraftAnimation::Group() {
    if (!mGroup) mGroup = GetComponent<CanvasGroup>();
    if (!mGroup) mGroup = gameObject()->AddComponent<CanvasGroup>();
    return mGroup;
}

Vector2 AircraftAnimation::HomePoint() {
    return {UISpace::width() * 0.5f, CT::table().aircraftHomePosY()};
}

float AircraftAnimation::BackdropHomeScale() {
    // The square root makes the backdrop zoom less than the ship: a home scale of 1.44 gives 1.2.
    // A negative scale is raised to 0, which keeps the root defined.
    return std::sqrt(std::max(0.0f, CT::table().aircraftHomeScale()));
}

void AircraftAnimation::PlayHomeIn() {
    RectTransform& rt = rectTransform();
    const TableConst& c = CT::table();
    const float w = UISpace::width();
    BattleSpace::SetUIPos(rt, {w * 0.5f, 0});
    rt.anchoredZ = 0;
    rt.localScale = {1, 1, 1};
    // The ship overshoots, waits, then settles. With a home height of 600 it climbs to 700 in half
    // a second, rests until second 1, and sinks to 600 while scaling until 1.5, when the hover
    // starts.
    Tween::AnchorPos(rt, BattleSpace::UIToAnchored(rt, {w * 0.5f, c.aircraftHomePosY() + 100}), 0.5f);
    if (GameObject* backdrop = sBackdrop.get())
        Tween::Scale(backdrop->rectTransform(), BackdropHomeScale(), 0.5f).SetDelay(1);
    Tween::AnchorPos(rt, BattleSpace::UIToAnchored(rt, HomePoint()), 0.5f).SetDelay(1);
    Tween::Scale(rt, c.aircraftHomeScale(), 0.5f).SetDelay(1).OnComplete([this] { PlayStandby(); });
}

void AircraftAnimation::PlayStandby() {
    // The hover never ends by itself, so a second one would pull the same transform along two
    // paths.
    StopStandBy();
    RectTransform& rt = rectTransform();
    BattleSpace::SetUIPos(rt, HomePoint());
    rt.anchoredZ = 0;
    const Vector3 h{rt.anchoredPosition.x, rt.anchoredPosition.y, 0};
    const float dist = CT::table().aircraftHomeAnimaDist();
    for (int i = 0; i < kPathPoints; ++i) {
        // Ten steps of 36 degrees make a circle, starting left of home and passing over the top.
        // With dist = 20, point 0 lies 20 to the left and point 5 lies 20 to the right; points 10
        // and 11 repeat 0 and 1.
        const float a = 36.0f * static_cast<float>(i) * math::Deg2Rad;
        path[static_cast<size_t>(i)] = h + Vector3{-std::cos(a), std::sin(a), 0} * dist;
    }
    // Three stops at the home point make the hover pause and change its loop.
    path[4] = path[7] = path[12] = h;
    standByTweener = Tween::AnchorPath(rt, path, 10, 5).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
}

void AircraftAnimation::StopStandBy() {
    standByTweener.Kill();
    standByTweener = {};
}

void AircraftAnimation::PlayHomeOut() {
    // The ship leaves home: no hover, and nothing left of a fly-in that a quick start cut short
    // (its delayed scale-up would otherwise blow the ship up again in the battle).
    KillAll();
    RectTransform& rt = rectTransform();
    Tween::Scale(rt, 1.0f, 0.5f);
    // A start that cut the fly-in short leaves the ship low, maybe under a banner: it rises to its
    // home height. Only the height is tweened, so the finger steers it sideways meanwhile.
    const float homeY = std::max(HomePoint().y, AircraftMovement::FieldBottom());
    if (BattleSpace::UIPos(rt).y < homeY - 1) {
        const float to = BattleSpace::UIToAnchored(rt, {0, homeY}).y;
        Tween::To([&rt] { return rt.anchoredPosition.y; }, [&rt](float y) { rt.anchoredPosition.y = y; }, to,
                  kRiseTime)
            .SetEase(Ease::OutQuad)
            .SetTarget(static_cast<Component*>(this)); // ends with the ship, killed by KillAll
    }
    if (GameObject* backdrop = sBackdrop.get()) Tween::Scale(backdrop->rectTransform(), 1.0f, 0.5f);
}

void AircraftAnimation::PlayFlyAway() {
    AircraftServices::PlaySound("flyaway");
    RectTransform& rt = rectTransform();
    // Aiming 1000 units above the top edge carries the ship well out of view.
    const Vector2 to = BattleSpace::UIToAnchored(rt, {UISpace::width() * 0.5f, UISpace::height() + 1000});
    Tween::AnchorPos3D(rt, {to.x, to.y, 0}, 0.5f).SetEase(Ease::InCirc);
}

void AircraftAnimation::PlayCrash() {
    Tween::Scale(rectTransform(), 0.0f, 0.3f);
    AircraftServices::PlaySound("crash");
    if (ExplosionCrash* boom = ExplosionCrash::Create()) boom->Reset(BattleSpace::UIPos(rectTransform()));
}

void AircraftAnimation::PlayInvincible(float seconds) {
    CanvasGroup* group = Group();
    // An earlier blink must end before alpha is reset, or it would keep writing to the same value.
    Tween::Kill(static_cast<Component*>(group));
    group->alpha = 1;
    // One loop is a quarter-second fade, down or back up. 3 seconds give 12 loops, or six blinks;
    // 2.6 seconds are cut to 10 loops. An odd count ends on the faded side, so completion sets
    // alpha back to 1.
    const int loops = static_cast<int>(seconds * 4);
    if (loops <= 0) return;
    Tween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.2f, 0.25f)
        .SetEase(Ease::Linear)
        .SetLoops(loops, LoopType::Yoyo)
        .SetTarget(static_cast<Component*>(group))
        .OnComplete([group] { group->alpha = 1; });
}

void AircraftAnimation::KillAll() {
    StopStandBy();
    Tween::Kill(rectTransform());
    Tween::Kill(static_cast<Component*>(this));
    // mGroup is read directly, since Group() would add a component just to stop nothing. A blink
    // may be cut off half faded, hence the alpha reset.
    if (mGroup) {
        Tween::Kill(static_cast<Component*>(mGroup));
        mGroup->alpha = 1;
    }
}

} // namespace tavrine
