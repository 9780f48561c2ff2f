/*
 * Loads, shows, hides and orders views, caching them by exact class. Open() goes through DoLoad(),
 * which returns the cached view or builds one from the template that loadViewFunc supplies, then
 * places it in its layer and activates it. Close() hides the view but leaves it in mCachedViews
 * for the next Open(). DrawnAbove() compares draw order from canvases and the object tree, and
 * HandleBack() uses it to find the front view.
 */
#include "ui/UIManager.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/resources/Prefab.h"

namespace tavrine {

namespace {

// The sorting order of the nearest canvas above `g` that draws in a layer of its own; 0 for none.
int SortingOrder(const GameObject* g) {
    for (; g; g = g->parent())
        for (const auto& c : g->components())
            if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->enabled() && cv->overrideSorting)
                return cv->sortingOrder;
    return 0;
}

int Depth(const GameObject* g) {
    int d = 0;
    for (; g->parent(); g = g->parent())
        ++d;
    return d;
}

// The active scene's roots draw before the kept scene's.
int SceneRank(const GameObject* root) {
    const Scene* s = root->scene();
    return s == SceneManager::activeScene() ? 0 : s == SceneManager::keptScene() ? 1 : 2;
}

// Later in the draw walk: children after their parent, later siblings after earlier ones (and all
// their subtrees). Walks up without allocating, as fitted panels ask every frame.
bool LaterInWalk(const GameObject* a, const GameObject* b) {
    // Both are first raised to the same depth. With a at depth 3 and b its parent at depth 2, a
    // climbs once, meets b and counts as later.
    int da = Depth(a), db = Depth(b);
    bool aInside = false;
    for (; da > db; --da, aInside = true)
        a = a->parent();
    for (; db > da; --db)
        b = b->parent();
    // One holds the other: the one inside is drawn after its holder.
    if (a == b) return aInside;
    // Climbs in step until both share a parent; two roots share the null parent, and there the
    // scene decides before the sibling order.
    while (a->parent() != b->parent()) {
        a = a->parent();
        b = b->parent();
    }
    if (!a->parent()) {
        const int ra = SceneRank(a), rb = SceneRank(b);
        if (ra != rb) return ra > rb;
    }
    return a->siblingIndex() > b->siblingIndex();
}

// Something under `g` that is shown takes pointer rays.
bool TakesPresses(const GameObject& g) {
    // A hidden object ends the search for its whole subtree.
    if (!g.activeInHierarchy()) return false;
    for (const auto& c : g.components())
        if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->isActiveAndEnabled() && gr->raycastTarget)
            return true;
    for (int i = 0; i < g.childCount(); ++i)
        if (TakesPresses(*g.GetChild(i))) return true;
    return false;
}

} // namespace

const TypeInfo& UIManager::StaticType() {
    static TypeInfo& t = RegisterClass<UIManager, Component>("Tavrine.UIManager", &Component::StaticType())
                             .Reference("bottomLayer", &UIManager::bottomLayer)
                             .Reference("commonLayer", &UIManager::commonLayer)
                             .Reference("topLayer", &UIManager::topLayer);
    return t;
}

ViewBase* UIManager::Find(const TypeInfo& type) {
    // A cached subclass does not match its base here. References to views that are gone are passed
    // over.
    for (const auto& ref : Instance()->mCachedViews)
        if (ViewBase* v = ref.get(); v && &v->GetType() == &type && !v->isDestroyed()) return v;
    return nullptr;
}

ViewBase* UIManager::DoLoad(const TypeInfo& type) {
    if (!type.IsSubclassOf(ViewBase::StaticType())) {
        Log::Error(type.name() + " is not a UIView");
        return nullptr;
    }
    if (ViewBase* cached = Find(type)) return cached;
    if (!loadViewFunc) {
        Log::Error("UIManager Must set loadViewFunc");
        return nullptr;
    }
    std::shared_ptr<Prefab> prefab = loadViewFunc(type.name());
    GameObject* root = prefab ? prefab->Instantiate(nullptr) : nullptr;
    ViewBase* view = root ? static_cast<ViewBase*>(root->GetComponent(type)) : nullptr;
    // A subclass is refused, since Find() matches exactly and would miss it, so each request would
    // load another copy.
    if (view && &view->GetType() != &type) view = nullptr;
    if (!view) {
        if (root) GameObject::Destroy(root);
        Log::Error("View Load Failed: " + type.name());
        return nullptr;
    }
    // Loading alone does not show a view; Open() switches it on once it is in its layer.
    root->SetActive(false);
    mCachedViews.push_back(view);
    return view;
}

