#pragma once

#include "services/Singleton.h"
#include "ui/UILayer.h"
#include "ui/ViewBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavrine {

class Prefab;

// Loads every view once, keeps it for the rest of the run, and shows and hides it on a layer.
class UIManager : public Singleton<UIManager> {
    TAVRINE_TYPE(UIManager)

public:
    using LoadViewFunc = std::function<std::shared_ptr<Prefab>(const std::string& viewName)>;

    // Layer roots, set in the scene.
    GameObject* bottomLayer = nullptr;
    GameObject* commonLayer = nullptr;
    GameObject* topLayer = nullptr;
    // Gives a view's template by class name; installed by GameManager.
    LoadViewFunc loadViewFunc;
    // Raised at the start of every open.
    std::function<void()> onOpenView;

    template <class T> static T* Load() { return static_cast<T*>(Load(T::StaticType())); }
    template <class T> static T* Open(UILayer layer = UILayer::Common) {
        return static_cast<T*>(Open(T::StaticType(), layer));
    }
    template <class T> static void Close() { Close(T::StaticType()); }

    // By class name, for callers that cannot name the class in code. A name that is no
    // registered class still gets its template looked up, so a missing one reports as missing.
    static ViewBase* Load(std::string_view className);
    static ViewBase* Open(std::string_view className, UILayer layer);
    static void Close(std::string_view className);

    static ViewBase* Load(const TypeInfo& type);
    static ViewBase* Open(const TypeInfo& type, UILayer layer);
    static void Close(const TypeInfo& type);
    // The cached view of exactly that class, without loading; none if not made yet.
    static ViewBase* Find(const TypeInfo& type);
    // Views that are currently shown, in load order.
    static std::vector<ViewBase*> OpenViews();
    // Whether `a` is drawn over `b`: a canvas of a higher sorting order, else later in the draw walk.
    static bool DrawnAbove(const GameObject& a, const GameObject& b);
    // Offers the Back key to the open view in front (the top-most one that takes presses, so a toast
    // passes it on); true when that view answered it.
    static bool HandleBack();

    // Every view made so far that still exists, in load order.
    std::vector<ViewBase*> cachedViews() const;

private:
    ViewBase* DoLoad(const TypeInfo& type);
    GameObject* LayerRoot(UILayer layer) const;

    std::vector<WeakRef<ViewBase>> mCachedViews;
};

} // namespace tavrine
