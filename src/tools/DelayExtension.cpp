#include "tools/DelayExtension.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace tavrine {

namespace {

// The task ends with its owner, but destruction is carried out at the end of the frame: an owner
// destroyed earlier in the frame the wait runs out must not fire either.
bool OwnerGone(const Component* owner) {
    return owner->isDestroyed() || !owner->gameObject() || owner->gameObject()->isDestroyed();
}

Task DelayRoutine(Component* owner, float delay, std::function<void()> callback) {
    co_await Seconds{delay};
    if (callback && !OwnerGone(owner)) callback();
}

} // namespace

TaskHandle DelayExtension::DelayDo(Component* owner, float delay, std::function<void()> callback) {
    if (!owner) {
        Log::Warning("DelayDo has no owner; the delayed call is dropped");
        return {};
    }
    return owner->StartCoroutine(DelayRoutine(owner, delay, std::move(callback)));
}

} // namespace tavrine
