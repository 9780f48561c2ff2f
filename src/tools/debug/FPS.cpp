/*
 * Measures the real time between frames, feeds it to Sample and writes the last finished average
 * to a label, which shows the starting value until the first window ends.
 */
#include "tools/debug/FPS.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Time.h"
#include "engine/render/Text.h"

#include <cstdio>

namespace tavrine {

const TypeInfo& FPS::StaticType() {
    static TypeInfo& t = RegisterClass<FPS, Component>("Tavrine.FPS", &Component::StaticType())
                             .Reference("fpsText", &FPS::fpsText)
                             .Field("updateInterval", &FPS::updateInterval);
    return t;
}

void FPS::Start() {
    timeRemaining = updateInterval;
    lastSample = Time::realtimeSinceStartup();
}

void FPS::Update() {
    const float now = Time::realtimeSinceStartup();
    Sample(now - lastSample);
    lastSample = now;
}

void FPS::Sample(float dt) {
    ++frames;
    // A frame with zero dt is counted but adds no rate. Frames of 0.01 s and 0.03 s give (100 +
    // 33.3) / 2 = 66.7.
    if (dt > 0) accumulated += 1.0f / dt;
    timeRemaining -= dt;
    if (timeRemaining <= 0) {
        fps = accumulated / static_cast<float>(frames);
        timeRemaining = updateInterval;
        accumulated = 0;
        frames = 0;
    }
    if (fpsText) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "FPS:%.2f", fps);
        fpsText->SetText(buf);
    }
}

} // namespace tavrine
