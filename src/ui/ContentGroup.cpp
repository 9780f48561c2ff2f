/*
 * Keeps a growing pool of list items cloned from a hidden template. SetData in the header calls
 * Grow to reach the needed count, then shows and fills the first items and hides the rest. Filling
 * is done by a callback or by CallItemSetData, which finds a method by name.
 */
#include "ui/ContentGroup.h"

#include "engine/core/ClassRegistration.h"
#include "ui/TemplateCopy.h"

namespace tavrine {

const TypeInfo& ContentGroup::StaticType() {
    static TypeInfo& t =
        RegisterClass<ContentGroup, Component>("Tavrine.ContentGroup", &Component::StaticType())
            .Reference("template", &ContentGroup::itemTemplate);
    return t;
}

void ContentGroup::Awake() {
    if (itemTemplate && itemTemplate->activeSelf()) itemTemplate->SetActive(false);
}

void ContentGroup::HideAll() {
    for (GameObject* item : itemList)
        if (item && item->activeSelf()) item->SetActive(false);
}

// Adds just the shortfall: with 3 items and a count of 5 it makes 2. After a failed copy the items
// made so far stay in the list and are still filled.
bool ContentGroup::Grow(size_t count) {
    if (itemList.size() >= count) return true;
    if (!itemTemplate) {
        Log::Error("ContentGroup " + name() + " has no template");
        return false;
    }
    while (itemList.size() < count) {
        GameObject* item = AddChild(gameObject(), itemTemplate);
        if (!item) return false;
        itemList.push_back(item);
    }
    return true;
}

GameObject* ContentGroup::AddChild(GameObject* parent, GameObject* original) {
    return TemplateCopy::Copy(original, parent);
}

bool ContentGroup::CallItemSetData(GameObject* item, const nlohmann::json& data) {
    if (!item) return false;
    for (const auto& c : item->components()) {
        if (c->isDestroyed()) continue;
        std::optional<ReflectedMethod> m = ReflectionExtension::FindMethod(c->GetType(), "SetData");
        // A SetData with another parameter count is passed over and the search goes on.
        if (!m || m->parameterCount != 1) continue;
        try {
            m->call(c.get(), std::span<const nlohmann::json>(&data, 1));
        } catch (const nlohmann::json::exception& e) {
            Log::Error(c->GetType().name() + ".SetData: " + e.what());
        }
        // Also reached after a logged conversion error: the method was found, so later components
        // are not tried.
        return true;
    }
    return false;
}

} // namespace tavrine
