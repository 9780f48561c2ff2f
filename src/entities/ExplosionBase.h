#pragma once

#include "engine/core/GameRandom.h"
#include "engine/core/Task.h"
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
        this->StartCoroutine(RecycleLater());
    }

private:
    // Ends early, without recycling, if the explosion is recycled or disabled before its time is up.
    Task RecycleLater() {
        co_await Seconds{liveTime};
        this->Recycle();
    }
};

} // namespace tavrine
