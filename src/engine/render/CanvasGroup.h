#pragma once

#include "engine/tween/TweenTargets.h"

#include "engine/core/Component.h"

namespace tavrine {

// Fades and gates a subtree: alpha multiplies down the tree; with interactable cleared the
// widgets below take no input; with blocksRaycasts cleared pointer rays pass through the subtree.
class CanvasGroup : public Component, public ITweenAlpha {
    TAVRINE_TYPE(CanvasGroup)

public:
    float alpha = 1;
    float GetTweenAlpha() const override { return alpha; }
    void SetTweenAlpha(float a) override { alpha = a; }
    bool interactable = true;
    bool blocksRaycasts = true;
    // Starts a fresh chain: the groups above do not apply.
    bool ignoreParentGroups = false;
};

} // namespace tavrine
