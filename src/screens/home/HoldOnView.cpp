#include "screens/home/HoldOnView.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "ui/UIManager.h"

namespace tavrine {

const TypeInfo& HoldOnView::StaticType() {
    static TypeInfo& t = RegisterClass<HoldOnView, Component>("Tavrine.HoldOnView", &ViewBase::StaticType());
    return t;
}

void HoldOnView::Update() {
    // The spinner child turns on real time, so it keeps moving while the game clock is held.
    if (GameObject* spinner = gameObject()->Find("Panel/Spinner")) {
        auto& angles = spinner->rectTransform().localEulerAngles;
        angles.z -= Time::unscaledDeltaTime() * 360;
        if (angles.z < -360) angles.z += 360;
    }
}

void HoldOn::Show() {
    if (isOpening) return;
    isOpening = UIManager::Open<HoldOnView>(UILayer::Top) != nullptr;
}

void HoldOn::Hide() {
    if (!isOpening) return;
    UIManager::Close<HoldOnView>();
    isOpening = false;
}

} // namespace tavrine
