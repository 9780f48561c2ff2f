/*
 * Gives callers without a component a place to run delayed calls: the static entry finds or builds
 * a holder in the active scene, and its component passes the wait to DelayExtension::DelayDo.
 */
#include "tools/DelayProcessor.h"

#include "engine/core/ClassRegistration.h"
#include "tools/CommonTools.h"
#include "tools/DelayExtension.h"

namespace tavrine {

const TypeInfo& DelayProcessor::StaticType() {
    static TypeInfo& t =
        RegisterClass<DelayProcessor, Component>("Tavrine.DelayProcessor", &Component::StaticType());
    return t;
}

TaskHandle DelayProcessor::DelayProcess(float time, std::function<void()> action) {
    // The holder is looked up on each call instead of cached, so no pointer to an object of an
    // earlier scene is kept.
    GameObject* holder = CommonTools::FindSceneRoot(kObjectName);
    if (!holder) holder = GameObject::Create(kObjectName);
    auto* processor = holder->GetComponent<DelayProcessor>();
    if (!processor) processor = holder->AddComponent<DelayProcessor>();
    return processor->DelayProcessFunc(time, std::move(action));
}

TaskHandle DelayProcessor::DelayProcessFunc(float time, std::function<void()> action) {
    return DelayExtension::DelayDo(this, time, std::move(action));
}

} // namespace tavrine
