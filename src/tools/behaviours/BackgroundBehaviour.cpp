/*
 * Scrolls a RawImage by shifting its uvRect each frame, at a speed chosen from the battle touch
 * flag.
 */
#include "tools/behaviours/BackgroundBehaviour.h"

#include "data/records/GlobalData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/Time.h"
#include "engine/render/RawImage.h"

namespace tavrine {

const TypeInfo& BackgroundBehaviour::StaticType() {
    static TypeInfo& t =
        RegisterClass<BackgroundBehaviour, Component>("Tavrine.BackgroundBehaviour", &Component::StaticType())
            .Reference("background", &BackgroundBehaviour::background)
            .Field("speed", &BackgroundBehaviour::speed);
    return t;
}

void BackgroundBehaviour::Awake() {
    // A background that is already set wins over the RawImage on this object.
    if (!background) background = GetComponent<RawImage>();
}

void BackgroundBehaviour::Update() {
    if (background) background->uvRect.y += speed * Time::deltaTime();
    // Overwrites `speed` on each update, so a value set from outside moves the texture for one
    // update at most.
    speed = GlobalData::isBattleTouchOn ? kTouchSpeed : kIdleSpeed;
}

} // namespace tavrine
