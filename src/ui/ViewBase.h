#pragma once

#include "engine/core/Component.h"

namespace tavrine {

class RectTransform;

// A screen or panel. Its template carries the view at the root; UIManager makes it once and then
// only shows and hides it, so a view's state survives between openings and OnOpen refreshes it.
class ViewBase : public Component {
    TAVRINE_TYPE(ViewBase)

public:
    // Hides this view's class through UIManager.
    void Close();
    RectTransform& viewRect() const { return rectTransform(); }

protected:
    friend class UIManager;
    // Overrides call the base first, then refresh and bind their handlers (bound until disable).
    virtual void OnOpen() {}
    virtual void OnClose() {}
    // The Back key while this is the view in front; true when the view answered it. A view that
    // does not leaves the key to the game (which asks whether to quit).
    virtual bool OnBack() { return false; }
};

} // namespace tavrine
