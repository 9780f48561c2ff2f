#pragma once

#include "engine/core/Task.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/WeakRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavrine {

class GameObject;
class RectTransform;

// A behaviour attached to a game object. The engine calls the hooks in this order:
// Awake (once, when its object is first active), OnEnable (each time it becomes active and
// enabled), Start (once, before its first Update), Update and LateUpdate (every frame while
// active and enabled), OnDisable, OnDestroy (once, at the end of the frame it was destroyed in).
class Component {
    TAVRINE_ROOT_TYPE(Component)

public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return mGameObject; }
    RectTransform& rectTransform() const;
    const std::string& name() const;

    bool enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    // True between OnEnable and OnDisable.
    bool isActiveAndEnabled() const { return mLive; }
    bool isDestroyed() const { return mDestroyed; }

    // Runs a frame task owned by this component: it ends when the component is disabled or destroyed.
    // A component that is not active and enabled cannot start one (logged; the task is dropped).
    TaskHandle StartCoroutine(Task task);
    void StopAllCoroutines();

    template <class T> T* GetComponent() const;

    // Called by the event bus when a handler is bound to this component's life.
    void AddBinding(void (*unsubscribe)(uint64_t), uint64_t id, bool untilDestroy);

    std::weak_ptr<LifeTag> lifeTag() const { return mLife; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class ComponentLoop;

    struct Binding {
        void (*unsubscribe)(uint64_t);
        uint64_t id;
        bool untilDestroy;
    };

    // Engine side of the life cycle.
    void Attach(GameObject* owner) { mGameObject = owner; }
    void DoAwake();
    void DoEnable();
    void DoDisable();
    void DoDestroy();
    void DoStart();
    void DropBindings(bool includeDestroyBound);

    GameObject* mGameObject = nullptr;
    std::shared_ptr<LifeTag> mLife;
    std::vector<Binding> mBindings;
    int mLoopIndex = -1;  // place in the update list while live
    int mStartIndex = -1; // place in the list of live components waiting for Start
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mLive = false;
    bool mDestroyed = false;
};

} // namespace tavrine

// GameObject's templates need Component complete, and Component::GetComponent needs GameObject.
#include "engine/core/GameObject.h"
