#pragma once

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/WeakRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tavrine {

class Component;
class Scene;
class TypeInfo;

// A scene object: name, tag, active flag, parent, ordered children and components.
// Roots belong to their scene, children to their parent. Destroy takes effect at the end of the
// frame, so pointers stay valid for the rest of the frame in which an object was destroyed.
class GameObject {
public:
    // Makes an active object under `parent`, or as a root of the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& tag() const { return mTag; }
    void SetTag(std::string tag) {
        mTag = std::move(tag);
        mTagStamp = ++sTagStamps;
    }
    // Changes whenever the tag is set, never to a value another setting had: a per-frame reader
    // compares this instead of the text.
    uint32_t tagStamp() const { return mTagStamp; }
    bool CompareTag(std::string_view tag) const { return mTag == tag; }

    bool activeSelf() const { return mActiveSelf; }
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);
    bool isDestroyed() const { return mPendingDestroy; }

    RectTransform& rectTransform() { return mRect; }
    const RectTransform& rectTransform() const { return mRect; }

    GameObject* parent() const { return mParent; }
    // Moves the object under `parent` (none: a root of its scene), keeping its local layout.
    void SetParent(GameObject* parent);
    int childCount() const { return static_cast<int>(mChildren.size()); }
    GameObject* GetChild(int index) const;
    // Finds a descendant by a path of names ("Panel/Title"); none when absent.
    GameObject* Find(std::string_view path) const;
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const GameObject* ancestor) const;
    Scene* scene() const;

    template <class T, class... Args> T* AddComponent(Args&&... args);
    // Adds a component made by the class registry; none when the type cannot be made or is no component.
    Component* AddComponent(const TypeInfo& type);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    Component* GetComponent(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

    std::weak_ptr<LifeTag> lifeTag() const { return mLife; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class ComponentLoop;

    explicit GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void MarkDestroyed();
    // Runs OnDestroy on every component below and including this object (children first).
    void RunDestroy();
    std::unique_ptr<GameObject> Detach();
    void RemoveDestroyedComponents();

    std::string mName;
    std::string mTag = "Untagged";
    uint32_t mTagStamp = 0;
    static inline uint32_t sTagStamps = 0;
    RectTransform mRect{this};
    GameObject* mParent = nullptr;
    Scene* mScene = nullptr;
    std::vector<std::unique_ptr<GameObject>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
    std::shared_ptr<LifeTag> mLife;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
    bool mPendingDestroy = false;
};

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args) {
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : mComponents)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : mComponents)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !mActiveInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : mChildren)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !mActiveInHierarchy) return;
    for (const auto& c : mComponents)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
    for (const auto& child : mChildren)
        child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->mParent)
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
}

template <class T> T* Component::GetComponent() const {
    return mGameObject ? mGameObject->template GetComponent<T>() : nullptr;
}

template <class R> bool AssignReference(R*& slot, GameObject* target) {
    if constexpr (std::is_same_v<R, GameObject>) {
        slot = target;
        return true;
    } else if constexpr (std::is_same_v<R, RectTransform>) {
        slot = target ? &target->rectTransform() : nullptr;
        return true;
    } else {
        slot = target ? target->template GetComponent<R>() : nullptr;
        return slot != nullptr || target == nullptr;
    }
}

} // namespace tavrine