ViewBase* UIManager::Load(const TypeInfo& type) {
    return Instance()->DoLoad(type);
}

ViewBase* UIManager::Load(std::string_view className) {
    if (const TypeInfo* type = TypeRegistry::Resolve(className)) return Load(*type);
    UIManager* ui = Instance();
    std::string name(className);
    // The name has no registered class, so the call fails in any case; the template is asked for
    // just to choose the message to log.
    if (!ui->loadViewFunc) {
        Log::Error("UIManager Must set loadViewFunc");
    } else if (!ui->loadViewFunc(name)) {
        Log::Error("View Load Failed: " + name);
    } else {
        Log::Error(name + " is not a UIView");
    }
    return nullptr;
}

ViewBase* UIManager::Open(std::string_view className, UILayer layer) {
    if (const TypeInfo* type = TypeRegistry::Resolve(className)) return Open(*type, layer);
    // The typed Open() also fires this before loading, so listeners hear of failed openings either
    // way.
    if (Instance()->onOpenView) Instance()->onOpenView();
    return Load(className);
}

void UIManager::Close(std::string_view className) {
    if (const TypeInfo* type = TypeRegistry::Resolve(className)) Close(*type);
}

GameObject* UIManager::LayerRoot(UILayer layer) const {
    switch (layer) {
    case UILayer::Bottom:
        return bottomLayer;
    case UILayer::Top:
        return topLayer;
    case UILayer::Common:
        return commonLayer;
    }
    return nullptr;
}

ViewBase* UIManager::Open(const TypeInfo& type, UILayer layer) {
    UIManager* ui = Instance();
    if (ui->onOpenView) ui->onOpenView();
    ViewBase* view = ui->DoLoad(type);
    if (!view) return nullptr;
    GameObject* go = view->gameObject();
    // A hidden view is placed and moved to the front before activation, so its enable code already
    // sees the final parent.
    if (GameObject* root = ui->LayerRoot(layer)) go->SetParent(root);
    if (go->parent()) go->SetAsLastSibling();
    if (!go->activeSelf()) go->SetActive(true);
    // Runs on each successful Open(), even if the view was already showing.
    view->OnOpen();
    return view;
}

void UIManager::Close(const TypeInfo& type) {
    if (!type.IsSubclassOf(ViewBase::StaticType())) {
        Log::Error(type.name() + " is not a UIView based Type");
        return;
    }
    ViewBase* view = Find(type);
    if (!view) return;
    // The view is already inactive when OnClose() runs; closing a cached view that is hidden calls
    // OnClose() again.
    view->gameObject()->SetActive(false);
    view->OnClose();
}

std::vector<ViewBase*> UIManager::OpenViews() {
    std::vector<ViewBase*> out;
    UIManager* ui = Existing();
    if (!ui) return out;
    for (ViewBase* v : ui->cachedViews())
        if (v->gameObject()->activeInHierarchy()) out.push_back(v);
    return out;
}

bool UIManager::DrawnAbove(const GameObject& a, const GameObject& b) {
    const int oa = SortingOrder(&a), ob = SortingOrder(&b);
    // Canvas order outranks the tree: order 5 is above order 0 wherever the two stand. An object
    // is not above itself.
    if (oa != ob) return oa > ob;
    return LaterInWalk(&a, &b);
}

bool UIManager::HandleBack() {
    ViewBase* front = nullptr;
    // An open view with nothing that takes presses is passed over. The front view alone is asked,
    // and its refusal is not handed on to the views behind it.
    for (ViewBase* v : OpenViews())
        if (TakesPresses(*v->gameObject()) && (!front || DrawnAbove(*v->gameObject(), *front->gameObject())))
            front = v;
    return front && front->OnBack();
}

std::vector<ViewBase*> UIManager::cachedViews() const {
    // A fresh list, so opening or closing views while going through it does not disturb the loop.
    std::vector<ViewBase*> out;
    for (const auto& ref : mCachedViews)
        if (ViewBase* v = ref.get(); v && !v->isDestroyed()) out.push_back(v);
    return out;
}

} // namespace tavrine
