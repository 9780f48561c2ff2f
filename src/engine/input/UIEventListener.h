#pragma once

#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"

#include <functional>

namespace tavrine {

// Relays the pointer events of its object to callbacks, each given the pointer's screen position
// (drawable pixels from the bottom-left; UISpace converts). The object needs a raycast target
// (an image, even a clear one) to be hit.
class UIEventListener : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IDropHandler {
    TAVRINE_TYPE(UIEventListener)

public:
    using Callback = std::function<void(Vector2 screenPosition)>;

    Callback onClick, onDown, onUp, onBeginDrag, onDrag, onEndDrag, onDrop;
    // The whole event of the last callback (pointer id, UI position, delta...).
    const PointerEventData& lastEvent() const { return mLast; }

    // The listener of an object, added when it has none.
    static UIEventListener* Get(GameObject* object);

    void OnPointerDown(PointerEventData& e) override { Raise(onDown, e); }
    void OnPointerUp(PointerEventData& e) override { Raise(onUp, e); }
    void OnPointerClick(PointerEventData& e) override { Raise(onClick, e); }
    void OnBeginDrag(PointerEventData& e) override { Raise(onBeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Raise(onDrag, e); }
    void OnEndDrag(PointerEventData& e) override { Raise(onEndDrag, e); }
    void OnDrop(PointerEventData& e) override { Raise(onDrop, e); }

private:
    void Raise(const Callback& cb, const PointerEventData& e) {
        mLast = e;
        // A copy: the callback may replace itself.
        if (Callback call = cb) call(e.position);
    }
    PointerEventData mLast;
};

} // namespace tavrine
