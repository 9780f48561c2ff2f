#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavrine {

// A background scene load. It reports at most 0.9 while activation is held back, like the loads
// the game was designed against; setting allowSceneActivation lets it finish.
class AsyncOperation {
public:
    float progress() const { return mProgress; }
    bool isDone() const { return mDone; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    int mBuildIndex = -1;
    int mFramesLoading = 0;
    float mProgress = 0;
    bool mDone = false;
};

// Scenes are built by code registered per build index. One scene is active at a time; a separate
// scene holds the objects kept across loads.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(int buildIndex, std::string name, Builder build);
    // Replaces the active scene now.
    static Scene* LoadScene(int buildIndex);
    // Loads in the background; the switch happens during a later frame's Tick.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Advances background loads; once per frame.
    static void Tick();

    static Scene* activeScene();
    static Scene* keptScene();
    // Live objects (active in hierarchy, not destroyed) carrying a T, in all loaded scenes.
    template <class T> static std::vector<T*> FindObjectsOfType();
    static void ForEachObject(const std::function<void(GameObject*)>& visit);
    // Destroys every scene, kept objects included (program exit, tests).
    static void UnloadAll();

private:
    static Scene* Activate(int buildIndex);
};

template <class T> std::vector<T*> SceneManager::FindObjectsOfType() {
    std::vector<T*> out;
    ForEachObject([&](GameObject* g) {
        if (!g->activeInHierarchy() || g->isDestroyed()) return;
        for (T* t : g->GetComponents<T>())
            out.push_back(t);
    });
    return out;
}

} // namespace tavrine
