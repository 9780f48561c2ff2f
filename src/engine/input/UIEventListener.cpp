/*
 * Registers the listener type on the first StaticType call; Get reuses a listener already on the
 * object, so its callers share one set of callbacks.
 */
#include "engine/input/UIEventListener.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"

namespace tavrine {

const TypeInfo& UIEventListener::StaticType() {
    static TypeInfo& t =
        RegisterClass<UIEventListener, Component>("Tavrine.UIEventListener", &Component::StaticType());
    return t;
}

UIEventListener* UIEventListener::Get(GameObject* object) {
    if (!object) return nullptr;
    if (auto* l = object->GetComponent<UIEventListener>()) return l;
    return object->AddComponent<UIEventListener>();
}

} // namespace tavrine
