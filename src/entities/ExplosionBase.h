#pragma once

#include "engine/core/GameRandom.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "entities/EntityBaseT.h"

namespace tavrine {

// A short-lived effect: each time it is handed out it turns to a random whole angle and recycles
// itself after liveTime seconds of game time. Kinds that override OnEnable call this one first.
template <class T> class ExplosionBase : public EntityBaseT<T> {
public:
    // Seconds of scaled game time before the explosion goes back to its pool.
    float liveTime = 1;

    // Adds liveTime to a kind's registration, so templates can set it.
    static TypeInfo& AddFields(TypeInfo& type) { return type.Field("liveTime", &ExplosionBase<T>::liveTime); }

protected:
    void OnEnable() override {
        this->rectTransform().localEulerAngles.z = static_cast<float>(GameRandom::Range(0, 360));
        mLeft = liveTime;
    }

    // A countdown rather than a frame task: bursts come with every hit, and a task would make a
    // coroutine frame for each of them. Disabling (recycling) stops it, as it would stop a task.
    void LateUpdate() override {
        mLeft -= Time::deltaTime();
        if (mLeft <= 0) this->Recycle();
    }

private:
    float mLeft = 0;
};

} // namespace tavrine
