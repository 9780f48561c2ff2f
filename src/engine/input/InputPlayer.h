#pragma once

#include "engine/input/InputScript.h"

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavrine {

class GameObject;

// Plays an input script back through the window's event path (--replay): every poll it hands the
// platform the events that are due, made as the window would have sent them. Steps run in order;
// an "at" step waits for its frame, gestures and waits span frames. A wait that times out logs an
// error naming its line and stops the script.
class InputPlayer {
public:
    // What the player asks of the game above the engine.
    std::function<bool(const std::string& view)> isViewOpen;
    // The shown object called `object` (a name or a path of names) in the open view `view`; none otherwise.
    std::function<GameObject*(const std::string& view, const std::string& object)> findObject;

    // `source` names the script in log lines.
    InputPlayer(InputScript script, std::string source);

    // Adds the events of frame `frame` to `out`; `clock` is the unscaled game clock in seconds.
    void Supply(int64_t frame, double clock, std::vector<SDL_Event>& out);

    bool finished() const { return mIndex >= mScript.steps.size(); }
    bool failed() const { return mFailed; }
    const InputScript& script() const { return mScript; }

private:
    // Runs the current step for this frame; true once it is done.
    bool Run(const InputStep& step, int64_t frame, double clock, std::vector<SDL_Event>& out);
    static bool IsControl(InputStep::Kind kind);
    // Repeats and conditions; false ends this frame's steps.
    bool Control(const InputStep& step);
    // The index after the step at `index`, or after its whole block.
    size_t After(size_t index) const;
    bool RunTapOn(const InputStep& step, double clock, std::vector<SDL_Event>& out);
    void Emit(InputStep::Kind kind, int64_t pointer, Vector2 ui, std::vector<SDL_Event>& out);
    void EmitText(const std::string& text, std::vector<SDL_Event>& out);
    void Fail(const InputStep& step, const std::string& problem);
    bool ViewOpen(const std::string& view) const { return isViewOpen && isViewOpen(view); }

    InputScript mScript;
    std::string mSource;
    size_t mIndex = 0;
    std::vector<uint64_t> mRounds; // rounds left of each repeat being run, innermost last
    bool mFailed = false;
    bool mAnnounced = false;
    bool mScreenWarned = false;
    // The current step's progress.
    bool mStarted = false;
    int mPhase = 0;
    int64_t mStartFrame = 0;
    double mStartClock = 0;
    std::optional<Vector2> mLastCentre;
    Vector2 mTapAt{};
};

} // namespace tavrine
