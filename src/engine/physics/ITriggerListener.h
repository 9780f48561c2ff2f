#pragma once

namespace tavrine {

class Collider2D;

// Implemented by components that want to hear about trigger overlaps of a collider on their own
// object. A handler may deactivate, recycle or destroy either object, its own included; `other`
// stays a valid pointer for the rest of the frame, but read what you need from it before doing so.
class ITriggerListener {
public:
    // Once when `other` starts to overlap a collider of this object.
    virtual void OnTriggerEnter2D(Collider2D* other) = 0;
    // Once when a pair that entered stops overlapping while both colliders are still enabled.
    virtual void OnTriggerExit2D(Collider2D* other) {}

protected:
    ~ITriggerListener() = default;
};

} // namespace tavrine
