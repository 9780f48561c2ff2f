#pragma once

namespace tavrine {

// A polled count-up timer: feed it frame time, read whether DurationTime has passed.
class MyTimer {
public:
    MyTimer() = default;
    explicit MyTimer(float durationTime) : DurationTime(durationTime) {}

    // Advances until finished; the elapsed time never drops below 0 and stops at DurationTime.
    void OnUpdate(float deltaTime);
    void ReStart();
    void SetFinish() { IsFinish = true; }

    // Share of the duration that has passed (1 for a zero duration).
    float GetRatioComplete() const;
    float GetRatioRemaining() const { return 1 - GetRatioComplete(); }

    bool IsFinish = false;
    float timer = 0;        // seconds elapsed
    float DurationTime = 0; // seconds
};

} // namespace tavrine
