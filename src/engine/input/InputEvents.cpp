/*
 * Converts SDL events to input steps and input steps back to SDL events, with positions in UI
 * units. On the way in, FromSDL turns mouse or finger coordinates into screen and then UI
 * positions and rounds them; on the way out, ToSDL rounds again and runs the conversions
 * backwards. Window and app events travel as short names, which FromSDL and ToSDL must spell
 * alike. IsInput covers more events than FromSDL gives steps for, so an event can count as input
 * and still yield no step.
 */
#include "engine/input/InputEvents.h"

#include "engine/input/EventSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Display.h"
#include "engine/render/UISpace.h"

#include <cmath>
#include <cstring>

namespace tavrine {

namespace {

using Kind = InputStep::Kind;

Vector2 MouseToUI(int x, int y) {
    return InputEvents::Quantize(UISpace::ScreenToUI(EventSystem::MouseToScreen(x, y)));
}

Vector2 FingerToUI(float x, float y) {
    return InputEvents::Quantize(UISpace::ScreenToUI(EventSystem::FingerToScreen(x, y)));
}

InputStep Pointer(Kind kind, int64_t id, Vector2 ui) {
    InputStep s;
    s.kind = kind;
    s.pointer = id;
    s.points = {ui};
    return s;
}

// Gives nullptr for window events that have no step, such as moves and resizes. IsInput and
// FromSDL both rest on that: the first answers false for them, the second gets no step from
// Window.
const char* WindowEventName(uint8_t event) {
    switch (event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return "focus-lost";
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return "focus-gained";
    case SDL_WINDOWEVENT_MINIMIZED:
        return "minimized";
    case SDL_WINDOWEVENT_RESTORED:
        return "restored";
    default:
        return nullptr;
    }
}

// Takes the null that WindowEventName may return, so FromSDL can chain the two calls without a
// check of its own.
std::optional<InputStep> Window(const char* name) {
    if (!name) return std::nullopt;
    InputStep s;
    s.kind = Kind::Window;
    s.name = name;
    return s;
}

} // namespace

// Rounds in hundredths: 12.346 becomes 1234.6, then 1235, then 12.35. Rounding that result again
// leaves it at 12.35.
Vector2 InputEvents::Quantize(Vector2 ui) {
    return {std::round(ui.x * 100.0f) / 100.0f, std::round(ui.y * 100.0f) / 100.0f};
}

// Mouse wheel, key release and text editing events are listed although FromSDL drops them, and
// mouse buttons other than the left one pass as well.
bool InputEvents::IsInput(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        return true;
    case SDL_WINDOWEVENT:
        return WindowEventName(e.window.event) != nullptr;
    default:
        return false;
    }
}

std::optional<InputStep> InputEvents::FromSDL(const SDL_Event& e) {
    const int64_t mouse = PointerEventData::kMouseId;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL can send made-up mouse events for a touch, marked SDL_TOUCH_MOUSEID. The same touch
        // also arrives as finger events, so taking both would record one press twice.
        if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        return Pointer(e.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, mouse,
                       MouseToUI(e.button.x, e.button.y));
    case SDL_MOUSEMOTION:
        // The pointer system only follows a mouse whose button is down.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !EventSystem::IsPointerDown(mouse)) return std::nullopt;
        return Pointer(Kind::Move, mouse, MouseToUI(e.motion.x, e.motion.y));
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        Kind kind = e.type == SDL_FINGERDOWN ? Kind::Down : e.type == SDL_FINGERUP ? Kind::Up : Kind::Move;
        // The finger id is kept as a signed number and cast back in ToSDL, so it survives the
        // round trip unchanged.
        return Pointer(kind, static_cast<int64_t>(e.tfinger.fingerId), FingerToUI(e.tfinger.x, e.tfinger.y));
    }
    case SDL_KEYDOWN: {
        InputStep s;
        s.kind = Kind::Key;
        s.key = e.key.keysym.sym;
        s.repeat = e.key.repeat != 0;
        // SDLK_UNKNOWN has no name that ReadArguments would take back, so such a key is left out
        // rather than written as a line that cannot be parsed.
        if (s.key == SDLK_UNKNOWN) return std::nullopt;
        return s;
    }
    case SDL_TEXTINPUT: {
        InputStep s;
        s.kind = Kind::Text;
        s.name = e.text.text;
        return s;
    }
    case SDL_WINDOWEVENT:
        return Window(WindowEventName(e.window.event));
    case SDL_APP_WILLENTERBACKGROUND:
        return Window("background");
    case SDL_APP_DIDENTERFOREGROUND:
        return Window("foreground");
    default:
        return std::nullopt;
    }
}

