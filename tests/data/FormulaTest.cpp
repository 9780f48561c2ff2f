/*
 * Fixes the behaviour of the formula language and of the helpers around it. A formula passes
 * through Substitute, which writes variable values into the text, then ConvertNotation, which
 * turns calls into infix, and is then computed. The remaining tests cover colour indexes and
 * random picks, which draw on the shared GameRandom and so seed it first.
 */
#include "DataTestSupport.h"

#include "data/formula/Evaluate.h"
#include "data/formula/FormulaUtil.h"

#include <cmath>
#include <map>
#include <utility>

namespace tavrine::test {
namespace {

struct EvalCase {
    const char* formula;
    float value;
};

TEST(Evaluate, FormulaLanguageCases) {
    // Spaces matter: "5-3" splits into the numbers 5 and -3 with no operator and gives -3, while
    // "5 - 3" gives 2. An argument is not grouped either: "max(1 + 2, 3)" becomes 1 + 2 max 3,
    // where max binds tighter than +, so the result is 1 + 3 = 4.
    const EvalCase cases[] = {
        {"1 + 2 * 3", 7},    {"(1 + 2) * 3", 9},   {"8 / 4 / 2", 1},
        {"10 - 2 - 3", 5},   {"max(2,3) * 2", 6},  {"1 + max(2, min(5,4))", 5},
        {"2 * max(1,3)", 6}, {"max(1 + 2, 3)", 4}, {"max(2 * 3, 5)", 6},
        {"5-3", -3},         {"5 - 3", 2},         {"MAX(1,2)", 2},
        {"5*-3", -15},       {"max(1,2,3)", 3},    {"max(1,min(2,3))", 2},
        {"1.5 * 2", 3},      {"min(4,4)", 4},      {"  7  ", 7},
        {"-2 * -2", 4},      {"(((2)))", 2},       {"10 / 4", 2.5f},
    };
    for (const auto& c : cases) {
        auto v = Evaluate::TryEval(c.formula);
        ASSERT_TRUE(v.has_value()) << c.formula;
        EXPECT_FLOAT_EQ(*v, c.value) << c.formula;
    }
    // Dividing by zero gives infinity, not the zero of a malformed formula.
    EXPECT_TRUE(std::isinf(Evaluate::Eval("3 / 0")));
}

TEST(Evaluate, CallsAreRewrittenIntoInfix) {
    // Each comma becomes the name of the innermost open call, which is how three arguments turn
    // into a chain of max.
    const std::pair<const char*, const char*> cases[] = {
        {"max(1,2)", "( 1 max 2 )"},
        {"max(1,2,3)", "( 1 max 2 max 3 )"},
        {"max(1,min(2,3))", "( 1 max ( 2 min 3 ) )"},
        {"max(1 + 2, 3)", "( 1 + 2 max 3 )"},
        {"2 * MAX(1,3)", "2 * ( 1 max 3 )"},
        {"2*max(1,3)", "2 *max ( 1 *max 3 )"}, // "*max" is one word, not an operator
        {"5-3", "5 -3"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Evaluate::ConvertNotation(in), out) << in;
}

TEST(Evaluate, MalformedFormulasAreLoggedAndGiveZero) {
    const char* cases[] = {"2+max(1,2)", "1 +",        "foo * 2", ")",      "",
                           "   ",        ".5",         "1e5",     "(1 + 2", "1 2 +)",
                           "3,4",        "2*max(1,3)", "fp * 2",  "1 ++ 2", "max(1,2))"};
    for (const char* f : cases) {
        // A new capture for each formula, so one formula's error cannot satisfy the check for the
        // next.
        LogCapture log;
        EXPECT_FALSE(Evaluate::TryEval(f).has_value()) << f;
        EXPECT_EQ(Evaluate::Eval(f), 0.0f) << f;
        EXPECT_TRUE(log.Has(LogLevel::Error, std::string("\"") + f + "\""))
            << "the log names the formula " << f;
    }
}

TEST(Evaluate, AStrayOpenParenthesisWithOperandsCountsAsZero) {
    LogCapture log;
    // Unlike "(1 + 2", which yields no value, this one has an operand in front and yields a real
    // 0. Callers can tell it from a true zero only by the log.
    auto v = Evaluate::TryEval("5 (1 + 2");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, 0.0f);
    EXPECT_TRUE(log.Has(LogLevel::Error, "发现未知运算符(无法进行运算"));
}

TEST(Evaluate, NumberTokens) {
    // Digits with an optional single minus, and a point only between digits. Exponents are
    // refused.
    for (const char* yes : {"0", "-1", "12.5", "-0.25", "007"})
        EXPECT_TRUE(Evaluate::IsNumber(yes)) << yes;
    for (const char* no : {"", "-", "1.", ".5", "1e5", "+1", "1.2.3", "--1", "1 "})
        EXPECT_FALSE(Evaluate::IsNumber(no)) << no;
    EXPECT_EQ(Evaluate::Calculate(2, 2, "max"), 2);
    EXPECT_EQ(Evaluate::Calculate(1, 9, "min"), 1);
}

TEST(FormulaUtil, SubstitutionKeepsLongerNamesWhole) {
    // fp begins fpl and gl ends ugl. Replacing the short name first would turn "fpl" into "99l".
    FormulaVariables v;
    v.fpl = 10;
    v.fp = 99;
    v.gl = 3;
    v.ugl = 8;
    v.sk = -3;
    v.cv = 0.1f;
    v.ci = 2.5f;
    EXPECT_EQ(FormulaUtil::Substitute("fpl / gl", v), "10 / 3");
    EXPECT_FLOAT_EQ(Evaluate::Eval(FormulaUtil::Substitute("fpl / gl", v)), 10.0f / 3.0f);
    EXPECT_EQ(FormulaUtil::Substitute("ugl + gl + fp", v), "8 + 3 + 99");
    // The negative value lands behind a spaced minus, so it reads as a number and 10 - -3 gives
    // 13.
    EXPECT_FLOAT_EQ(Evaluate::Eval(FormulaUtil::Substitute("10 - sk", v)), 13) << "10 - -3";
    EXPECT_FLOAT_EQ(Evaluate::Eval(FormulaUtil::Substitute("cv * 10 + ci", v)), 0.1f * 10 + 2.5f);
}

TEST(FormulaUtil, NumberTextReadsBackExactly) {
    // The very large and very small values would normally print with an exponent, which the number
    // rule rejects, so the text has to be written out in plain digits.
    for (float x : {0.0f, 0.1f, -2.5f, 1e20f, 1e-8f, 123456.789f, 3.4e38f}) {
        std::string t = FormulaUtil::NumberText(x);
        ASSERT_TRUE(Evaluate::IsNumber(t)) << t;
        EXPECT_EQ(Evaluate::Eval(t), x) << t;
    }
}

// Six colours give indexes 0 to 5, and health outside the range is held to the ends. An empty
// range such as 50 to 50 must not divide by zero: 50 gives 0 and 60 gives 5.
TEST(FormulaUtil, HpColorIndex) {
    struct Case {
        float x, y, hp;
        int expected;
    } cases[] = {{0, 100, 100, 5},   {0, 100, 0, 0},   {0, 100, -50, 0}, {0, 100, 50, 3},
                 {0, 100, 99.9f, 5}, {0, 100, 500, 5}, {50, 50, 50, 0},  {50, 50, 60, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(FormulaUtil::GetHpColorIndex(c.x, c.y, c.hp, 6), c.expected) << c.hp;
    // A local type is accepted, so the overload works with whatever has min and max members.
    struct R {
        float min, max;
    } range{0, 100};
    EXPECT_EQ(FormulaUtil::GetHpColorIndex(range, 100, 6), 5);
}

TEST(FormulaUtil, WeightedIndexFollowsTheWeights) {
    GameRandom::Seed(7);
    // Weights need not add up to 1, and an entry of weight 0 is not picked wherever it stands.
    const float one[] = {2, 0, 0};
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(FormulaUtil::RandomIndexInProbArray(one), 0);
    const float middle[] = {0, 1, 0};
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(FormulaUtil::RandomIndexInProbArray(middle), 1);
    const float quarter[] = {1, 3};
    int counts[2] = {};
    for (int i = 0; i < 20000; ++i)
        ++counts[FormulaUtil::RandomIndexInProbArray(quarter)];
    // 1 of 4 parts is 0.25. The spread over 20000 draws is about 0.003, so the margin is near five
    // times that.
    EXPECT_NEAR(counts[0] / 20000.0, 0.25, 0.015);

    LogCapture log;
    const float none[] = {0, 0};
    // With no weight at all the result is -1, which must not be used as an index.
    EXPECT_EQ(FormulaUtil::RandomIndexInProbArray(none), -1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Prob Array Total: 0"));
}

TEST(FormulaUtil, WeightedKeyWalksInInsertionOrder) {
    GameRandom::Seed(11);
    // Pairs in a list, not a map, so the order of walking is the order given. Key 7 holds 2 of the
    // 4 parts.
    std::vector<std::pair<int, float>> dict = {{9, 1}, {4, 1}, {7, 2}};
    std::map<int, int> seen;
    for (int i = 0; i < 8000; ++i)
        ++seen[*FormulaUtil::RandomInProbDict(dict)];
    EXPECT_NEAR(seen[7] / 8000.0, 0.5, 0.03);
    EXPECT_NEAR(seen[9] / 8000.0, 0.25, 0.03);

    std::vector<std::pair<int, float>> zero = {{1, 0}};
    LogCapture log;
    EXPECT_FALSE(FormulaUtil::RandomInProbDict(zero).has_value());
    EXPECT_TRUE(log.Has(LogLevel::Error, "Prob Dict Total: 0"));
}

TEST(FormulaUtil, UniformPickAndSeededRepeatability) {
    // An empty list gives a plain 0, which a caller cannot tell from an id of 0.
    EXPECT_EQ(FormulaUtil::RandomInArray(std::vector<int>{}), 0);
    std::vector<int> ids = {4, 5, 6};
    std::map<int, int> seen;
    GameRandom::Seed(3);
    std::vector<int> first;
    for (int i = 0; i < 300; ++i)
        first.push_back(FormulaUtil::RandomInArray(ids));
    for (int x : first)
        ++seen[x];
    EXPECT_EQ(seen.size(), 3u);
    // The same seed must give the same 300 picks in the same order.
    GameRandom::Seed(3);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(FormulaUtil::RandomInArray(ids), first[static_cast<size_t>(i)]);
}

} // namespace
} // namespace tavrine::test
