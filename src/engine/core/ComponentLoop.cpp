/*
 * Holds the live components in one list that the frame's walks go through by index, and carries
 * out queued destruction separately. Component calls Add when it goes live and Remove when it
 * stops; each component stores its own positions, so leaving clears a slot without a search. The
 * walks skip cleared slots and close the list up afterwards. Destroyed objects and components wait
 * in two queues until ProcessDestroyed runs their last hooks and frees them.
 */
#include "engine/core/ComponentLoop.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace tavrine {

void ComponentLoop::Add(Component* c) {
    c->mLoopIndex = static_cast<int>(sLive.size());
    sLive.push_back(c);
    // A component enabled again after its Start gets no second place in the waiting list.
    if (!c->mStarted) {
        c->mStartIndex = static_cast<int>(sToStart.size());
        sToStart.push_back(c);
    }
}

void ComponentLoop::Remove(Component* c) {
    // Leaving before Start gives up the waiting place but leaves mStarted false, so the next Add
    // queues the component again.
    if (c->mStartIndex >= 0) {
        sToStart[static_cast<size_t>(c->mStartIndex)] = nullptr;
        c->mStartIndex = -1;
    }
    if (c->mLoopIndex < 0) return;
    // Leave a hole; the list closes up after a walk, so removing is O(1) wherever it happens.
    const auto index = static_cast<size_t>(c->mLoopIndex);
    sLive[index] = nullptr;
    c->mLoopIndex = -1;
    // sFirstHole is out of date while sHoles is 0, so the first new hole sets it whatever its
    // index.
    if (!sHoles || index < sFirstHole) sFirstHole = index;
    ++sHoles;
}

void ComponentLoop::Compact(bool always) {
    // Without `always`, closing up waits until a quarter of the slots are holes: of 100 slots, 24
    // holes give 96 and are left, 25 give 100 and are closed.
    if (!sHoles || (!always && sHoles * 4 < sLive.size())) return;
    // Everything before the first hole stays where it is.
    size_t w = sFirstHole;
    for (size_t r = sFirstHole; r < sLive.size(); ++r) {
        if (!sLive[r]) continue;
        sLive[w] = sLive[r];
        // The stored index must follow the move, or a later Remove would clear another component's
        // slot. With slots A, hole, B, hole, C, B moves to 1, C to 2, and the size becomes 3.
        sLive[w]->mLoopIndex = static_cast<int>(w);
        ++w;
    }
    sLive.resize(w);
    sHoles = 0;
}

void ComponentLoop::RunStart() {
    ++sWalking;
    // Only the components waiting for Start, in the order they went live; those that go live
    // meanwhile wait for the next frame.
    const size_t n = sToStart.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = sToStart[i];
        if (!c) continue;
        sToStart[i] = nullptr;
        c->mStartIndex = -1;
        if (!c->mStarted) c->DoStart();
    }
    sToStart.erase(sToStart.begin(), sToStart.begin() + static_cast<std::ptrdiff_t>(n));
    // Those that went live meanwhile slid to the front, so their places are renumbered: with n =
    // 3, the one added at 3 is now at 0.
    for (size_t i = 0; i < sToStart.size(); ++i)
        if (sToStart[i]) sToStart[i]->mStartIndex = static_cast<int>(i);
    --sWalking;
    Compact(false);
}

void ComponentLoop::RunUpdate() {
    ++sWalking;
    // Hooks may append to sLive and reallocate it, so the walk uses an index and a length taken
    // beforehand, never iterators.
    const size_t n = sLive.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = sLive[i];
        // A component that went live too late for RunStart is in the list already, but gets no
        // Update before its Start.
        if (c && c->mStarted) c->Update();
    }
    --sWalking;
    Compact(false);
}

void ComponentLoop::RunLateUpdate() {
    ++sWalking;
    const size_t n = sLive.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = sLive[i];
        if (c && c->mStarted) c->LateUpdate();
    }
    --sWalking;
    Compact(true);
}

int ComponentLoop::liveCount() {
    return static_cast<int>(std::count_if(sLive.begin(), sLive.end(), [](Component* c) { return c; }));
}

void ComponentLoop::QueueDestroy(GameObject* object) {
    sDestroyObjects.push_back(object);
}
void ComponentLoop::QueueDestroy(Component* component) {
    sDestroyComponents.push_back(component);
}

void ComponentLoop::ProcessDestroyed() {
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    // OnDestroy hooks may queue more. They push to the emptied member queues, not the local lists
    // being walked, and another round picks them up.
    while (!sDestroyObjects.empty() || !sDestroyComponents.empty()) {
        objects.swap(sDestroyObjects);
        components.swap(sDestroyComponents);
        sDestroyObjects.clear();
        sDestroyComponents.clear();

        // Drop entries covered by a queued ancestor while every pointer is still valid.
        auto coveredByAncestor = [](const GameObject* g) {
            for (GameObject* p = g->parent(); p; p = p->parent())
                if (p->isDestroyed()) return true;
            return false;
        };
        std::erase_if(components, [&](Component* c) {
            GameObject* g = c->gameObject();
            return g && (g->isDestroyed());
        });
        // Destroying a child and then its parent queues both. Freeing the parent frees the child,
        // so a child left in the list would become a dangling pointer.
        std::erase_if(objects, coveredByAncestor);
        // Sorting by address brings duplicates together for unique. It also loses the order of the
        // Destroy calls, so hooks can't count on that order.
        std::sort(objects.begin(), objects.end());
        objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
        std::sort(components.begin(), components.end());
        components.erase(std::unique(components.begin(), components.end()), components.end());

        for (Component* c : components) {
            GameObject* owner = c->gameObject();
            c->DoDestroy();
            // This frees c, so nothing may use it afterwards.
            if (owner) owner->RemoveDestroyedComponents();
        }
        for (GameObject* g : objects) {
            // OnDisable runs through the whole subtree first, then OnDestroy while the object is
            // still linked to its parent. The memory goes when `dead` leaves scope.
            g->RefreshActive(false);
            g->RunDestroy();
            std::unique_ptr<GameObject> dead = g->Detach();
        }
        objects.clear();
        components.clear();
    }
}

} // namespace tavrine
