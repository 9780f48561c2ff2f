/*
 * Writes the SDL events it is shown to a text file, one formatted step per line, where they have
 * an input step. Open must succeed first and writes the seed and frame step; until then Observe
 * and End do nothing. mFile doubles as the recording flag: null means nothing is being recorded.
 */
#include "engine/input/InputRecorder.h"

#include "engine/core/Log.h"
#include "engine/input/InputEvents.h"
#include "engine/input/InputScript.h"
#include "engine/render/Display.h"
#include "engine/render/UISpace.h"

#include <cerrno>
#include <cstring>

namespace tavrine {

bool InputRecorder::Open(const std::string& path, uint64_t seed, double step) {
    Close();
    mFile = std::fopen(path.c_str(), "w");
    if (!mFile) {
        Log::Error("Couldn't write the input recording " + path + ": " + std::strerror(errno));
        return false;
    }
    mPath = path;
    // Clears the size left by an earlier recording, so the first event here gets a screen line
    // before it.
    mScreenW = mScreenH = 0;
    WriteLine("# Tavrine input recording; replay it with: tavrine --replay " + path);
    InputStep s;
    s.kind = InputStep::Kind::Seed;
    s.number = seed;
    WriteLine(InputScript::Format(s));
    s.kind = InputStep::Kind::Step;
    s.seconds = step;
    WriteLine(InputScript::Format(s));
    return mFile != nullptr;
}

void InputRecorder::Observe(const SDL_Event& event, int64_t frame, double clock) {
    if (!mFile) return;
    std::optional<InputStep> s = InputEvents::FromSDL(event);
    if (!s) return;
    // The display's own size: the UI space may not have caught up with it yet this frame.
    const int w = Display::ready() ? Display::pixelWidth() : UISpace::screenWidth();
    const int h = Display::ready() ? Display::pixelHeight() : UISpace::screenHeight();
    if (w != mScreenW || h != mScreenH) {
        mScreenW = w;
        mScreenH = h;
        InputStep screen;
        screen.kind = InputStep::Kind::Screen;
        screen.frame = frame;
        screen.number = static_cast<uint64_t>(mScreenW);
        screen.number2 = static_cast<uint64_t>(mScreenH);
        WriteLine(InputScript::Format(screen));
    }
    s->frame = frame;
    s->time = clock;
    WriteLine(InputScript::Format(*s));
}

// On a failed write the file is closed and mFile cleared, which turns later Observe and End calls
// into no-ops.
void InputRecorder::WriteLine(const std::string& line) {
    if (std::fputs(line.c_str(), mFile) < 0 || std::fputc('\n', mFile) == EOF || std::fflush(mFile) != 0) {
        Log::Error("Couldn't write the input recording " + mPath + ": " + std::strerror(errno) +
                   "; recording stopped");
        std::fclose(mFile);
        mFile = nullptr;
    }
}

void InputRecorder::End(int64_t lastFrame) {
    if (!mFile) return;
    InputStep quit;
    quit.kind = InputStep::Kind::Quit;
    // A negative frame would make Format leave out "at", and the replay would quit as soon as it
    // reached the line.
    quit.frame = lastFrame < 0 ? 0 : lastFrame;
    WriteLine(InputScript::Format(quit));
    Close();
}

void InputRecorder::Close() {
    if (mFile) std::fclose(mFile);
    mFile = nullptr;
}

} // namespace tavrine
