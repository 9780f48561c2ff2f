/*
 * Turns the object tree of the loaded scenes into layers of items, each with its pixel transform,
 * rectangle, alpha and clip, and then draws them or tests a point against them. Drawing, hit
 * testing and preparing ahead share one kind of walk, so a graphic is hit where it is drawn.
 * DrawTo looks for the topmost opaque graphic that fills the screen, draws upwards from there, and
 * last works on the roots queued by PrepareAhead. The walkers, the class table and the queue are
 * statics without locks, so calls must not overlap between threads.
 */
#include "engine/render/UIRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/render/RectMask2D.h"
#include "engine/render/SpriteDrawCache.h"
#include "engine/render/Text.h"
#include "engine/render/UISpace.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <typeinfo>
#include <unordered_map>

namespace tavrine {

namespace {
// What the walk needs to know of a component, found once per class: dynamic casts for every
// component of every object cost more than drawing a bullet.
enum class Kind : uint8_t { Other, Group, Canvas, Graphic, Mask };
// Keyed by the dynamic type, so a class derived from Graphic gets an entry of its own and later
// components of that class cost one lookup. Visit relies on the answer for its static_casts. c
// must not be null.
Kind KindOf(const Component* c) {
    static std::unordered_map<const std::type_info*, Kind> sKinds;
    const std::type_info* type = &typeid(*c);
    auto it = sKinds.find(type);
    if (it != sKinds.end()) return it->second;
    Kind k = Kind::Other;
    if (dynamic_cast<const CanvasGroup*>(c))
        k = Kind::Group;
    else if (dynamic_cast<const Canvas*>(c))
        k = Kind::Canvas;
    else if (dynamic_cast<const Graphic*>(c))
        k = Kind::Graphic;
    else if (dynamic_cast<const RectMask2D*>(c))
        k = Kind::Mask;
    sKinds.emplace(type, k);
    return k;
}
} // namespace

// One walk of the loaded scenes into layers of draw items. Vectors are kept between walks so a
// steady frame allocates nothing.
class UIRenderer::Walker {
public:
    // Only the first `used` belong to the latest walk; those beyond it keep their memory, and old
    // items, for later walks.
    std::vector<Layer> layers;
    std::vector<int> order; // layer indices in drawing order
    int used = 0;
    int screenW = 0, screenH = 0;

    // The loaded scenes, or only `hidden` (a root kept inactive) laid out as if it were shown.
    void Run(int w, int h, GameObject* hidden = nullptr) {
        screenW = w;
        screenH = h;
        used = 0;
        // The base layer has index 0 and sorting order 0, even when nothing is visited. A canvas
        // layer with a negative order goes beneath it, one with order 0 above it.
        NewLayer(0);
        const Rect screen = RectTransform::screenRect();
        // World (centred, y up) to pixels (top-left, y down).
        const float s = static_cast<float>(w) / screen.width;
        // At 1920 x 1080 with a UI 1280 wide, s is 1.5 and the point (100, 100) lands on pixel
        // (1110, 390).
        const Affine2D toPixel{s, 0, 0, -s, w * 0.5f, h * 0.5f};
        State st;
        mShown = hidden;
        if (hidden) {
            // Laid out straight against the screen, whatever its parent is. Only this root is let
            // through while inactive; its inactive children are still skipped.
            Visit(hidden, toPixel, screen, st);
        } else {
            for (Scene* scene : {SceneManager::activeScene(), SceneManager::keptScene()}) {
                if (!scene) continue;
                for (int i = 0; i < scene->rootCount(); ++i)
                    Visit(scene->GetRoot(i), toPixel, screen, st);
            }
        }
        mShown = nullptr;
        order.resize(used);
        std::iota(order.begin(), order.end(), 0);
        // A stable insertion sort: there are only a few layers, and std::stable_sort would allocate
        // its buffer every frame.
        for (size_t i = 1; i < order.size(); ++i) {
            int v = order[i];
            size_t j = i;
            // The strict comparison keeps layers of equal order as they were made: orders 0, 5, 0
            // give the indices 0, 2, 1.
            for (; j > 0 && layers[order[j - 1]].order > layers[v].order; --j) order[j] = order[j - 1];
            order[j] = v;
        }
    }

private:
    GameObject* mShown = nullptr; // walked as if shown, though it is inactive

    // Takes a layer left from an earlier walk if there is one; clearing its items keeps their
    // memory. Callers hold the index and not a reference, because growing `layers` can move them.
    int NewLayer(int sortingOrder) {
        if (used == static_cast<int>(layers.size())) layers.emplace_back();
        layers[used].order = sortingOrder;
        layers[used].items.clear();
        return used++;
    }

