#pragma once

#include <cstddef>
#include <vector>

namespace tavrine {

class Component;
class GameObject;

// The per-frame walk over live components and the end-of-frame destruction queue.
// Components that go live during a walk join it next frame; components that leave during a walk
// are skipped from then on (their slot is cleared, the list is compacted after the walk).
class ComponentLoop {
public:
    static void RunStart();
    static void RunUpdate();
    static void RunLateUpdate();
    // Destroys everything Destroy was called on this frame, including what their OnDestroy destroys.
    static void ProcessDestroyed();
    static int liveCount();

    static void Add(Component* c);
    static void Remove(Component* c);
    static void QueueDestroy(GameObject* object);
    static void QueueDestroy(Component* component);

private:
    // Closes up the holes of sLive; with `always` false only when they are many, else the end of the
    // frame's walks does it.
    static void Compact(bool always);

    static inline std::vector<Component*> sLive;
    // The live components not started yet, in the order they went live (so in sLive's order).
    static inline std::vector<Component*> sToStart;
    static inline std::vector<GameObject*> sDestroyObjects;
    static inline std::vector<Component*> sDestroyComponents;
    static inline int sWalking = 0;
    static inline std::size_t sHoles = 0;     // cleared entries in sLive
    static inline std::size_t sFirstHole = 0; // the lowest of them
};

} // namespace tavrine
