#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace tavrine {

// Writes the input a session receives to a file as it comes in (--record): the seed and the frame
// step first, then one line per event with its frame, clock and UI position. Every line is flushed
// at once, so a crash leaves a recording that plays up to its last event.
class InputRecorder {
public:
    InputRecorder() = default;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;
    ~InputRecorder() { Close(); }

    // Starts `path` afresh with the settings a replay needs. False (logged) when it cannot be written.
    bool Open(const std::string& path, uint64_t seed, double step);
    // Writes `event` as the game receives it in `frame` at `clock` seconds, if the game acts on it.
    void Observe(const SDL_Event& event, int64_t frame, double clock);
    // Ends the recording with the session's last frame, so a replay stops where the session did. A
    // recording cut off by a crash has no end: its replay goes on with the window's input.
    void End(int64_t lastFrame);
    void Close();
    bool isOpen() const { return mFile != nullptr; }

private:
    void WriteLine(const std::string& line);

    std::FILE* mFile = nullptr;
    std::string mPath;
    int mScreenW = 0, mScreenH = 0; // the screen size written last
};

} // namespace tavrine