    // Narrows a to its overlap with b. Without an overlap a becomes empty and the result is false,
    // on which Visit drops the subtree.
    static bool Intersect(SDL_Rect& a, const SDL_Rect& b) {
        SDL_Rect r;
        if (!SDL_IntersectRect(&a, &b, &r)) {
            a = {0, 0, 0, 0};
            return false;
        }
        a = r;
        return true;
    }

    // Adds the graphics of g and then its children in order, so within a layer later items lie on
    // top. st is a copy: what a group, canvas or mask changes in it reaches the subtree but not
    // the siblings. An object that is skipped takes its whole subtree with it.
    void Visit(GameObject* g, const Affine2D& parentToPixel, const Rect& parentRect, State st) {
        if (!g || (!g->activeSelf() && g != mShown) || g->isDestroyed()) return;
        const RectTransform& rt = g->rectTransform();
        // The same layout as RectTransform, computed from the parent's rectangle passed down.
        const Vector2 size{(rt.anchorMax.x - rt.anchorMin.x) * parentRect.width + rt.sizeDelta.x,
                           (rt.anchorMax.y - rt.anchorMin.y) * parentRect.height + rt.sizeDelta.y};
        // In the object's own space the pivot is the origin, so scale and rotation work about it.
        // A size of 200 x 100 with a pivot of (0.5, 0.5) starts at (-100, -50).
        const Rect rect{-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
        const Vector2 amin{parentRect.x + rt.anchorMin.x * parentRect.width,
                           parentRect.y + rt.anchorMin.y * parentRect.height};
        const Vector2 amax{parentRect.x + rt.anchorMax.x * parentRect.width,
                           parentRect.y + rt.anchorMax.y * parentRect.height};
        // The pivot picks a point between the anchors and anchoredPosition shifts it. In a parent
        // from x -640 to 640, anchors 0 and 1 with pivot 0.5 give 0 plus the shift.
        const Vector2 pos =
            Vector2{amin.x + (amax.x - amin.x) * rt.pivot.x, amin.y + (amax.y - amin.y) * rt.pivot.y} +
            rt.anchoredPosition;
        Affine2D local;
        if (rt.localEulerAngles.z == 0) {
            local = {rt.localScale.x, 0, 0, rt.localScale.y, pos.x, pos.y};
        } else {
            const float rad = rt.localEulerAngles.z * math::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
            // Scale applies first, then the rotation, then the move to pos.
            local = {cs * rt.localScale.x,
                     sn * rt.localScale.x,
                     -sn * rt.localScale.y,
                     cs * rt.localScale.y,
                     pos.x,
                     pos.y};
        }
        const Affine2D toPixel = parentToPixel * local;

        const auto& comps = g->components();
        bool mask = false, graphics = false;
        // State is gathered from all components before an item is made, so a group or canvas also
        // affects graphics listed before it on the same object.
        for (const auto& c : comps) {
            if (c->isDestroyed() || !c->enabled()) continue;
            const Kind kind = KindOf(c.get());
            if (kind == Kind::Group) {
                auto* cg = static_cast<CanvasGroup*>(c.get());
                // Starts afresh from full alpha: with 0.5 above and 0.8 here the subtree gets 0.8
                // instead of 0.4.
                if (cg->ignoreParentGroups) st.alpha = 1, st.blocks = true;
                st.alpha *= cg->alpha;
                st.blocks = st.blocks && cg->blocksRaycasts;
            } else if (kind == Kind::Canvas) {
                auto* cv = static_cast<Canvas*>(c.get());
                // Without the override a canvas changes nothing and its graphics stay in the
                // surrounding layer. Alpha and raycast blocking carry over into a new layer.
                if (cv->overrideSorting) {
                    // A canvas of its own: drawn in its own layer and not clipped by masks outside it.
                    st.layer = NewLayer(cv->sortingOrder);
                    st.clipped = false;
                }
            } else if (kind == Kind::Graphic) {
                graphics = true;
            } else if (kind == Kind::Mask) {
                mask = true;
            }
        }
        for (const auto& c : comps) {
            if (!graphics) break;
            if (c->isDestroyed() || !c->enabled()) continue;
            if (KindOf(c.get()) == Kind::Graphic) {
                Item it;
                it.graphic = static_cast<Graphic*>(c.get());
                it.toPixel = toPixel;
                it.rect = rect;
                it.alpha = st.alpha;
                it.blocksRaycasts = st.blocks;
                it.clipped = st.clipped;
                it.clip = st.clip;
                layers[st.layer].items.push_back(it);
            }
        }
        // Applied after the object's own graphics were added, so the mask clips only what lies
        // below it in the tree.
        if (mask) {
            // A turned rectangle can have its extremes at any corner, so all four are mapped. The
            // clip is the upright box around them.
            Vector2 p[4] = {toPixel.Apply({rect.x, rect.y}), toPixel.Apply({rect.x + rect.width, rect.y}),
                            toPixel.Apply({rect.x, rect.y + rect.height}),
                            toPixel.Apply({rect.x + rect.width, rect.y + rect.height})};
            float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
            for (const Vector2& q : p)
                x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y),
                y1 = std::max(y1, q.y);
            SDL_Rect r{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                       static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0))};
            if (st.clipped) {
                if (!Intersect(st.clip, r)) return; // nothing below can show or be hit
            } else {
                st.clip = r;
                st.clipped = true;
            }
            // Catches an outermost mask without area, which never went through Intersect.
            if (st.clip.w <= 0 || st.clip.h <= 0) return;
        }
        for (int i = 0; i < g->childCount(); ++i)
            Visit(g->GetChild(i), toPixel, rect, st);
    }
};

