// Texts by key, their formatting and the text component's logic.
#include "TablesTestSupport.h"
#include "tables/LT.h"
#include "tables/LTKey.h"
#include "tables/TableLanguage.h"
#include "tables/TextProLogic.h"

namespace tavrine::test {
namespace {

// Every test here reads rows of the TableLanguage fixture, loaded through the same encode, encrypt
// and Load steps as a table file.
class tables_LT : public TablesTest {
protected:
    // The base class goes first because its reset would otherwise drop the rows loaded here. A
    // failed ASSERT in SetUp keeps the test body from running on an empty table.
    void SetUp() override {
        TablesTest::SetUp();
        ASSERT_TRUE(TableLanguageCollection::Load(Encrypted("TableLanguage", Fixture("TableLanguage"))));
    }
    // The language is set through a static call and tests switch it, so it is put back to English
    // for whichever test comes next.
    void TearDown() override {
        LT::SetLanguage(LT::TAG_EN);
        TablesTest::TearDown();
    }
};

TEST_F(tables_LT, LooksUpFormatsAndMarksMissingKeys) {
    LogCapture log;
    EXPECT_EQ(LT::Get(LTKey::RECEIVE), "Receive");
    EXPECT_EQ(LT::Get(LTKey::UNLOCK_AT_LEVEL_X, 12), "Unlocks at level 12");
    EXPECT_EQ(LT::Get(LTKey::UNLOCK_AT_LEVEL_X), "Unlocks at level {0}"); // no arguments: as stored
    // Arguments are picked by number, not by position in the text: "a" is argument 0 and 2.5 is
    // argument 1, yet 2.5 comes out first. The closing {0} is literal text and must survive
    // formatting.
    EXPECT_EQ(LT::Get("TWO", "a", 2.5f), "2.5 and a, not {0}");
    EXPECT_EQ(LTExtension::LT("NOPE"), "[NOPE]");
    EXPECT_EQ(LTExtension::LT(LTKey::UNLOCK_AT_LEVEL_X, "x"), "Unlocks at level x");
    // A missing key shows up only as its bracketed name in the result; it logs nothing at any
    // level.
    EXPECT_TRUE(log.others.empty() && log.errors.empty());
    LT::SetLanguage(LT::TAG_CN);
    EXPECT_EQ(LT::Get(LTKey::UNLOCK_AT_LEVEL_X, 3), "第3关解锁");
    EXPECT_EQ(LT::Get("NO_CN"), ""); // an absent text shows as nothing
    LT::SetLanguage(LT::TAG_FR);     // any other tag shows English
    EXPECT_EQ(LT::Get(LTKey::RECEIVE), "Receive");
}

TEST(tables_StringFormat, MalformedPlaceholdersStayAsWrittenAndAreLogged) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* out;
        bool warns;
    };
    // A width pads on the left when positive and on the right when negative, so "ab" in {0,4}
    // gains two leading spaces. An index without an argument, an unclosed or stray brace and a
    // number too large for an index leave the text as it was.
    for (const Case& c : std::vector<Case>{
             {"{0}+{0}={1}", {"1", "2"}, "1+1=2", false},
             {"[{0,4}|{0,-4}]", {"ab"}, "[  ab|ab  ]", false},
             {"{0:N0} coins", {"12"}, "12 coins", false},
             {"{{literal}}", {"x"}, "{literal}", false},
             {"{1}", {"only one"}, "{1}", true},
             {"open {0", {"x"}, "open {0", true},
             {"stray } brace", {}, "stray } brace", true},
             {"{x}", {"x"}, "{x}", true},
             {"{99999999999}", {"x"}, "{99999999999}", true},
             {"{", {}, "{", true},
         }) {
        LogCapture log;
        EXPECT_EQ(StringFormatArgs(c.format, c.args), c.out) << c.format;
        // A malformed format logs exactly one line below error level, a good one none.
        EXPECT_EQ(log.others.size(), c.warns ? 1u : 0u) << c.format;
    }
    // Booleans print as True with a capital, and 0.1f prints as 0.1 without the digits of its
    // binary value.
    EXPECT_EQ(StringFormat("{0} {1} {2} {3}", 7, true, 0.1f, std::string("s")), "7 True 0.1 s");
}

TEST_F(tables_LT, TextProAppliesItsTextOncePerLanguage) {
    TextProLogic text;
    EXPECT_EQ(text.Update("en"), std::nullopt); // no key: the widget keeps its text
    text.LTKey = LTKey::UNLOCK_AT_LEVEL_X;
    text.args = {"4"};
    EXPECT_EQ(text.Update("en"), std::optional<std::string>("Unlocks at level 4"));
    // Neither language nor text changed since the last call, so there is nothing to apply again.
    EXPECT_EQ(text.Update("en"), std::nullopt);
    EXPECT_EQ(text.lastLanguage(), "en");
}

TEST(tables_LTLanguage, PlatformLanguagesMapToTags) {
    // Only the part before "_" or "-" counts, in either case, so zh_CN and zh-Hant both give cn.
    // Languages without a tag, and an empty name, fall back to en.
    for (auto [platform, tag] : std::vector<std::pair<const char*, const char*>>{{"zh", "cn"},
                                                                                 {"zh_CN", "cn"},
                                                                                 {"zh-Hant", "cn"},
                                                                                 {"es-MX", "sp"},
                                                                                 {"ru", "ru"},
                                                                                 {"ko_KR", "ko"},
                                                                                 {"ja", "ja"},
                                                                                 {"FR", "fr"},
                                                                                 {"de_AT", "de"},
                                                                                 {"pt-BR", "en"},
                                                                                 {"", "en"}})
        EXPECT_EQ(LT::TagForLanguage(platform), tag) << platform;
    // The system language goes through the same mapping, so zh_TW is kept as cn.
    LT::SetSystemLanguage("zh_TW");
    EXPECT_EQ(LT::systemLanguage(), "cn");
    EXPECT_EQ(LT::Tags(), (std::vector<std::string>{"en", "cn"}));
    LT::SetSystemLanguage("en");
}

} // namespace
} // namespace tavrine::test
