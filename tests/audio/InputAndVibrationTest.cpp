// The battle input queue and vibration.
#include "engine/store/PlayerPrefs.h"
#include "services/InputManager.h"
#include "services/Vibrator.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrine {
namespace {

TEST(audio_InputManager, QueueIsFirstInFirstOutThroughGrowth) {
    test::ResetWorld();
    InputManager* input = InputManager::Instance();
    EXPECT_TRUE(input->IsEmpty());
    // Enough drags to outgrow the first buffer while partly drained.
    input->Enqueue({InputType::Down, {}});
    // Taking one entry out first moves the front of the queue, so the later growth has to keep the
    // order from a shifted start.
    input->Dequeue();
    for (int i = 0; i < 40; ++i)
        input->Enqueue({InputType::Drag, {static_cast<float>(i), 1}});
    input->Enqueue({InputType::Up, {}});
    // 40 drags and one release. Peek then shows the first drag without removing it.
    EXPECT_EQ(input->Count(), 41);
    EXPECT_EQ(input->Peek().value.x, 0);
    for (int i = 0; i < 40; ++i) {
        InputData d = input->Dequeue();
        ASSERT_EQ(d.type, InputType::Drag);
        ASSERT_EQ(d.value.x, i);
    }
    EXPECT_EQ(input->Dequeue().type, InputType::Up);
    EXPECT_TRUE(input->IsEmpty());

    input->Enqueue({InputType::Down, {}});
    input->Clear();
    EXPECT_TRUE(input->IsEmpty());
    // Draining an empty queue answers a release, never a press.
    EXPECT_EQ(input->Dequeue().type, InputType::Up);
    EXPECT_EQ(input->Peek().type, InputType::Up);
    test::ResetWorld();
}

class FakeVibrator : public IVibrationDevice {
public:
    bool has = true;
    // Counts how often the hardware is asked, to show that the answer is remembered.
    int checks = 0, cancels = 0;
    std::vector<int> requests;
    bool HasVibrator() override {
        ++checks;
        return has;
    }
    void Vibrate(int ms) override { requests.push_back(ms); }
    void Cancel() override { ++cancels; }
};

TEST(audio_Vibrator, SecondsBecomeWholeMillisecondsAndTheDeviceIsAskedOnce) {
    FakeVibrator device;
    Vibrator::SetDevice(&device);
    Vibrator::Vibrate(0.25f);
    Vibrator::Vibrate(0.0009f);
    Vibrator::Vibrate(0.7f);
    Vibrator::Vibrate(-1);
    Vibrator::Vibrate();
    Vibrator::Cancel();
    // Five calls give four requests. 0.25 s is 250 ms, 0.0009 s is cut from 0.9 to 0, and 0.7 s is
    // 700; the negative and the default call together add a single 0.
    EXPECT_EQ(device.requests, (std::vector<int>{250, 0, 700, 0}));
    EXPECT_EQ(device.cancels, 1);
    EXPECT_EQ(device.checks, 1);
    EXPECT_TRUE(Vibrator::hasVibrater());

    FakeVibrator none;
    none.has = false;
    // A new device must be asked afresh: the "yes" remembered from the previous one would let
    // requests through here.
    Vibrator::SetDevice(&none);
    Vibrator::Vibrate(0.1f);
    Vibrator::Cancel();
    EXPECT_TRUE(none.requests.empty());
    EXPECT_EQ(none.cancels, 0);
    // The device is a local object, so it has to be detached before the test returns.
    Vibrator::SetDevice(nullptr);
}

TEST(audio_Vibrator, OptionAndRateLimit) {
    test::ResetWorld();
    FakeVibrator device;
    Vibrator::SetDevice(&device);
    PlayerPrefs::Default().SetString("Vibration", "False");
    EXPECT_FALSE(Vibrator::VibrateIfEnabled(0.1f));
    EXPECT_FALSE(Vibrator::VibrateLimited(0.1f, 0.5f));
    EXPECT_TRUE(device.requests.empty());

    PlayerPrefs::Default().SetString("Vibration", "True");
    EXPECT_TRUE(Vibrator::VibrateIfEnabled(0.1f));
    // Exploding viruses: at most once per interval of game time, however many burst.
    int accepted = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // Moves game time on by one frame, which is the clock the limit is measured against.
        test::RunFrame(1.0 / 60);
        for (int burst = 0; burst < 3; ++burst)
            accepted += Vibrator::VibrateLimited(0.05f, 0.25f) ? 1 : 0;
    }
    // 180 attempts fall within one second. At one per 0.25 s that makes four or five, depending on
    // how frame times round against the interval.
    EXPECT_GE(accepted, 4);
    EXPECT_LE(accepted, 5);
    // The extra one is the earlier VibrateIfEnabled call.
    EXPECT_EQ(static_cast<int>(device.requests.size()), 1 + accepted);
    PlayerPrefs::Default().DeleteKey("Vibration");
    Vibrator::SetDevice(nullptr);
    test::ResetWorld();
}

} // namespace
} // namespace tavrine
