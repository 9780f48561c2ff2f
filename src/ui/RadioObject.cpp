/*
 * Registers the switch base types and implements the switch that keeps the object at the chosen
 * index active and deactivates the others.
 */
#include "ui/RadioObject.h"

#include "engine/core/ClassRegistration.h"

namespace tavrine {

const TypeInfo& RadioBase::StaticType() {
    static TypeInfo& t = RegisterClass<RadioBase, Component>("Tavrine.RadioBase", &Component::StaticType())
                             .Field("radioIndex", &RadioBase::radioIndex);
    return t;
}

const TypeInfo& RadioItem::StaticType() {
    static TypeInfo& t = RegisterClass<RadioItem, Component>("Tavrine.RadioItem", &RadioBase::StaticType());
    return t;
}

const TypeInfo& RadioObject::StaticType() {
    static TypeInfo& t =
        RegisterClass<RadioObject, Component>("Tavrine.RadioObject", &RadioItem::StaticType())
            .AddMember(
                RefListMember("gameObjects", &RadioObject::gameObjects, &RadioObject::mGameObjectRefs));
    return t;
}

void RadioObject::Awake() {
    // Fills gameObjects before the base Awake applies the index to them.
    mGameObjectRefs.Resolve(gameObject(), gameObjects, "RadioObject " + name());
    RadioItem::Awake();
}

void RadioObject::Radio(int index) {
    radioIndex = index;
    // An index outside the list, such as -1, chooses nothing, so every listed object is turned
    // off.
    GameObject* chosen =
        index >= 0 && index < static_cast<int>(gameObjects.size()) ? gameObjects[index] : nullptr;
    if (chosen && !chosen->activeSelf()) chosen->SetActive(true);
    for (int i = 0; i < static_cast<int>(gameObjects.size()); ++i) {
        GameObject* g = gameObjects[i];
        // An object listed in two slots stays active when either is chosen, hence the comparison
        // with chosen as well as the index.
        if (i == index || !g || g == chosen) continue;
        if (g->activeSelf()) g->SetActive(false);
    }
}

} // namespace tavrine
