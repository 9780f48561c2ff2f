/*
 * Plays a script by working through its steps frame by frame and turning them into SDL events.
 * Each Supply call runs as many steps as finish within the frame: Control moves the position for
 * repeats and conditions, Run plays the rest and says whether the step is done. A step that needs
 * more frames keeps its progress in mPhase, mStartFrame and mStartClock, which Supply prepares for
 * the next step. Emit and EmitText build their events through InputEvents::ToSDL, so gestures and
 * single pointer steps take the same form. Fail ends the run by moving mIndex past the last step.
 */
#include "engine/input/InputPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputEvents.h"
#include "engine/platform/Platform.h"
#include "engine/render/Display.h"
#include "engine/render/Text.h"
#include "engine/render/UISpace.h"

#include <cstdio>

namespace tavrine {

namespace {

using Kind = InputStep::Kind;

// Clock sums drift by far less than this; it keeps "wait 1" from taking an extra frame.
constexpr double kClockSlack = 1e-6;
// A tap-on target must sit still this closely for a frame before it is pressed (it may be flying in).
constexpr float kSettled = 0.5f;

// Where along the path a drag is at `t` (0 to 1), by length.
Vector2 AlongPath(const std::vector<Vector2>& points, double t) {
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i)
        total += (points[i] - points[i - 1]).magnitude();
    // A path whose points all coincide has no length to divide up, and at t = 1 the exact last
    // point is wanted rather than a rounded one.
    if (total <= 0 || t >= 1) return points.back();
    // For points (0,0), (30,0), (30,10) the total is 40. At t = 0.875 left is 35; the first
    // stretch takes 30, and 5 of the second's 10 gives (30,5).
    float left = static_cast<float>(t) * total;
    for (size_t i = 1; i < points.size(); ++i) {
        float len = (points[i] - points[i - 1]).magnitude();
        if (left <= len && len > 0) return points[i - 1] + (points[i] - points[i - 1]) * (left / len);
        left -= len;
    }
    return points.back();
}

Vector2 DrawnCentre(GameObject* g) {
    Vector2 c[4];
    g->rectTransform().GetWorldCorners(c);
    return UISpace::WorldToUI((c[0] + c[1] + c[2] + c[3]) * 0.25f);
}

std::string SecondsText(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

// Whether a shown text on the object or below it contains `text`.
bool Shows(GameObject* g, const std::string& text) {
    std::vector<Text*> texts;
    g->GetComponentsInChildren<Text>(texts);
    for (Text* t : texts)
        if (t->text.find(text) != std::string::npos) return true;
    return false;
}

std::string ShownText(GameObject* g) {
    Text* t = g->GetComponentInChildren<Text>();
    return t ? t->text : std::string();
}

} // namespace

InputPlayer::InputPlayer(InputScript script, std::string source)
    : mScript(std::move(script)), mSource(std::move(source)) {}

void InputPlayer::Supply(int64_t frame, double clock, std::vector<SDL_Event>& out) {
    while (mIndex < mScript.steps.size()) {
        const InputStep& step = mScript.steps[mIndex];
        // A negative frame means the step has no "at" and is due at once. A step whose frame has
        // already passed runs now, late rather than not at all.
        if (step.frame >= 0 && frame < step.frame) return;
        if (IsControl(step.kind)) {
            // Control has already moved mIndex. When it returns false the frame is over, and the
            // next Supply goes on from the new position.
            if (!Control(step)) return;
            continue;
        }
        // Taken on the first frame the step runs, after any wait for its "at" frame, so waits and
        // gestures count from their real start.
        if (!mStarted) {
            mStarted = true;
            mStartFrame = frame;
            mStartClock = clock;
        }
        // After Fail, Run must return false: mIndex is already at the end and must not be raised
        // again.
        if (!Run(step, frame, clock, out)) return;
        ++mIndex;
        mPhase = 0;
        mStarted = false;
        mLastCentre.reset();
    }
    if (!mAnnounced && !mFailed) {
        mAnnounced = true;
        Log::Info("Input script " + mSource + " played to its end at frame " + std::to_string(frame));
    }
}

bool InputPlayer::IsControl(Kind kind) {
    return kind == Kind::Repeat || kind == Kind::End || kind == Kind::IfOpen || kind == Kind::IfClosed;
}

size_t InputPlayer::After(size_t index) const {
    const InputStep& s = mScript.steps[index];
    return s.kind == Kind::Repeat ? s.partner + 1 : index + 1;
}

bool InputPlayer::Control(const InputStep& step) {
    switch (step.kind) {
    case Kind::IfOpen:
    case Kind::IfClosed:
        // When the condition fails the next step is skipped, together with its whole block if it
        // is a repeat. With if-open at 4, repeat at 5 and its end at 8, After(5) gives 9.
        if (ViewOpen(step.name) == (step.kind == Kind::IfOpen) || mIndex + 1 >= mScript.steps.size())
            ++mIndex;
        else
            mIndex = After(mIndex + 1);
        return true;
    case Kind::Repeat:
        // The condition is tested before the first round too, so a repeat whose goal is already
        // met runs no round.
        if (step.number == 0 || (!step.name.empty() && ViewOpen(step.name) == step.untilOpen)) {
            mIndex = step.partner + 1;
        } else {
            mRounds.push_back(step.number);
            ++mIndex;
        }
        return true;
    case Kind::End: {
        const InputStep& begin = mScript.steps[step.partner];
        uint64_t& left = mRounds.back();
        // For repeat 3 the count goes 2, 1, 0 at the end step, so the block runs three times.
        // Jumping to partner + 1 lands after the repeat itself, which would otherwise push a
        // second count.
        if (--left > 0 && !(!begin.name.empty() && ViewOpen(begin.name) == begin.untilOpen)) {
            mIndex = step.partner + 1;
        } else {
            mRounds.pop_back();
            ++mIndex;
        }
        // Each round takes at least a frame, so a block of instant steps cannot hold up the game.
        return false;
    }
    default:
        return true;
    }
}

void InputPlayer::Emit(Kind kind, int64_t pointer, Vector2 ui, std::vector<SDL_Event>& out) {
    InputStep s;
    s.kind = kind;
    s.pointer = pointer;
    s.points = {InputEvents::Quantize(ui)};
    SDL_Event e;
    if (InputEvents::ToSDL(s, e)) out.push_back(e);
}

void InputPlayer::EmitText(const std::string& text, std::vector<SDL_Event>& out) {
    // A text event holds 31 bytes: longer text goes in several, split between UTF-8 characters.
    InputStep s;
    s.kind = Kind::Text;
    const size_t room = sizeof(SDL_TextInputEvent::text) - 1;
    for (size_t at = 0; at < text.size();) {
        size_t n = std::min(room, text.size() - at);
        // If a two-byte character starts at byte 30, byte 31 is a continuation byte (10xxxxxx), so
        // n drops from 31 to 30 and the character opens the next event.
        while (n > 0 && at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80)
            --n;
        s.name = text.substr(at, n);
        SDL_Event e;
        if (InputEvents::ToSDL(s, e)) out.push_back(e);
        at += n;
    }
}

// Leaves both finished() and failed() true, and mFailed keeps Supply from logging that the script
// played to its end.
void InputPlayer::Fail(const InputStep& step, const std::string& problem) {
    Log::Error("Input script " + mSource + " line " + std::to_string(step.line) + " (" +
               InputScript::Format(step) + "): " + problem + "; the script stops here");
    mFailed = true;
    mIndex = mScript.steps.size();
}

bool InputPlayer::Run(const InputStep& step, int64_t frame, double clock, std::vector<SDL_Event>& out) {
    const double elapsed = clock - mStartClock;
    switch (step.kind) {
    case Kind::Seed:
    case Kind::Step:
        return true;
    case Kind::Screen: {
        const int w = Display::ready() ? Display::pixelWidth() : UISpace::screenWidth();
        const int h = Display::ready() ? Display::pixelHeight() : UISpace::screenHeight();
        if (!mScreenWarned &&
            (step.number != static_cast<uint64_t>(w) || step.number2 != static_cast<uint64_t>(h))) {
            mScreenWarned = true;
            Log::Warning("Input script " + mSource + " was recorded on a " + std::to_string(step.number) +
                         "x" + std::to_string(step.number2) + " screen; this one is " + std::to_string(w) +
                         "x" + std::to_string(h) +
                         ": positions keep their UI units, but a taller or wider UI space moves things");
        }
        return true;
    }
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
        Emit(step.kind, step.pointer, step.points[0], out);
        return true;
    case Kind::Key:
    case Kind::Window: {
        SDL_Event e;
        if (InputEvents::ToSDL(step, e)) out.push_back(e);
        return true;
    }
    case Kind::Text:
        EmitText(step.name, out);
        return true;
    case Kind::Tap:
        Emit(mPhase == 0 ? Kind::Down : Kind::Up, InputStep::kScriptFinger, step.points[0], out);
        return mPhase++ > 0;
    case Kind::Hold:
        if (mPhase++ == 0) {
            Emit(Kind::Down, InputStep::kScriptFinger, step.points[0], out);
            return false;
        }
        if (elapsed + kClockSlack < step.seconds) return false;
        Emit(Kind::Up, InputStep::kScriptFinger, step.points[0], out);
        return true;
    case Kind::Drag: {
        if (mPhase++ == 0) {
            Emit(Kind::Down, InputStep::kScriptFinger, step.points[0], out);
            return false;
        }
        // The parser refuses a drag time of 0, so the division is defined. A quarter second into a
        // 0.5 s drag, t is 0.5.
        const double t = (elapsed + kClockSlack) / step.seconds;
        Vector2 at = AlongPath(step.points, t);
        Emit(Kind::Move, InputStep::kScriptFinger, at, out);
        if (t < 1) return false;
        Emit(Kind::Up, InputStep::kScriptFinger, at, out);
        return true;
    }
    case Kind::Wait:
        return elapsed + kClockSlack >= step.seconds;
    case Kind::WaitFrames:
        // wait-frames 3 begun at frame 10 is done at frame 13, and wait-frames 0 is done at once.
        return frame - mStartFrame >= static_cast<int64_t>(step.number);
    case Kind::WaitOpen:
    case Kind::WaitClosed:
        // Checked before the timeout, so a view that changes on the very last frame still passes.
        // With no isViewOpen set, every view counts as closed.
        if (ViewOpen(step.name) == (step.kind == Kind::WaitOpen)) return true;
        if (elapsed > step.seconds)
            Fail(step, step.name + (step.kind == Kind::WaitOpen ? " did not open" : " did not close") +
                           " within " + SecondsText(step.seconds) + " s");
        return false;
    case Kind::TapOn:
        return RunTapOn(step, clock, out);
    case Kind::WaitText: {
        GameObject* target = findObject ? findObject(step.name, step.object) : nullptr;
        if (target && Shows(target, step.text)) return true;
        if (elapsed > step.seconds)
            Fail(step, !target
                           ? step.object + " is not shown in " + step.name
                           : step.object + " shows \"" + ShownText(target) + "\", not \"" + step.text + "\"");
        return false;
    }
    case Kind::Quit:
        Platform::Quit();
        return true;
    case Kind::Repeat:
    case Kind::End:
    case Kind::IfOpen:
    case Kind::IfClosed:
        return true; // run by Control
    }
    return true;
}

bool InputPlayer::RunTapOn(const InputStep& step, double clock, std::vector<SDL_Event>& out) {
    // The release uses the place pressed and comes before the lookup, because the press may have
    // moved the object or closed its view.
    if (mPhase == 1) {
        Emit(Kind::Up, InputStep::kScriptFinger, mTapAt, out);
        return true;
    }
    GameObject* target = findObject ? findObject(step.name, step.object) : nullptr;
    if (target) {
        Vector2 centre = InputEvents::Quantize(DrawnCentre(target));
        // The first sighting only stores the centre, so the press comes at the second at the
        // earliest. Moving from (100,50) to (100,50.3) counts as still; moving to (100,51) does
        // not.
        if (mLastCentre && (centre - *mLastCentre).magnitude() < kSettled) {
            // An ordinary press where the object is drawn: whatever lies on top of it takes it.
            GameObject* hit = EventSystem::RaycastObject(UISpace::UIToScreen(centre));
            if (hit != target && !(hit && hit->IsChildOf(target)))
                Log::Info("Input script " + mSource + " line " + std::to_string(step.line) + ": the tap on " +
                          step.object + " lands on " + (hit ? "\"" + hit->name() + "\"" : "nothing") +
                          " drawn above it");
            mTapAt = centre;
            mPhase = 1;
            Emit(Kind::Down, InputStep::kScriptFinger, centre, out);
            return false;
        }
        mLastCentre = centre;
    }
    // Reached while the object is absent or still moving; a press sent above returns first, so it
    // wins over the timeout in the same frame.
    if (clock - mStartClock > step.seconds)
        Fail(step, ViewOpen(step.name)
                       ? step.object + " is not shown in " + step.name + " within " +
                             SecondsText(step.seconds) + " s"
                       : step.name + " is not open within " + SecondsText(step.seconds) + " s");
    return false;
}

} // namespace tavrine
