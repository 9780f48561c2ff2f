#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace tavrine {

// Puts a dimmed backdrop behind a panel while it is shown; a click on the backdrop closes the view
// that holds the panel. The backdrop is a sibling placed directly behind the panel, made two frames
// after the panel is enabled (so a panel shown and hidden at once never makes one) and destroyed
// when it is disabled.
class BackgroundMask : public Component {
    TAVRINE_TYPE(BackgroundMask)

public:
    Color color{0, 0, 0, 0.8f};
    // With it cleared a click on the backdrop only blocks the views below.
    bool closePanel = true;

    GameObject* maskObject() const { return mMaskGo.get(); }
    void OnClick(Vector2 position);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Task MakeBackdrop();
    void DestroyMask();

    RectTransform* m_tranform = nullptr;
    GameObject* m_parentTransform = nullptr;
    WeakRef<GameObject> mMaskGo;
};

} // namespace tavrine
