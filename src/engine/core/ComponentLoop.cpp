#include "engine/core/ComponentLoop.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace tavrine {

void ComponentLoop::Add(Component* c) {
    c->mLoopIndex = static_cast<int>(sLive.size());
    sLive.push_back(c);
}

void ComponentLoop::Remove(Component* c) {
    if (c->mLoopIndex < 0) return;
    // Leave a hole; the list closes up after the next walk, so removing is O(1) wherever it happens.
    sLive[c->mLoopIndex] = nullptr;
    c->mLoopIndex = -1;
    sHoles = true;
}

void ComponentLoop::Compact() {
    if (!sHoles) return;
    size_t w = 0;
    for (size_t r = 0; r < sLive.size(); ++r) {
        if (!sLive[r]) continue;
        sLive[w] = sLive[r];
        sLive[w]->mLoopIndex = static_cast<int>(w);
        ++w;
    }
    sLive.resize(w);
    sHoles = false;
}

void ComponentLoop::RunStart() {
    ++sWalking;
    const size_t n = sLive.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = sLive[i];
        if (c && !c->mStarted) c->DoStart();
    }
    --sWalking;
    Compact();
}

void ComponentLoop::RunUpdate() {
    ++sWalking;
    const size_t n = sLive.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = sLive[i];
        if (c && c->mStarted) c->Update();
    }
    --sWalking;
    Compact();
}

void ComponentLoop::RunLateUpdate() {
    ++sWalking;
    const size_t n = sLive.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = sLive[i];
        if (c && c->mStarted) c->LateUpdate();
    }
    --sWalking;
    Compact();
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
        std::erase_if(objects, coveredByAncestor);
        std::sort(objects.begin(), objects.end());
        objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
        std::sort(components.begin(), components.end());
        components.erase(std::unique(components.begin(), components.end()), components.end());

        for (Component* c : components) {
            GameObject* owner = c->gameObject();
            c->DoDestroy();
            if (owner) owner->RemoveDestroyedComponents();
        }
        for (GameObject* g : objects) {
            g->RefreshActive(false);
            g->RunDestroy();
            std::unique_ptr<GameObject> dead = g->Detach();
        }
        objects.clear();
        components.clear();
    }
}

} // namespace tavrine
