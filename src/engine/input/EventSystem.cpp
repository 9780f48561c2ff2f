/*
 * Converts SDL input to the game's bottom-left coordinates and turns it into handler calls on
 * scene objects. HandleEvent feeds PointerDown, PointerMove and PointerUp, which other code can
 * also call directly. A press creates an entry in a shared map and fixes which objects receive the
 * press and the drag; moves update that entry, and a release or CancelAll removes it before
 * calling handlers. Because a handler can change the map or the scene, the steps look entries up
 * again and refresh object pointers between calls. Keyboard events go to one separately stored
 * selected object.
 */
#include "engine/input/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/input/EventHandlers.h"
#include "engine/platform/Platform.h"
#include "engine/render/Display.h"
#include "engine/render/Graphic.h"
#include "engine/render/UIRenderer.h"
#include "engine/render/UISpace.h"

#include <cmath>
#include <map>

namespace tavrine {

namespace {

// The weak references are the real record of the targets; the raw pointers in data are only copies
// that Fill renews before handlers see them.
struct Pointer {
    PointerEventData data;
    WeakRef<GameObject> press, drag;
};

std::map<int64_t, Pointer>& Pointers() {
    static std::map<int64_t, Pointer> sPointers;
    return sPointers;
}

WeakRef<GameObject>& Selected() {
    static WeakRef<GameObject> sSelected;
    return sSelected;
}

// The first live component implementing H on `g` itself.
template <class H> H* On(GameObject* g) {
    if (!g || g->isDestroyed() || !g->activeInHierarchy()) return nullptr;
    for (const auto& c : g->components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c.get())) return h;
    return nullptr;
}

// Calls `call(handler)` for every live component implementing H on `g`, in component order, so a
// Button and a ButtonPro on one object both hear the press. A handler may change the object: the
// walk goes by index and re-checks each component.
template <class H, class F> void Each(GameObject* g, F&& call) {
    for (size_t i = 0; g && i < g->components().size(); ++i) {
        if (g->isDestroyed() || !g->activeInHierarchy()) return;
        Component* c = g->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) call(h);
    }
}

// The first object from `g` upwards with a live H; its handler comes back in `out`.
template <class H> GameObject* Up(GameObject* g, H** out = nullptr) {
    for (; g; g = g->parent())
        if (H* h = On<H>(g)) {
            if (out) *out = h;
            return g;
        }
    return nullptr;
}

// Pixels per window point: mouse events come in window points, drawing in drawable pixels.
Vector2 PointScale() {
    SDL_Window* w = Display::window();
    // Without a window, points and pixels count as equal. With one 800 points wide and an 1600
    // pixel output, x scales by 2.
    if (!w) return {1, 1};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    if (ww <= 0 || wh <= 0) return {1, 1};
    return {static_cast<float>(Display::outputWidth()) / ww,
            static_cast<float>(Display::outputHeight()) / wh};
}

// Window pixels (from the top-left) to the game's area (from its bottom-left): a letterboxed
// window has bars beside the game.
Vector2 FromPixels(float x, float y) {
    // With the game area starting at x 100 and a screen height of 720, pixel (150, 20) becomes
    // (50, 700).
    const SDL_Rect vp = Display::window() ? Display::viewport() : SDL_Rect{0, 0, 0, 0};
    return {x - static_cast<float>(vp.x),
            static_cast<float>(UISpace::screenHeight()) - (y - static_cast<float>(vp.y))};
}

Vector2 FromMouse(int x, int y) {
    Vector2 s = PointScale();
    return FromPixels(x * s.x, y * s.y);
}

Vector2 FromFinger(float x, float y) {
    // Finger positions run from 0 to 1 from the top-left. Without a window they scale by the UI
    // size alone: y 0.25 at height 800 gives 600.
    if (!Display::window()) return {x * UISpace::screenWidth(), (1 - y) * UISpace::screenHeight()};
    return FromPixels(x * static_cast<float>(Display::outputWidth()),
                      y * static_cast<float>(Display::outputHeight()));
}

// The game's area (from its bottom-left) to window pixels (from the top-left).
Vector2 ToPixels(Vector2 screen) {
    // Exact reverse of FromPixels: (50, 700) with the same bars and height goes back to (150, 20).
    // Change the two together.
    const SDL_Rect vp = Display::window() ? Display::viewport() : SDL_Rect{0, 0, 0, 0};
    return {screen.x + static_cast<float>(vp.x),
            static_cast<float>(UISpace::screenHeight()) - screen.y + static_cast<float>(vp.y)};
}

float Threshold() {
    // The threshold is held in window points, so the default 10 becomes 20 pixels at a scale of 2.
    // The horizontal scale serves both directions.
    return EventSystem::dragThreshold() * PointScale().x;
}

void Fill(Pointer& p) {
    // An object destroyed since the last call reads as null here instead of leaving a dangling
    // pointer in data.
    p.data.pointerPress = p.press.get();
    p.data.pointerDrag = p.drag.get();
}

} // namespace

