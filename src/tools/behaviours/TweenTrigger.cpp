/*
 * Gathers the ITweenAnimation components of an object and its children and restarts them together.
 * Collect fills the list in Awake or, with getCompsAlways, at each Trigger; OnEnable calls Trigger
 * only if triggerOnEnable is set.
 */
#include "tools/behaviours/TweenTrigger.h"

#include "engine/core/ClassRegistration.h"
#include "tools/behaviours/ITweenAnimation.h"

namespace tavrine {

const TypeInfo& TweenTrigger::StaticType() {
    static TypeInfo& t =
        RegisterClass<TweenTrigger, Component>("Tavrine.TweenTrigger", &Component::StaticType())
            .Field("getCompsAlways", &TweenTrigger::getCompsAlways)
            .Field("triggerOnEnable", &TweenTrigger::triggerOnEnable);
    return t;
}

void TweenTrigger::Collect() {
    mAnimas.clear();
    std::vector<Component*> all;
    gameObject()->GetComponentsInChildren<Component>(all, true);
    for (Component* c : all)
        if (auto* a = dynamic_cast<ITweenAnimation*>(c)) mAnimas.push_back({WeakRef<Component>(c), a});
}

void TweenTrigger::Awake() {
    if (!getCompsAlways) Collect();
}

void TweenTrigger::OnEnable() {
    if (triggerOnEnable) Trigger();
}

void TweenTrigger::Trigger() {
    if (getCompsAlways) Collect();
    // An animation's restart may enable or destroy other objects; walk a copy.
    std::vector<Anima> animas = mAnimas;
    // The plain animation pointer is followed only while the weak reference to the same component
    // resolves, so one destroyed by an earlier restart is skipped.
    for (const Anima& a : animas)
        if (a.component.get()) a.animation->RestartAnimation();
}

} // namespace tavrine