// Judges the rectangle only; whether the pixels are opaque is asked of the graphic by DrawTo.
bool UIRenderer::CoversScreen(const Item& it, int w, int h) {
    // Unclipped, unfaded and unturned, with its rectangle reaching every edge of the screen.
    if (it.clipped || it.alpha < 1 || it.toPixel.b != 0 || it.toPixel.c != 0) return false;
    const Vector2 p0 = it.toPixel.Apply({it.rect.x, it.rect.y});
    const Vector2 p1 = it.toPixel.Apply({it.rect.x + it.rect.width, it.rect.y + it.rect.height});
    // With no turn, two opposite corners give the whole box; min and max order them, since y is
    // flipped.
    return std::min(p0.x, p1.x) <= 0 && std::max(p0.x, p1.x) >= static_cast<float>(w) &&
           std::min(p0.y, p1.y) <= 0 && std::max(p0.y, p1.y) >= static_cast<float>(h);
}

void UIRenderer::Draw(SDL_Renderer* renderer) {
    UISpace::Refresh();
    // The viewport: the game's area of a letterboxed window, or the whole off-screen target.
    SDL_Rect vp{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer, &vp);
    DrawTo(renderer, vp.w, vp.h);
}

void UIRenderer::DrawTo(SDL_Renderer* renderer, int w, int h) {
    if (!renderer || w <= 0 || h <= 0) return;
    if (w != UISpace::screenWidth() || h != UISpace::screenHeight()) UISpace::SetScreenSize(w, h);
    SpriteDrawCache::BeginFrame();
    Text::BeginFrame();
    // Static to keep its vectors between frames. Items of an earlier walk may point at graphics
    // since destroyed, so Run must come before any use.
    static Walker walker;
    walker.Run(w, h);
    DrawContext ctx;
    ctx.renderer = renderer;
    ctx.screenW = w;
    ctx.screenH = h;
    ctx.target = PixelTarget::Begin(renderer);
    auto place = [&ctx](const Item& it) {
        ctx.toPixel = it.toPixel;
        ctx.rect = it.rect;
        ctx.alpha = it.alpha;
        ctx.clipped = it.clipped;
        ctx.clip = it.clip;
    };
    // Nothing under the top-most opaque graphic that fills the screen can show: drawing starts there.
    size_t firstLayer = 0, firstItem = 0;
    bool found = false;
    // Searches from the top down and stops at the first hit. DrawsOpaque is asked after place,
    // since it is given ctx. Without a hit both start indices stay 0 and everything is drawn.
    for (size_t l = walker.order.size(); l-- > 0 && !found;) {
        const auto& items = walker.layers[walker.order[l]].items;
        for (size_t i = items.size(); i-- > 0 && !found;) {
            if (!CoversScreen(items[i], w, h)) continue;
            place(items[i]);
            if ((found = items[i].graphic->DrawsOpaque(ctx))) firstLayer = l, firstItem = i;
        }
    }
    // Hidden items get DrawCovered in place of Draw. With the hit at item 3 of the second layer,
    // that means the whole first layer and items 0 to 2 of the second.
    for (size_t l = 0; l <= firstLayer && found; ++l) {
        const auto& items = walker.layers[walker.order[l]].items;
        for (size_t i = 0; i < (l == firstLayer ? firstItem : items.size()); ++i) {
            place(items[i]);
            items[i].graphic->DrawCovered(ctx);
        }
    }
    // Takes the renderer to arrive without a clip rectangle; the end of this method leaves it that
    // way.
    bool clipSet = false;
    SDL_Rect current{0, 0, 0, 0};
    int count = 0;
    for (size_t l = firstLayer; l < walker.order.size(); ++l) {
        const auto& items = walker.layers[walker.order[l]].items;
        for (size_t i = l == firstLayer ? firstItem : 0; i < items.size(); ++i) {
            const Item& it = items[i];
            // SDL keeps a clip until it is set again, so it is touched only on a change. The
            // rectangle of an unclipped item is ignored.
            if (it.clipped != clipSet || (it.clipped && !SDL_RectEquals(&it.clip, &current))) {
                SDL_RenderSetClipRect(renderer, it.clipped ? &it.clip : nullptr);
                clipSet = it.clipped;
                current = it.clip;
            }
            place(it);
            it.graphic->Draw(ctx);
            ++count;
        }
    }
    // Comes after the drawing, so that what is on screen is served first. It overwrites the item
    // fields of ctx.
    RunPrepares(ctx);
    if (ctx.target) ctx.target->Finish();
    sLastDirectCount = ctx.target ? ctx.target->copies() : 0;
    if (clipSet) SDL_RenderSetClipRect(renderer, nullptr);
    sLastDrawCount = count;
}

