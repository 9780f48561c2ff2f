/*
 * Switches between scenes that registered builder functions fill with objects. LoadScene switches
 * at once, while LoadSceneAsync queues an operation that Tick advances and later completes through
 * the same Activate. The active scene, the kept scene, the builders and the queued loads share one
 * State. Activate replaces the active scene only, so the kept scene lasts until UnloadAll.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/ComponentLoop.h"
#include "engine/core/Log.h"

#include <map>

namespace tavrine {

namespace {
struct SceneEntry {
    std::string name;
    SceneManager::Builder build;
};
struct State {
    std::map<int, SceneEntry> registered;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> kept;
    std::vector<std::shared_ptr<AsyncOperation>> loads;
};
State& S() {
    // Built on first use, so scenes can be registered during static initialisation.
    static State sState;
    return sState;
}
void Visit(GameObject* g, const std::function<void(GameObject*)>& visit) {
    // Parents are visited before their children.
    visit(g);
    for (int i = 0; i < g->childCount(); ++i)
        Visit(g->GetChild(i), visit);
}
} // namespace

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder build) {
    // Registering an index again replaces its earlier entry.
    S().registered[buildIndex] = {std::move(name), std::move(build)};
}

Scene* SceneManager::activeScene() {
    auto& s = S();
    // Creates an empty scene when none is active, so callers get no null.
    if (!s.active) s.active = std::make_unique<Scene>("Untitled", -1);
    return s.active.get();
}

Scene* SceneManager::keptScene() {
    auto& s = S();
    if (!s.kept) s.kept = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return s.kept.get();
}

Scene* SceneManager::Activate(int buildIndex) {
    auto& s = S();
    auto it = s.registered.find(buildIndex);
    // Checked before anything is torn down: an unknown index leaves the current scene running.
    if (it == s.registered.end()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return nullptr;
    }
    // The old scene goes through the normal destroy path: OnDisable and OnDestroy run.
    if (s.active) {
        for (GameObject* root : s.active->GetRootGameObjects())
            GameObject::Destroy(root);
        // Flushes the destruction now, so the old objects are dealt with before the new scene
        // takes the old one's place.
        ComponentLoop::ProcessDestroyed();
    }
    // Installed before the builder runs, so activeScene() already gives the new scene during the
    // build.
    s.active = std::make_unique<Scene>(it->second.name, buildIndex);
    it->second.build(*s.active);
    return s.active.get();
}

Scene* SceneManager::LoadScene(int buildIndex) {
    return Activate(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->mBuildIndex = buildIndex;
    S().loads.push_back(op);
    return op;
}

void SceneManager::Tick() {
    auto& s = S();
    if (s.loads.empty()) return;
    // Activate runs builder code that may queue another load and grow s.loads. Looping over a copy
    // keeps the iteration valid, and the new load starts with the next Tick.
    auto loads = s.loads;
    for (auto& op : loads) {
        // Our scenes are built from code, so "loading" is a couple of frames of progress.
        ++op->mFramesLoading;
        // The first Tick gives 0.45 and the second 0.9, so the switch comes on the second Tick at
        // the earliest. After that progress stays at 0.9 until activation is allowed.
        op->mProgress = std::min(0.9f, 0.45f * static_cast<float>(op->mFramesLoading));
        if (op->mProgress >= 0.9f && op->allowSceneActivation) {
            Activate(op->mBuildIndex);
            // Set whatever Activate returned, so isDone() means the attempt is over, not that the
            // index was registered.
            op->mProgress = 1;
            op->mDone = true;
        }
    }
    std::erase_if(s.loads, [](const auto& op) { return op->mDone; });
}

void SceneManager::ForEachObject(const std::function<void(GameObject*)>& visit) {
    auto& s = S();
    // Reads the pointers directly, since activeScene() and keptScene() would create scenes just to
    // walk them.
    for (Scene* scene : {s.active.get(), s.kept.get()}) {
        if (!scene) continue;
        for (GameObject* root : scene->GetRootGameObjects())
            Visit(root, visit);
    }
}

void SceneManager::UnloadAll() {
    auto& s = S();
    for (Scene* scene : {s.active.get(), s.kept.get()}) {
        if (!scene) continue;
        for (GameObject* root : scene->GetRootGameObjects())
            GameObject::Destroy(root);
    }
    // Must come before the resets, so objects go through the normal destroy path while their
    // scenes still exist.
    ComponentLoop::ProcessDestroyed();
    s.active.reset();
    s.kept.reset();
    s.loads.clear();
}

} // namespace tavrine
