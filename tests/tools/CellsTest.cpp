/*
 * Checks how cell text becomes vectors, a rotation and colours. Good text must give the exact
 * value without an error line; bad text must give a fallback value and, where the cases check it,
 * an error. The fixture holds the program's log sink during a test, and the loops clear its list
 * before each parse so that an error belongs to one case.
 */
#include "engine/core/Log.h"
#include "tools/TColor.h"
#include "tools/TQuaternion.h"
#include "tools/TVector2.h"
#include "tools/TVector3.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrine {
namespace {

// Collects error lines so a bad cell is seen to be reported.
class CellsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    // The sink refers to this fixture, so it is removed before the fixture is destroyed.
    void TearDown() override { Log::SetSink(nullptr); }
    std::vector<std::string> errors;
};

TEST_F(CellsTest, VectorsParseTheirBracketedText) {
    struct Case {
        const char* text;
        float x, y;
        bool ok;
    };
    // Brackets are optional and a missing closing one is accepted, but the count of numbers must
    // be exact, and nan is refused.
    const Case cases[] = {
        {"(1.5,2)", 1.5f, 2, true}, {" ( -3 , 4.25 ) ", -3, 4.25f, true},
        {"7,+8", 7, 8, true},       {"(1.5)", 0, 0, false},
        {"(1,2,3)", 0, 0, false},   {"(1,x)", 0, 0, false},
        {"", 0, 0, false},          {"(1,2", 1, 2, true},
        {"(nan,1)", 0, 0, false},
    };
    for (const Case& c : cases) {
        errors.clear();
        TVector2 v = TVector2::Parse(c.text);
        EXPECT_EQ(v.value(), Vector2(c.x, c.y)) << c.text;
        EXPECT_EQ(errors.empty(), c.ok) << c.text;
    }
    EXPECT_EQ(TVector3::Parse("(1,2,3)").value(), Vector3(1, 2, 3));
    EXPECT_EQ(TVector3::Parse("(1,2)").value(), Vector3(0, 0, 0));
    // The three numbers are Euler angles, not quaternion components.
    EXPECT_EQ(TQuaternion::Parse("(0,90,0)").value(), Quaternion::Euler({0, 90, 0}));
    EXPECT_EQ(TQuaternion::Parse("bad").value(), Quaternion{});
}

TEST_F(CellsTest, ColoursParseHtmlTextAndBadTextGivesZeros) {
    struct Case {
        const char* text;
        Color colour;
        bool ok;
    };
    // The last two of eight digits are alpha: hex 80 is 128, or about 0.502 of 255. Six digits and
    // names give alpha 1, so the zeros for bad text differ from opaque black.
    const Case cases[] = {
        {"#FF000080", {1, 0, 0, 128 / 255.0f}, true},
        {"#00ff00", {0, 1, 0, 1}, true},
        {"red", {1, 0, 0, 1}, true},
        {"White", {1, 1, 1, 1}, true},
        {"#12345", {0, 0, 0, 0}, false},
        {"#GG0000", {0, 0, 0, 0}, false},
        {"#FF0000FF00", {0, 0, 0, 0}, false},
        {"FF0000", {0, 0, 0, 0}, false},
        {"reddish", {0, 0, 0, 0}, false},
        {"", {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        errors.clear();
        TColor t = TColor::Parse(c.text);
        EXPECT_FLOAT_EQ(t.r, c.colour.r) << c.text;
        EXPECT_FLOAT_EQ(t.g, c.colour.g) << c.text;
        EXPECT_FLOAT_EQ(t.b, c.colour.b) << c.text;
        EXPECT_FLOAT_EQ(t.a, c.colour.a) << c.text;
        EXPECT_EQ(errors.empty(), c.ok) << c.text;
    }
}

} // namespace
} // namespace tavrine