Vector2 EventSystem::MouseToScreen(int x, int y) {
    return FromMouse(x, y);
}

Vector2 EventSystem::FingerToScreen(float x, float y) {
    return FromFinger(x, y);
}

void EventSystem::ScreenToMouse(Vector2 screen, int& x, int& y) {
    Vector2 s = PointScale(), px = ToPixels(screen);
    x = static_cast<int>(std::lround(px.x / s.x));
    y = static_cast<int>(std::lround(px.y / s.y));
}

void EventSystem::ScreenToFinger(Vector2 screen, float& x, float& y) {
    if (!Display::window()) {
        x = screen.x / static_cast<float>(UISpace::screenWidth());
        y = 1 - screen.y / static_cast<float>(UISpace::screenHeight());
        return;
    }
    Vector2 px = ToPixels(screen);
    x = px.x / static_cast<float>(Display::outputWidth());
    y = px.y / static_cast<float>(Display::outputHeight());
}

void EventSystem::Install() {
    static bool sInstalled = false;
    // A second listener would deliver each event twice.
    if (sInstalled) return;
    sInstalled = true;
    Platform::AddEventListener([](const SDL_Event& e) { HandleEvent(e); });
}

GameObject* EventSystem::RaycastObject(Vector2 screen) {
    Graphic* g = UIRenderer::Raycast(screen);
    return g ? g->gameObject() : nullptr;
}

GameObject* EventSystem::selected() {
    return Selected().get();
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* old = Selected().get();
    if (old == object) return;
    // Stored before OnDeselect runs, so a handler that asks for the selection sees the new one,
    // and selecting that same object again returns early instead of recursing.
    Selected() = WeakRef<GameObject>(object);
    if (auto* h = On<ITextInputHandler>(old)) h->OnDeselect();
}

bool EventSystem::IsPointerDown(int64_t id) {
    // Already false inside the release handlers, since PointerUp erases the entry before calling
    // them.
    return Pointers().count(id) > 0;
}
int EventSystem::activePointerCount() {
    return static_cast<int>(Pointers().size());
}

const PointerEventData* EventSystem::pointer(int64_t id) {
    auto it = Pointers().find(id);
    // The address stays good while other pointers come and go, but ends with this pointer's own
    // release.
    return it == Pointers().end() ? nullptr : &it->second.data;
}

void EventSystem::PointerDown(int64_t id, Vector2 screen) {
    UISpace::Refresh();
    if (IsPointerDown(id)) PointerUp(id, screen); // a lost release: finish the old press first
    Pointer& p = Pointers()[id];
    p.data = PointerEventData{};
    p.data.pointerId = id;
    p.data.position = p.data.pressPosition = screen;
    p.data.eligibleForClick = true;
    GameObject* hit = RaycastObject(screen);
    p.data.pointerCurrentRaycast = hit;

    // A press elsewhere ends text editing.
    if (GameObject* sel = Selected().get(); sel && !(hit && (hit == sel || hit->IsChildOf(sel))))
        SetSelected(nullptr);

    GameObject* downObject = Up<IPointerDownHandler>(hit);
    // A press handler takes priority over a click handler, even one further up. If the press lands
    // on a child that handles only presses, its clickable parent gets no click, because PointerUp
    // compares the clicked object with this one.
    GameObject* pressed = downObject ? downObject : Up<IPointerClickHandler>(hit);
    p.press = WeakRef<GameObject>(pressed);
    // Chosen once, at the press: the drag stays with this object wherever the pointer goes, and it
    // may differ from the pressed one.
    p.drag = WeakRef<GameObject>(Up<IDragHandler>(hit));
    Fill(p);
    // Handlers may press, release or destroy things: look the pointer up again after each call.
    PointerEventData data = p.data;
    // Handlers share one copy, so a change made by one is seen by the next on the same object but
    // is not stored in the map.
    Each<IPointerDownHandler>(downObject, [&](IPointerDownHandler* h) { h->OnPointerDown(data); });
}

void EventSystem::PointerMove(int64_t id, Vector2 screen) {
    auto it = Pointers().find(id);
    if (it == Pointers().end()) return;
    Pointer& p = it->second;
    // Must come before position is overwritten, or the delta would be zero.
    p.data.delta = screen - p.data.position;
    p.data.position = screen;
    GameObject* drag = p.drag.get();
    // With nothing to drag, the press stays eligible for a click however far the pointer wanders,
    // provided it is released on the same handler.
    if (!drag) return;
    if (!p.data.dragging) {
        // Measured from the press, not the last move, so slow movement adds up. From (100, 100) to
        // (106, 108) is a distance of 10, which starts a drag at a threshold of 10.
        if ((screen - p.data.pressPosition).magnitude() < Threshold()) return;
        p.data.dragging = true;
        p.data.eligibleForClick = false;
        // The press was a drag after all: the pressed object, if another, is released now.
        if (GameObject* press = p.press.get(); press && press != drag) {
            Fill(p);
            PointerEventData data = p.data;
            Each<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(data); });
            it = Pointers().find(id);
            if (it == Pointers().end()) return;
            // Cleared so that PointerUp does not release the same object a second time. When one
            // object takes both press and drag, it keeps the press until the real release.
            it->second.press = {};
        }
        Pointer& q = it->second;
        Fill(q);
        PointerEventData data = q.data;
        Each<IBeginDragHandler>(q.drag.get(), [&](IBeginDragHandler* h) { h->OnBeginDrag(data); });
        it = Pointers().find(id);
        if (it == Pointers().end()) return;
    }
    // The move that begins a drag falls through to here, so OnBeginDrag is followed by a first
    // OnDrag in the same call.
    Pointer& q = it->second;
    Fill(q);
    PointerEventData data = q.data;
    Each<IDragHandler>(q.drag.get(), [&](IDragHandler* h) { h->OnDrag(data); });
}