namespace {
// Weak references, because a queued root may be destroyed before its turn.
std::vector<WeakRef<GameObject>>& Prepares() {
    static std::vector<WeakRef<GameObject>> sPrepares;
    return sPrepares;
}
} // namespace

// Null is ignored. A root queued twice is kept twice.
void UIRenderer::PrepareAhead(GameObject* root) {
    if (root) Prepares().emplace_back(root);
}

// Also counts roots destroyed or shown meanwhile, until RunPrepares gets to them and drops them.
size_t UIRenderer::preparing() {
    return Prepares().size();
}

// Walks each queued root as if shown and lets its graphics prepare. A root leaves the queue once
// all of them report done in the same pass.
void UIRenderer::RunPrepares(DrawContext& ctx) {
    auto& prepares = Prepares();
    if (prepares.empty()) return;
    static Walker walker;
    // In the order they were made, so the views a session opens first are ready first; one that
    // was shown meanwhile prepares itself by drawing.
    size_t kept = 0;
    // Compacts the queue in place: kept never passes p, so only entries already dealt with are
    // overwritten, and their order holds.
    for (size_t p = 0; p < prepares.size(); ++p) {
        if (!Text::canPrepare() && !SpriteDrawCache::canBakeAhead()) { // nothing more can be made this frame
            prepares[kept++] = prepares[p];
            continue;
        }
        GameObject* root = prepares[p].get();
        if (!root || root->isDestroyed() || root->activeInHierarchy()) continue;
        walker.Run(ctx.screenW, ctx.screenH, root);
        bool done = true;
        for (int l : walker.order)
            for (const Item& it : walker.layers[l].items) {
                ctx.toPixel = it.toPixel;
                ctx.rect = it.rect;
                ctx.alpha = it.alpha;
                ctx.clipped = it.clipped;
                ctx.clip = it.clip;
                // Prepare stands before `done` so that it runs for every graphic, even after one
                // was not ready.
                done = it.graphic->Prepare(ctx) && done;
            }
        if (!done) prepares[kept++] = prepares[p];
    }
    prepares.resize(kept);
}

// Fills out with the graphics under the point, topmost first, from a fresh walk of the scenes. The
// point has y up from the bottom: at height 1080, y 80 is pixel row 1000.
void UIRenderer::RaycastAll(Vector2 screen, std::vector<Graphic*>& out) {
    out.clear();
    UISpace::Refresh();
    static Walker walker;
    const int w = UISpace::screenWidth(), h = UISpace::screenHeight();
    walker.Run(w, h);
    // Pixel coordinates as drawn: y down from the top.
    const Vector2 p{screen.x, static_cast<float>(h) - screen.y};
    for (auto li = walker.order.rbegin(); li != walker.order.rend(); ++li) {
        const auto& items = walker.layers[*li].items;
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            // Such a graphic is passed over and does not stop those beneath it from being hit.
            if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
            // The right and bottom edges are outside: a clip at x 100, 50 wide, takes 100 up to
            // but not including 150.
            if (it->clipped && !(p.x >= it->clip.x && p.y >= it->clip.y && p.x < it->clip.x + it->clip.w &&
                                 p.y < it->clip.y + it->clip.h))
                continue;
            // Taking the point back into the graphic's own space tests turned and scaled graphics
            // against their true shape.
            const Vector2 local = it->toPixel.Inverse().Apply(p);
            if (it->rect.Contains(local)) out.push_back(it->graphic);
        }
    }
}

// The topmost hit, or null when there is none.
Graphic* UIRenderer::Raycast(Vector2 screen) {
    static std::vector<Graphic*> hits;
    RaycastAll(screen, hits);
    return hits.empty() ? nullptr : hits.front();
}

} // namespace tavrine
