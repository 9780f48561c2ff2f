#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

#include <vector>

namespace tavrine {

class ITweenAnimation;

// Restarts the tween animations on its object and its children, each time the object is enabled.
class TweenTrigger : public Component {
    TAVRINE_TYPE(TweenTrigger)

public:
    // Look the animations up again at every trigger (children may come and go).
    bool getCompsAlways = false;
    bool triggerOnEnable = false;

    void Trigger();
    int animationCount() const { return static_cast<int>(mAnimas.size()); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Collect();

    struct Anima {
        WeakRef<Component> component;
        ITweenAnimation* animation = nullptr;
    };
    std::vector<Anima> mAnimas;
};

} // namespace tavrine
