/*
 * Holds a scene's name, build index and root objects; it owns the roots, and the pointers it gives
 * out are borrowed.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tavrine {

class GameObject;

// A loaded scene: a named set of root objects.
class Scene {
public:
    Scene(std::string name, int buildIndex) : mName(std::move(name)), mBuildIndex(buildIndex) {}
    ~Scene();

    const std::string& name() const { return mName; }
    int buildIndex() const { return mBuildIndex; }
    int rootCount() const { return static_cast<int>(mRoots.size()); }
    GameObject* GetRoot(int index) const;
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    // There is no public way to add or remove a root, so these two reach mRoots directly.
    friend class GameObject;
    friend class SceneManager;

    std::string mName;
    // -1 for the scenes SceneManager creates without a registered builder.
    int mBuildIndex;
    std::vector<std::unique_ptr<GameObject>> mRoots;
};

} // namespace tavrine
