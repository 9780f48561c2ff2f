#pragma once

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
    static void Compact();

    static inline std::vector<Component*> sLive;
    static inline std::vector<GameObject*> sDestroyObjects;
    static inline std::vector<Component*> sDestroyComponents;
    static inline int sWalking = 0;
    static inline bool sHoles = false;
};

} // namespace tavrine
