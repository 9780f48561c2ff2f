/*
 * Steps through sprites with a countdown that runs in Update(). Enabling the component rewinds to
 * the first sprite and refills the countdown, and Restart() relies on that by just switching the
 * object on. The image is resized at the first sprite after enabling, not at later steps.
 */
#include "ui/SpriteAnimation.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"

namespace tavrine {

const TypeInfo& SpriteAnimation::StaticType() {
    static TypeInfo& t =
        RegisterClass<SpriteAnimation, Component>("Tavrine.SpriteAnimation", &Component::StaticType())
            .Field("sprites", &SpriteAnimation::sprites)
            .Field("loop", &SpriteAnimation::loop)
            .Field("interval", &SpriteAnimation::interval);
    return t;
}

void SpriteAnimation::Show(bool resize) {
    Image* image = GetComponent<Image>();
    if (!image || mIndex < 0 || mIndex >= static_cast<int>(sprites.size())) return;
    image->SetSprite(std::string_view(sprites[mIndex]));
    if (resize && image->type == Image::Type::Simple) image->SetNativeSize();
}

void SpriteAnimation::OnEnable() {
    mIndex = 0;
    mTime = interval;
    Show(true);
}

void SpriteAnimation::Update() {
    // With fewer than two sprites nothing advances, so the object stays active even when loop is
    // off.
    if (sprites.size() < 2) return;
    mTime -= Time::deltaTime();
    if (mTime > 0) return;
    // A non-positive interval would step forever; one sprite per frame is the most it plays.
    mTime = interval > 0 ? mTime + interval : 0;
    ++mIndex;
    if (mIndex >= static_cast<int>(sprites.size())) {
        if (!loop) {
            gameObject()->SetActive(false);
            return;
        }
        mIndex = 0;
    }
    Show(false);
}

void SpriteAnimation::Restart() {
    // An object that is already active is left alone, so a running animation is not rewound.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

} // namespace tavrine
