/*
 * Keeps two caches behind the static UI helpers, one for the scene's root canvas object and one
 * mapping sprite names to atlases, each filled on first use. Size queries look for the root first,
 * because finding it (or failing to) is what gives UISpace its reference resolution, and then read
 * their answer from UISpace. Sprite queries trigger the atlas load, which also installs the lookup
 * as the resolver for Image. Reset empties both caches, so the next query fills them again.
 */
#include "ui/UIUtil.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UISpace.h"
#include "engine/ui/Button.h"
#include "tables/PathUtil.h"

#include <map>
#include <memory>
#include <vector>

namespace tavrine {

namespace {
constexpr std::string_view kCloneSuffix = "(Clone)"; // 7 characters

struct AtlasState {
    bool loaded = false;
    std::vector<std::shared_ptr<SpriteAtlas>> atlases;
    std::map<std::string, const SpriteAtlas*, std::less<>> byName;
};
AtlasState& Atlases() {
    static AtlasState sState;
    return sState;
}

struct RootState {
    WeakRef<GameObject> root;
    bool reported = false;
    int64_t missingFrame = -1; // the frame of the last search that found nothing
};
RootState& Root() {
    static RootState sRoot;
    return sRoot;
}

// The walk has no early exit, so the first match is kept and later objects of the same name are
// ignored. Inactive and destroyed objects do not count.
GameObject* FindByName(std::string_view name) {
    GameObject* found = nullptr;
    SceneManager::ForEachObject([&](GameObject* g) {
        if (!found && g->name() == name && g->activeInHierarchy() && !g->isDestroyed()) found = g;
    });
    return found;
}
} // namespace

void UIUtil::EnsureRoot() {
    RootState& s = Root();
    if (s.root.get()) return;
    // Without a root every query would walk the whole scene: search at most once a frame.
    if (s.missingFrame == Time::frameCount()) return;
    GameObject* g = FindByName("UIRoot");
    if (!g) {
        s.missingFrame = Time::frameCount();
        if (!s.reported) Log::Error("Can't find UI Root.");
        s.reported = true;
        UISpace::SetReferenceResolution({1080, 1920});
        return;
    }
    s.root = WeakRef<GameObject>(g);
    // Lets the error be logged once more if this root is later destroyed and no other is found.
    s.reported = false;
    CanvasScaler* scaler = g->GetComponent<CanvasScaler>();
    UISpace::SetReferenceResolution(scaler ? scaler->referenceResolution : Vector2{1080, 1920});
}

GameObject* UIUtil::uiRoot() {
    EnsureRoot();
    return Root().root.get();
}

CanvasScaler* UIUtil::canvasScaler() {
    GameObject* root = uiRoot();
    return root ? root->GetComponent<CanvasScaler>() : nullptr;
}

float UIUtil::defaultWidth() {
    EnsureRoot();
    return UISpace::referenceResolution().x;
}

float UIUtil::defaultHeight() {
    EnsureRoot();
    return UISpace::referenceResolution().y;
}

float UIUtil::width() {
    EnsureRoot();
    UISpace::Refresh();
    return UISpace::width();
}

float UIUtil::height() {
    EnsureRoot();
    UISpace::Refresh();
    return UISpace::height();
}

// Scales by the ratio of UI width to pixel width: on a 540 pixel wide screen with a UI width of
// 1080, 100 pixels become 200 units.
float UIUtil::FormatToVirtual(float value) {
    return value * width() / static_cast<float>(UISpace::screenWidth());
}
Vector2 UIUtil::FormatToVirtual(Vector2 value) {
    return value * (width() / static_cast<float>(UISpace::screenWidth()));
}

// Undoes the root's scale, then moves the origin from the centre to the bottom-left. With a root
// scale of 0.01 and a UI size of 1080 x 1920, (1, 2) becomes (100 + 540, 200 + 960) = (640, 1160).
Vector2 UIUtil::UIWorldToUIPos(Vector2 p) {
    GameObject* root = Root().root.get();
    if (!root) root = uiRoot();
    if (!root) return {0, 0};
    float s = root->rectTransform().lossyScale().x;
    // A root scaled to zero would otherwise cause a division by zero below.
    if (s == 0) s = 1;
    Vector2 c = center();
    return {p.x / s + c.x, p.y / s + c.y};
}

Vector2 UIUtil::GetUIPos(const RectTransform& transform) {
    return UIWorldToUIPos(transform.position());
}

std::string UIUtil::SpriteKey(std::string_view name) {
    // Strips one suffix at most, and only when something remains in front of it: "Coin(Clone)"
    // gives "Coin", while a bare "(Clone)" is kept whole.
    if (name.size() > kCloneSuffix.size() && name.substr(name.size() - kCloneSuffix.size()) == kCloneSuffix)
        name.remove_suffix(kCloneSuffix.size());
    return std::string(name);
}

void UIUtil::LoadAtlasAll() {
    AtlasState& s = Atlases();
    if (s.loaded) return;
    // Set before the loop, so a load that ends early is not tried again until Reset.
    s.loaded = true;
    for (const std::string& name : PathUtil::GetSpriteAtlasNames()) {
        auto atlas = SpriteAtlas::Load(PathUtil::SpriteAtlas(name));
        if (!atlas) break; // the first missing atlas ends the load
        s.atlases.push_back(atlas);
        // The first atlas to supply a key keeps it. The map holds raw pointers, which stay valid
        // because the atlas list above shares ownership.
        for (const auto& [spriteName, sprite] : atlas->sprites())
            s.byName.try_emplace(SpriteKey(spriteName), atlas.get());
    }
    // Images made from templates find their sprites through the same map.
    Image::SetSpriteResolver(&UIUtil::GetSprite);
}

const Sprite* UIUtil::GetSprite(std::string_view name) {
    LoadAtlasAll();
    const AtlasState& s = Atlases();
    auto it = s.byName.find(name);
    if (it == s.byName.end()) return nullptr;
    if (const Sprite* sp = it->second->GetSprite(name)) return sp;
    // Mapped from a suffixed name: the atlas keeps the full one.
    for (const auto& [spriteName, sprite] : it->second->sprites())
        if (SpriteKey(spriteName) == name) return &sprite;
    return nullptr;
}

void UIUtil::OnClick(Button* button, std::function<void()> callback) {
    if (!button) return;
    // The wrapper turns a click with an empty callback into a no-op, since calling an empty
    // std::function throws.
    button->onClick.AddListener([callback = std::move(callback)] {
        if (callback) callback();
    });
}

// Gives up this cache's hold on the atlases, so sprite pointers handed out earlier must not be
// kept across the call.
void UIUtil::Reset() {
    Root() = RootState{};
    Atlases() = AtlasState{};
    Image::SetSpriteResolver(nullptr);
}

} // namespace tavrine
