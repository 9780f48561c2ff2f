/*
 * Takes a component through its life by guarded steps that GameObject, ComponentLoop and
 * SetEnabled call. DoAwake, DoEnable, DoDisable and DoStart flip their flag before the virtual
 * hook runs, so a hook that re-enters the same step finds it already taken. While mLive is set the
 * component has a slot in ComponentLoop and may start tasks; DoDisable gives both up, along with
 * the bindings that last until disable.
 */
#include "engine/core/Component.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/ComponentLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TaskScheduler.h"

namespace tavrine {

const TypeInfo& Component::StaticType() {
    static TypeInfo& t = TypeRegistry::Register("Tavrine.Component", nullptr);
    return t;
}

Component::Component() : mLife(std::make_shared<LifeTag>()) {}

Component::~Component() {
    // Objects torn down without the destroy path (program exit) still must not leave tasks or handlers.
    if (mLoopIndex >= 0) ComponentLoop::Remove(this);
    TaskScheduler::Instance().StopAll(this);
    DropBindings(true);
}

RectTransform& Component::rectTransform() const {
    return mGameObject->rectTransform();
}

const std::string& Component::name() const {
    static const std::string sNone;
    return mGameObject ? mGameObject->name() : sNone;
}

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    if (mDestroyed || !mGameObject || !mGameObject->activeInHierarchy()) return;
    if (enabled) {
        if (!mAwoken) DoAwake();
        // Awake may have disabled this component again or already brought it live, so both flags
        // are read after it.
        if (!mLive && mEnabled) DoEnable();
    } else if (mLive) {
        DoDisable();
    }
}

TaskHandle Component::StartCoroutine(Task task) {
    if (!mLive) {
        Log::Warning("Coroutine couldn't be started because " + name() + " is not active");
        return {};
    }
    return TaskScheduler::Instance().Start(this, std::move(task));
}

void Component::StopAllCoroutines() {
    TaskScheduler::Instance().StopAll(this);
}

void Component::AddBinding(void (*unsubscribe)(uint64_t), uint64_t id, bool untilDestroy) {
    mBindings.push_back({unsubscribe, id, untilDestroy});
}

void Component::DropBindings(bool includeDestroyBound) {
    // Unsubscribing never calls back into this component, so walking the list is safe.
    std::vector<Binding> keep;
    for (const Binding& b : mBindings) {
        if (b.untilDestroy && !includeDestroyBound) {
            keep.push_back(b);
            continue;
        }
        b.unsubscribe(b.id);
    }
    mBindings.swap(keep);
}

void Component::DoAwake() {
    if (mAwoken) return;
    mAwoken = true;
    Awake();
}

void Component::DoEnable() {
    if (mLive || mDestroyed) return;
    mLive = true;
    ComponentLoop::Add(this);
    OnEnable();
}

void Component::DoDisable() {
    if (!mLive) return;
    mLive = false;
    ComponentLoop::Remove(this);
    OnDisable();
    TaskScheduler::Instance().StopAll(this);
    // Comes after the hook, so a binding until disable that OnDisable itself adds is dropped too.
    DropBindings(false);
}

void Component::DoStart() {
    if (mStarted) return;
    mStarted = true;
    Start();
}

void Component::DoDestroy() {
    // mLife serves as the "already done" mark. mDestroyed can't, because GameObject::Destroy sets
    // it when the component is queued, well before this runs.
    if (mLife == nullptr) return;
    mDestroyed = true;
    if (mLive) DoDisable();
    // A component that never woke, such as one on an object that was never active, gets no
    // OnDestroy.
    if (mAwoken) OnDestroy();
    TaskScheduler::Instance().StopAll(this);
    DropBindings(true);
    mLife.reset();
}

} // namespace tavrine
