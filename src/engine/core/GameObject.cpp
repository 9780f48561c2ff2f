/*
 * Maintains the object tree and spreads activation and destruction down through it. Ownership runs
 * downwards: a scene's root list or a parent's child list holds each object, while mParent and
 * mScene are plain back pointers that must be kept in step with those lists. mActiveInHierarchy
 * caches whether an object and its ancestors are all active, and RefreshActive updates it and
 * fires the component hooks. Destroy just marks and queues; ComponentLoop later runs the final
 * hooks and detaches the object.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <algorithm>

namespace tavrine {

GameObject::GameObject(std::string name) : mName(std::move(name)), mLife(std::make_shared<LifeTag>()) {}

// Children are freed before this object's own components. Left to reverse declaration order, the
// components would go first.
GameObject::~GameObject() {
    mChildren.clear();
    mComponents.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* g = owned.get();
    if (parent) {
        g->mParent = parent;
        g->mScene = parent->mScene;
        parent->mChildren.push_back(std::move(owned));
        // Copying the parent's state is enough: a new object has no components, so there are no
        // hooks to run.
        g->mActiveInHierarchy = parent->mActiveInHierarchy;
    } else {
        // Without a parent, an active scene must exist to own the object.
        Scene* scene = SceneManager::activeScene();
        g->mScene = scene;
        scene->mRoots.push_back(std::move(owned));
        g->mActiveInHierarchy = true;
    }
    return g;
}

void GameObject::Destroy(GameObject* object) {
    // Destroying a parent marks its descendants, so a later Destroy on one of them queues nothing.
    // The opposite order queues both, and ProcessDestroyed sorts that out.
    if (!object || object->mPendingDestroy) return;
    object->MarkDestroyed();
    ComponentLoop::QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->mDestroyed) return;
    // GetComponent stops returning the component at once, but it stays live and keeps getting
    // updates until ProcessDestroyed disables it.
    component->mDestroyed = true;
    ComponentLoop::QueueDestroy(component);
}

void GameObject::MarkDestroyed() {
    mPendingDestroy = true;
    for (auto& c : mChildren)
        c->MarkDestroyed();
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->mParent) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects: " + object->mName);
        return;
    }
    Scene* kept = SceneManager::keptScene();
    if (object->mScene == kept) return;
    // Must come before mScene changes, because Detach looks for a root in its current scene's
    // list.
    std::unique_ptr<GameObject> owned = object->Detach();
    std::function<void(GameObject*)> setScene = [&](GameObject* g) {
        g->mScene = kept;
        for (auto& c : g->mChildren)
            setScene(c.get());
    };
    setScene(object);
    kept->mRoots.push_back(std::move(owned));
}

// Hands ownership to the caller: dropping the result frees the whole subtree. Gives null when the
// owning list doesn't hold this object.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& list = mParent ? mParent->mChildren : mScene->mRoots;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    mParent = nullptr;
    return owned;
}

void GameObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    // A root counts as having an active parent. Under an inactive parent just mActiveSelf changes,
    // and no hooks run until the parent becomes active.
    RefreshActive(mParent ? mParent->mActiveInHierarchy : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && mActiveSelf;
    // An unchanged state ends the walk here. When a parent becomes active, a child with
    // mActiveSelf false stays inactive, and nothing below it is visited.
    if (now == mActiveInHierarchy) return;
    mActiveInHierarchy = now;
    // Hooks may add components or children: walk by index and re-read the sizes.
    for (size_t i = 0; i < mComponents.size(); ++i) {
        Component* c = mComponents[i].get();
        if (now) {
            if (c->mDestroyed) continue;
            c->DoAwake();
            // Awake may have disabled the component or deactivated this object, so both are
            // checked again.
            if (c->mEnabled && mActiveInHierarchy) c->DoEnable();
        } else {
            c->DoDisable();
        }
        if (mActiveInHierarchy != now) return; // a hook flipped this object again; that call finished the job
    }
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->RefreshActive(now);
}

void GameObject::RunDestroy() {
    for (size_t i = 0; i < mChildren.size(); ++i)
        mChildren[i]->RunDestroy();
    for (size_t i = 0; i < mComponents.size(); ++i)
        mComponents[i]->DoDestroy();
    mLife.reset();
}

void GameObject::RemoveDestroyedComponents() {
    // Tests mLife, not mDestroyed: a component may be marked but still waiting in the destroy
    // queue, and freeing it now would leave a dangling pointer there.
    std::erase_if(mComponents, [](const auto& c) { return c->mLife == nullptr; });
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->Attach(this);
    // Stored before any hook runs, so Awake can already find the component through its object.
    mComponents.push_back(std::move(component));
    // An object awaiting destruction takes the component without waking it, so that component gets
    // no OnDestroy either.
    if (mActiveInHierarchy && !mPendingDestroy) {
        c->DoAwake();
        if (c->mEnabled && mActiveInHierarchy) c->DoEnable();
    }
    return c;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.IsSubclassOf(Component::StaticType()) || !type.canCreate()) return nullptr;
    auto* c = static_cast<Component*>(type.Create());
    return Attach(std::unique_ptr<Component>(c));
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : mComponents)
        if (!c->mDestroyed && c->GetType().IsSubclassOf(type)) return c.get();
    return nullptr;
}

void GameObject::SetParent(GameObject* parent) {
    // Refusing the object itself and its descendants keeps the tree free of cycles, which would
    // make walks up through mParent endless.
    if (parent == mParent || parent == this || (parent && parent->IsChildOf(this))) return;
    Scene* scene = parent ? parent->mScene : mScene;
    std::unique_ptr<GameObject> owned = Detach();
    if (!owned) return;
    std::function<void(GameObject*)> setScene = [&](GameObject* g) {
        g->mScene = scene;
        for (auto& c : g->mChildren)
            setScene(c.get());
    };
    setScene(this);
    mParent = parent;
    if (parent)
        parent->mChildren.push_back(std::move(owned));
    else
        scene->mRoots.push_back(std::move(owned));
    // Hooks run in here and may look at the tree, so the scene, parent and list are all settled
    // first.
    RefreshActive(parent ? parent->mActiveInHierarchy : true);
}

GameObject* GameObject::GetChild(int index) const {
    return index >= 0 && index < childCount() ? mChildren[index].get() : nullptr;
}

// For "Panel/Title" the first round finds "Panel" and leaves "Title", and the second finds "Title"
// and leaves nothing. Each step takes the first child with that name and never backtracks, so with
// two children called "Panel" just the first is searched. Inactive and destroyed objects are found
// too.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* g = this;
    while (!path.empty() && g) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : g->mChildren)
            if (c->mName == part) {
                next = c.get();
                break;
            }
        g = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // g is still this object only when the path was empty, which counts as not found.
    return const_cast<GameObject*>(g == this ? nullptr : g);
}

int GameObject::siblingIndex() const {
    const auto& list = mParent ? mParent->mChildren : mScene->mRoots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = mParent ? mParent->mChildren : mScene->mRoots;
    int from = siblingIndex();
    // Out-of-range values go to the nearest end: in a list of 4, -1 becomes 0 and 9 becomes 3.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == index) return;
    std::unique_ptr<GameObject> owned = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index is the final position, counted after the removal: moving A to 2 in A, B, C, D
    // gives B, C, A, D.
    list.insert(list.begin() + index, std::move(owned));
}

void GameObject::SetAsLastSibling() {
    const auto& list = mParent ? mParent->mChildren : mScene->mRoots;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

// An object is not its own child, which is why SetParent compares with this separately. A null
// ancestor gives false.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = mParent; p; p = p->mParent)
        if (p == ancestor) return true;
    return false;
}

Scene* GameObject::scene() const {
    return mScene;
}

} // namespace tavrine
