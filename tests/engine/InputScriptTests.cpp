/*
 * Follows the input script language from text to replayed window events. The first tests parse
 * single lines and whole texts, then compare the text written back or the error reported. The next
 * turns steps into SDL events and back again. The last ones let an InputPlayer supply events frame
 * by frame at a fixed frame length, turn those events back into script lines and compare the
 * joined string, so a failed comparison shows what was sent in which frame. The screen size and
 * the log sink are process-wide, so tests that depend on them set them first.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputEvents.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputScript.h"
#include "engine/render/Text.h"
#include "engine/render/UISpace.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tavrine;

namespace {

// Each good line parses, and writes back as its canonical form, which parses to the same step.
TEST(InputScript, LinesReadAndWriteBack) {
    struct Case {
        const char* line;
        const char* written;
    };
    // Rows whose two strings differ show what Format normalises. Positions get two decimals (1.004
    // becomes 1.00), 1/60 becomes a plain decimal, comments and outer spaces go, a key letter
    // becomes a capital, quotes stay only where the text needs them, and a timeout left out is
    // written as 10.
    const Case cases[] = {
        {"seed 42", "seed 42"},
        {"step 1/60", "step 0.016666666666666666"},
        {"step 0.02", "step 0.02"},
        {"screen 540 960", "screen 540 960"},
        {"at 12 0.2000 down -1 540 300.5", "at 12 0.2000 down -1 540.00 300.50"},
        {"at 13 move 3 1.004 2", "at 13 move 3 1.00 2.00"},
        {"up 0 10 20", "up 0 10.00 20.00"},
        {"key Escape", "key Escape"},
        {"key Back", "key Back"},
        {"  at 7 key Return repeat  # held", "at 7 key Return repeat"},
        {"key a", "key A"},
        {R"(text "say \"hi\" 你好")", R"(text "say \"hi\" 你好")"},
        {"text x", "text x"},
        {R"(text "")", R"(text "")"},
        {"window focus-lost", "window focus-lost"},
        {"tap 540 960", "tap 540.00 960.00"},
        {"hold 0.6 540 400", "hold 0.6 540.00 400.00"},
        {"drag 2 100 500 980 500 100 500", "drag 2 100.00 500.00 980.00 500.00 100.00 500.00"},
        {"wait 1.5", "wait 1.5"},
        {"wait 0", "wait 0"},
        {"wait-frames 30", "wait-frames 30"},
        {"wait-open MainView", "wait-open MainView 10"},
        {"wait-closed BookView 3", "wait-closed BookView 3"},
        {"tap-on BookView Panel/Close 4", "tap-on BookView Panel/Close 4"},
        {"tap-on \"My View\" \"Close Button\"", "tap-on \"My View\" \"Close Button\" 10"},
        {"at 900 quit", "at 900 quit"},
        {"wait-text OptionView Panel/Title \"设置\"", "wait-text OptionView Panel/Title 设置 10"},
        {"wait-text MainView Label \"Level 2\" 3", "wait-text MainView Label \"Level 2\" 3"},
        {"repeat 3", "repeat 3"},
        {"repeat 40 until-open GameEndView", "repeat 40 until-open GameEndView"},
        {"repeat 2 until-closed BattleView", "repeat 2 until-closed BattleView"},
        {"end", "end"},
        {"if-open TutorialView", "if-open TutorialView"},
        {"if-closed TutorialView", "if-closed TutorialView"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto step = InputScript::ParseLine(c.line, 1, error);
        // ASSERT rather than EXPECT, because the next line dereferences the step and an empty one
        // would be undefined behaviour.
        ASSERT_TRUE(step) << c.line << ": " << error;
        std::string written = InputScript::Format(*step);
        EXPECT_EQ(written, c.written) << c.line;
        // The written form must be a fixed point. A line may lose digits the first time, as 1.004
        // does, but reading and writing the result again changes nothing, so a saved script does
        // not drift.
        auto again = InputScript::ParseLine(written, 1, error);
        ASSERT_TRUE(again) << written << ": " << error;
        EXPECT_EQ(InputScript::Format(*again), written);
    }
}

TEST(InputScript, BadLinesSayWhatIsWrong) {
    struct Case {
        const char* line;
        const char* error; // part of the message
    };
    // Each row breaks one rule of the grammar. Among them: numbers that must be positive or whole,
    // names that must be present, words left over at the end, and settings such as seed that
    // cannot follow "at".
    const Case cases[] = {
        {"jump 1 2", "unknown step \"jump\""},
        {"tap 540", "a position needs X and Y"},
        {"tap 540 abc", "is not two numbers"},
        {"tap 1 2 3", "unexpected \"3\""},
        {"drag 1 100 100", "a position needs X and Y"},
        {"drag 0 1 2 3 4", "the drag time must be a positive number"},
        {"hold -1 2 3", "the hold time must be a positive number"},
        {"wait", "missing the wait"},
        {"wait soon", "not \"soon\""},
        {"wait-frames 1.5", "whole number"},
        {"wait-open", "missing the view name"},
        {"wait-open MainView never", "the timeout must be a positive number"},
        {"tap-on BookView", "missing the object name"},
        {"key Nokey", "unknown key \"Nokey\""},
        {"key Escape twice", "only \"repeat\""},
        {"text \"open", "unclosed quote"},
        {"window blink", "unknown window event"},
        {"down x 1 2", "the pointer id must be a whole number"},
        {"at", "\"at\" needs a frame number"},
        {"at -4 tap 1 2", "\"at\" needs a frame number"},
        {"at 5", "\"at\" needs a step after the frame"},
        {"at 5 seed 3", "cannot be timed"},
        {"seed -3", "whole number"},
        {"step 2", "at most 1 second"},
        {"step 1/0", "positive number of seconds"},
        {"screen 0 960", "must be positive"},
        {"quit now", "unexpected \"now\""},
        {"repeat", "missing the number of rounds"},
        {"repeat 3 while BattleView", "until-open or until-closed may follow"},
        {"repeat 3 until-open", "missing the view name"},
        {"end now", "unexpected \"now\""},
        {"if-open", "missing the view name"},
        {"wait-text OptionView Title", "missing the text"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::ParseLine(c.line, 1, error)) << c.line;
        // Only a fragment is looked for, so the wording around it may change without breaking the
        // test.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.line << " gave: " << error;
    }
    std::string error;
    // A comment line gives no step either, but leaves the error empty. That is how a caller tells
    // a line with nothing to do from a bad one.
    EXPECT_FALSE(InputScript::ParseLine("   # only a comment", 1, error));
    EXPECT_EQ(error, "");
}

TEST(InputScript, AWholeTextSkipsBadLinesAndNamesThem) {
    std::vector<std::string> errors;
    // A crash can cut the last line of a recording short.
    InputScript s = InputScript::Parse("# recorded\nseed 9\nstep 1/30\n\nat 3 down 0 1 2\nfly away\n"
                                       "at 4 up 0 1 2\nseed 10\nat 5 move 0 1",
                                       errors);
    // The seed and the step time are kept beside the steps, not among them. The later "seed 10"
    // comes after a step, so it is refused and 9 stays.
    ASSERT_EQ(s.seed, 9u);
    ASSERT_TRUE(s.step);
    EXPECT_DOUBLE_EQ(*s.step, 1.0 / 30);
    ASSERT_EQ(s.steps.size(), 2u);
    EXPECT_EQ(s.steps[0].line, 5);
    EXPECT_EQ(s.steps[1].line, 7);
    EXPECT_EQ(s.steps[1].frame, 4);
    ASSERT_EQ(errors.size(), 3u);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the line number.
    EXPECT_EQ(errors[0].rfind("6: unknown step", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("8: seed must come before", 0), 0u) << errors[1];
    EXPECT_EQ(errors[2].rfind("9: move: a position needs", 0), 0u) << errors[2];

    // Blocks pair up; an unmatched end or repeat is reported and dropped.
    errors.clear();
    s = InputScript::Parse("repeat 2\nrepeat 3\nkey A\nend\nend\nend\nrepeat 4\nkey B", errors);
    ASSERT_EQ(s.steps.size(), 6u);
    // A partner is an index into steps, not a line number. The outer repeat at 0 points to the end
    // at 4, the inner one at 1 to the end at 3, and that end points back to 1.
    EXPECT_EQ(s.steps[0].partner, 4u);
    EXPECT_EQ(s.steps[1].partner, 3u);
    EXPECT_EQ(s.steps[3].partner, 1u);
    EXPECT_EQ(s.steps[5].kind, InputStep::Kind::Key);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "6: end without a repeat");
    EXPECT_EQ(errors[1], "7: repeat without an end");
}

// A step made into a window event and read back is the same step, for the mouse (whose window
// points are whole numbers) and for fingers.
TEST(InputEvents, StepsSurviveTheWindowEventForm) {
    // Script positions here run past the window size, as 1920 does against 960, so the conversion
    // in both directions depends on the size set here.
    UISpace::SetScreenSize(540, 960);
    const char* lines[] = {"down -1 540.00 300.00",
                           "up -1 2.00 1918.00",
                           "down 0 123.45 678.91",
                           "move 5 1079.99 0.01",
                           "up 5 0.00 1920.00",
                           "key Escape",
                           "key Back",
                           "key A repeat",
                           "text 你好",
                           "window focus-lost",
                           "window restored",
                           "window background"};
    for (const char* line : lines) {
        std::string error;
        auto step = InputScript::ParseLine(line, 1, error);
        ASSERT_TRUE(step) << line << ": " << error;
        SDL_Event e;
        ASSERT_TRUE(InputEvents::ToSDL(*step, e)) << line;
        // IsInput and FromSDL have to agree: an event made from a step must be recognised as input
        // as well as read back.
        EXPECT_TRUE(InputEvents::IsInput(e)) << line;
        auto back = InputEvents::FromSDL(e);
        ASSERT_TRUE(back) << line;
        // Comparing the text instead of raw numbers allows for SDL keeping finger positions as
        // floats; their rounding error disappears in the two decimals.
        EXPECT_EQ(InputScript::Format(*back), line);
    }
    // What the game does not act on is not kept: other buttons, key releases, a mouse moving freely.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(InputEvents::FromSDL(e));
    e.type = SDL_MOUSEMOTION;
    EXPECT_FALSE(InputEvents::FromSDL(e));
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_FALSE(InputEvents::FromSDL(e));
    e.type = SDL_WINDOWEVENT;
    // A resize is a window event too, but unlike focus-lost, restored and background it does not
    // count as input.
    e.window.event = SDL_WINDOWEVENT_RESIZED;
    EXPECT_FALSE(InputEvents::IsInput(e));
}

// Frame by frame, what a script hands the window's event path.
class Player : public ::testing::Test {
protected:
    // Length of a frame in seconds. Frame f is supplied with the time f * 0.1, so a wait of 0.2 s
    // that starts in frame 0 is over in frame 2.
    static constexpr double kStep = 0.1;

    void SetUp() override {
        UISpace::SetScreenSize(540, 960);
        // The lambda holds this fixture, so TearDown must put the old sink back before the fixture
        // is destroyed.
        mOldSink = Log::SetSink([this](LogLevel level, std::string_view m) {
            if (level == LogLevel::Error) mErrors.emplace_back(m);
        });
    }
    void TearDown() override { Log::SetSink(mOldSink); }

    // Runs `frames` frames of the script; each frame's events as script lines, "|" between frames.
    std::string Play(const std::string& text, int frames, bool viewOpen = false) {
        std::vector<std::string> errors;
        InputPlayer p(InputScript::Parse(text, errors), "test");
        // An ASSERT needs a function that returns void, so a script that does not parse is only
        // noted here and the run goes on.
        EXPECT_TRUE(errors.empty());
        // The player knows views only through these two callbacks. MainView is the one view that
        // can be open, and its state stays the same for the whole run.
        p.isViewOpen = [&](const std::string& v) { return viewOpen && v == "MainView"; };
        // Finds the object only when the view is open, mObject is set and the names match.
        // Otherwise it returns null, which a script sees as an object that is not shown.
        p.findObject = [&](const std::string& v, const std::string& o) {
            return viewOpen && v == "MainView" && mObject && o == mObject->name() ? mObject : nullptr;
        };
        std::string out;
        for (int f = 0; f < frames; ++f) {
            std::vector<SDL_Event> events;
            p.Supply(f, f * kStep, events);
            // The bar goes before every frame but the first, so n frames give n - 1 bars, and bars
            // at the end stand for frames in which nothing was sent.
            if (f) out += "|";
            for (size_t i = 0; i < events.size(); ++i) {
                auto s = InputEvents::FromSDL(events[i]);
                if (i) out += ",";
                // An event that FromSDL does not keep shows up as "?" instead of vanishing from
                // the comparison.
                out += s ? InputScript::Format(*s) : std::string("?");
            }
        }
        return out;
    }

    std::vector<std::string> mErrors;
    Log::Sink mOldSink;
    GameObject* mObject = nullptr; // what findObject finds in MainView
};

TEST_F(Player, StepsRunInOrderAcrossFrames) {
    struct Case {
        const char* script;
        int frames;
        const char* events;
    };
    struct Block {
        const char* script;
        bool open;
        int frames;
        const char* events;
    };
    // The end of a round also ends the frame, so the next round, or the step after the block,
    // starts one frame later. A tap takes two frames, so three rounds fill six of the seven. An
    // until condition that already holds skips the block at once, and running out of rounds is no
    // error. An if guards just the next step, or the whole block when that step is a repeat.
    const Block blocks[] = {
        {"repeat 3\ntap 1 1\nend", true, 7,
         "down 0 1.00 1.00|up 0 1.00 1.00|down 0 1.00 1.00|up 0 1.00 1.00|down 0 1.00 1.00|up 0 1.00 1.00|"},
        {"repeat 5 until-open MainView\nkey A\nend\nkey Back", true, 2, "key Back|"},
        {"repeat 3 until-open MainView\nkey A\nend\nkey Back", false, 5, "key A|key A|key A|key Back|"},
        {"repeat 2\nrepeat 2\nkey A\nend\nkey B\nend", false, 7, "key A|key A|key B|key A|key A|key B|"},
        {"if-open MainView\nkey A\nkey Back", false, 1, "key Back"},
        {"if-open MainView\nkey A\nkey Back", true, 1, "key A,key Back"},
        {"if-closed MainView\nrepeat 2\nkey A\nend\nkey Back", true, 1, "key Back"},
    };
    for (const Block& b : blocks)
        EXPECT_EQ(Play(b.script, b.frames, b.open), b.events) << b.script;

    // Steps share a frame when nothing makes them wait: the second tap goes down in the frame
    // where the first goes up. The drag covers two legs of 100 in 0.2 s, so frame 1 is at the
    // corner and frame 2 at the end, where the finger also lifts. A wait of 0 frames, or for a
    // view that is already open, costs no frame.
    const Case cases[] = {
        {"tap 10 20\ntap 30 40", 5,
         "down 0 10.00 20.00|up 0 10.00 20.00,down 0 30.00 40.00|up 0 30.00 40.00||"},
        {"hold 0.2 10 20", 4, "down 0 10.00 20.00||up 0 10.00 20.00|"},
        {"drag 0.2 0 0 100 0 100 100", 4,
         "down 0 0.00 0.00|move 0 100.00 0.00|move 0 100.00 100.00,up 0 100.00 100.00|"},
        {"wait 0.2\nkey Escape", 4, "||key Escape|"},
        {"wait-frames 1\nkey Escape\nwait-frames 0\nkey Back", 3, "|key Escape,key Back|"},
        {"at 2 key Escape\nat 2 text a\nkey Back", 4, "||key Escape,text a,key Back|"},
        {"wait-open MainView 1\ntap 1 2", 2, "down 0 1.00 2.00|up 0 1.00 2.00"},
        {"at 1 down -1 10 20\nat 3 up -1 10 20", 4, "|down -1 10.00 20.00||up -1 10.00 20.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Play(c.script, c.frames, true), c.events) << c.script;
    // Covers both tables, since neither loop clears the errors.
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(Player, AWaitThatTimesOutNamesItsLineAndStopsTheScript) {
    EXPECT_EQ(Play("tap 1 2\n\nwait-open MainView 0.3\ntap 5 5", 8), "down 0 1.00 2.00|up 0 1.00 2.00||||||");
    ASSERT_EQ(mErrors.size(), 1u);
    EXPECT_NE(mErrors[0].find("line 3"), std::string::npos) << mErrors[0];
    EXPECT_NE(mErrors[0].find("MainView did not open within 0.3 s"), std::string::npos) << mErrors[0];

    // Cleared before each new script, so that the count of one belongs to that script alone.
    mErrors.clear();
    // The view stays open for the whole run, so waiting for it to close has to time out.
    EXPECT_EQ(Play("wait-closed MainView 0.1\ntap 5 5", 4, true), "|||");
    ASSERT_EQ(mErrors.size(), 1u);
    EXPECT_NE(mErrors[0].find("line 1"), std::string::npos) << mErrors[0];

    mErrors.clear();
    // mObject is still null, so the view is open but the object is never found, and the message
    // has to name both.
    EXPECT_EQ(Play("tap-on MainView Close 0.2", 5, true), "||||");
    ASSERT_EQ(mErrors.size(), 1u);
    EXPECT_NE(mErrors[0].find("Close is not shown in MainView"), std::string::npos) << mErrors[0];

    // A text on a child of the object counts.
    test::ResetWorld();
    mObject = GameObject::Create("Title");
    // The text sits on the child while findObject returns the parent, so the player has to look
    // below the object it was given.
    GameObject::Create("Label", mObject)->AddComponent<Text>()->SetText("Settings");
    mErrors.clear();
    // Part of the text is enough: "ttin" is inside "Settings", so the wait passes in frame 0 and
    // the key goes out in that same frame.
    EXPECT_EQ(Play("wait-text MainView Title ttin 0.2\nkey A", 2, true), "key A|");
    EXPECT_EQ(Play("wait-text MainView Title 设置 0.2\nkey A", 5, true), "||||");
    ASSERT_EQ(mErrors.size(), 1u);
    // The message gives the text found as well as the text wanted, so a wrong label can be told
    // from a missing object.
    EXPECT_NE(mErrors[0].find("Title shows \"Settings\", not \"设置\""), std::string::npos) << mErrors[0];
    test::ResetWorld();
}

} // namespace
