#pragma once

#include "engine/input/PointerEventData.h"

#include <SDL.h>

namespace tavrine {

// Pointer handler interfaces. A component takes part by deriving from the ones it needs (after
// Component, which must stay the first base). An event goes to the first handler found walking up
// from the object under the pointer.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

// A press and release on the same handler with no drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

// Released over this object at the end of a drag.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};

// Keyboard text for the selected object (an input field while it is being edited).
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const char* utf8) = 0;
    virtual void OnKeyDown(SDL_Keycode key) = 0;
    // Another object was selected, or the selection was cleared.
    virtual void OnDeselect() = 0;
};

} // namespace tavrine