void EventSystem::PointerUp(int64_t id, Vector2 screen) {
    auto it = Pointers().find(id);
    if (it == Pointers().end()) return;
    // Take the pointer out first: a handler that presses again starts a fresh one.
    Pointer p = std::move(it->second);
    Pointers().erase(it);
    p.data.delta = screen - p.data.position;
    p.data.position = screen;
    GameObject* hit = RaycastObject(screen);
    p.data.pointerCurrentRaycast = hit;
    Fill(p);
    Each<IPointerUpHandler>(p.press.get(), [&](IPointerUpHandler* h) { h->OnPointerUp(p.data); });
    // Searched after the release handlers ran, so an object they disabled is passed over. The
    // handlers also receive p.data itself, so one that clears eligibleForClick stops the click.
    GameObject* clicked = Up<IPointerClickHandler>(hit);
    Fill(p);
    if (clicked && p.data.eligibleForClick && clicked == p.press.get())
        Each<IPointerClickHandler>(clicked, [&](IPointerClickHandler* h) { h->OnPointerClick(p.data); });
    if (p.data.dragging) {
        // Cast again because the handlers above may have changed what lies under the pointer. The
        // drop comes before the end of the drag, while pointerDrag still names the dragged object.
        GameObject* dropObject = Up<IDropHandler>(RaycastObject(screen));
        Fill(p);
        Each<IDropHandler>(dropObject, [&](IDropHandler* h) { h->OnDrop(p.data); });
        Fill(p);
        Each<IEndDragHandler>(p.drag.get(), [&](IEndDragHandler* h) { h->OnEndDrag(p.data); });
    }
}

void EventSystem::CancelAll() {
    // Emptying the shared map first means a press started by one of these handlers gets a new
    // entry that this loop does not cancel.
    auto pointers = std::move(Pointers());
    Pointers().clear();
    for (auto& entry : pointers) {
        auto& p = entry.second; // a named reference: the handlers below capture it
        // Handlers can read this as a release that leads to no click. Position and delta keep
        // their last values, since there is no new point.
        p.data.eligibleForClick = false;
        Fill(p);
        Each<IPointerUpHandler>(p.press.get(), [&](IPointerUpHandler* h) { h->OnPointerUp(p.data); });
        Fill(p);
        if (p.data.dragging)
            Each<IEndDragHandler>(p.drag.get(), [&](IEndDragHandler* h) { h->OnEndDrag(p.data); });
    }
}

void EventSystem::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL can also report touches as mouse events under this id; the finger cases handle
        // those, so accepting them here would press twice.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
            // Needed in addition to the refresh in PointerDown, because FromMouse is evaluated
            // before that call and already reads the screen height.
            UISpace::Refresh();
            PointerDown(PointerEventData::kMouseId, FromMouse(e.button.x, e.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            PointerMove(PointerEventData::kMouseId, FromMouse(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        // A release whose press was never recorded, or was cancelled, ends harmlessly in
        // PointerUp's lookup.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            PointerUp(PointerEventData::kMouseId, FromMouse(e.button.x, e.button.y));
        break;
    case SDL_FINGERDOWN:
        UISpace::Refresh();
        PointerDown(static_cast<int64_t>(e.tfinger.fingerId), FromFinger(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        PointerMove(static_cast<int64_t>(e.tfinger.fingerId), FromFinger(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        PointerUp(static_cast<int64_t>(e.tfinger.fingerId), FromFinger(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_TEXTINPUT:
        // Text goes to the selected object alone, without searching its parents, and is dropped
        // while that object is inactive or destroyed.
        if (auto* h = On<ITextInputHandler>(Selected().get())) h->OnTextInput(e.text.text);
        break;
    case SDL_KEYDOWN:
        if (auto* h = On<ITextInputHandler>(Selected().get())) h->OnKeyDown(e.key.keysym.sym);
        break;
    case SDL_WINDOWEVENT:
        // A new size changes what the conversions read. On focus loss the releases may go
        // elsewhere, so open presses are ended at once.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
            UISpace::Refresh();
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            CancelAll();
        break;
    default:
        break;
    }
}

} // namespace tavrine