bool InputEvents::ToSDL(const InputStep& s, SDL_Event& out) {
    // Fields not set below stay zero. The Text case also relies on this for its closing zero byte.
    std::memset(&out, 0, sizeof out);
    const uint32_t now = SDL_GetTicks();
    switch (s.kind) {
    case Kind::Down:
    case Kind::Move:
    case Kind::Up: {
        if (s.points.empty()) return false;
        // Only the first point is used; InputPlayer sends a gesture with more points one position
        // at a time.
        Vector2 screen = UISpace::UIToScreen(Quantize(s.points[0]));
        if (s.pointer == PointerEventData::kMouseId) {
            int x = 0, y = 0;
            EventSystem::ScreenToMouse(screen, x, y);
            if (s.kind == Kind::Move) {
                out.type = SDL_MOUSEMOTION;
                out.motion.timestamp = now;
                // A motion event carries the buttons held, and FromSDL takes mouse moves only
                // while the mouse pointer is down, so the left button is marked as held.
                out.motion.state = SDL_BUTTON_LMASK;
                out.motion.x = x;
                out.motion.y = y;
            } else {
                out.type = s.kind == Kind::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                out.button.timestamp = now;
                out.button.button = SDL_BUTTON_LEFT;
                out.button.state = s.kind == Kind::Down ? SDL_PRESSED : SDL_RELEASED;
                out.button.clicks = 1;
                out.button.x = x;
                out.button.y = y;
            }
        } else {
            out.type = s.kind == Kind::Down ? SDL_FINGERDOWN
                       : s.kind == Kind::Up ? SDL_FINGERUP
                                            : SDL_FINGERMOTION;
            out.tfinger.timestamp = now;
            out.tfinger.fingerId = static_cast<SDL_FingerID>(s.pointer);
            EventSystem::ScreenToFinger(screen, out.tfinger.x, out.tfinger.y);
            out.tfinger.pressure = s.kind == Kind::Up ? 0 : 1;
        }
        return true;
    }
    case Kind::Key:
        out.type = SDL_KEYDOWN;
        out.key.timestamp = now;
        out.key.state = SDL_PRESSED;
        out.key.repeat = s.repeat ? 1 : 0;
        out.key.keysym.sym = s.key;
        out.key.keysym.scancode = SDL_GetScancodeFromKey(s.key);
        return true;
    case Kind::Text:
        out.type = SDL_TEXTINPUT;
        out.text.timestamp = now;
        // strncpy stops one byte short of the buffer, and the last byte keeps the zero set by
        // memset. InputPlayer::EmitText splits longer text beforehand so that none is cut off
        // here.
        std::strncpy(out.text.text, s.name.c_str(), sizeof out.text.text - 1);
        return true;
    case Kind::Window:
        if (s.name == "background" || s.name == "foreground") {
            out.type = s.name == "background" ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
            return true;
        }
        out.type = SDL_WINDOWEVENT;
        out.window.timestamp = now;
        if (SDL_Window* w = Display::window()) out.window.windowID = SDL_GetWindowID(w);
        if (s.name == "focus-lost")
            out.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        else if (s.name == "focus-gained")
            out.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        else if (s.name == "minimized")
            out.window.event = SDL_WINDOWEVENT_MINIMIZED;
        else if (s.name == "restored")
            out.window.event = SDL_WINDOWEVENT_RESTORED;
        else
            return false;
        return true;
    default:
        return false;
    }
}

} // namespace tavrine
