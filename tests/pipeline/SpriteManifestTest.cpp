/*
 * Feeds small JSON and SVG texts to SpriteManifest and checks what comes out. Parse turns a
 * manifest into sprite entries, expanding those with a palette into one per step, and Expand fills
 * an entry's kind of variables into a template. Both report failure through an empty result and an
 * error text, which the tests search for a telling fragment instead of the full message.
 */
#include <gtest/gtest.h>

#include "SpriteManifest.h"

namespace tavrine {
namespace {

TEST(pipeline_atlas_Manifest, PaletteSpritesExpandIntoOneEntryPerStep) {
    // The palette has two steps, so virus_normal becomes two entries and panel_bg stays one: three
    // in all.
    const char* text = R"({
      "palettes": {"hp": [{"BODY": "#111111", "LINE": "#000000"}, {"BODY": "#222222", "LINE": "#000000"}]},
      "sprites": [
        {"name": "virus_normal", "source": "viruses/normal.svg", "size": [192, 192], "palette": "hp",
         "vars": {"LINE": "#ff00ff"}},
        {"name": "panel_bg", "source": "ui/panel.svg", "size": [160, 120], "border": [48, 40, 48, 40], "pivot": [0.5, 0]}
      ]})";
    std::string error;
    auto manifest = SpriteManifest::Parse(text, error);
    ASSERT_TRUE(manifest) << error;
    ASSERT_EQ(manifest->sprites().size(), 3u);
    const SpriteEntry* step1 = manifest->Find("virus_normal_1");
    ASSERT_TRUE(step1);
    EXPECT_EQ(step1->vars.at("BODY"), "#222222");
    EXPECT_EQ(step1->vars.at("LINE"), "#ff00ff"); // a sprite's own var beats the palette's
    // STEP is not in the palette; parsing adds it, counting from 0 like the name's suffix.
    EXPECT_EQ(step1->vars.at("STEP"), "1");
    EXPECT_EQ(step1->width, 192);
    // Only the suffixed names exist after expansion.
    EXPECT_FALSE(manifest->Find("virus_normal"));
    const SpriteEntry* panel = manifest->Find("panel_bg");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->border, (std::array<int, 4>{48, 40, 48, 40}));
    EXPECT_EQ(panel->pivot[1], 0.0f);
}

TEST(pipeline_atlas_Manifest, RejectsBrokenManifests) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Names must be unique after expansion: v with a two-step palette yields v_0 and v_1, and the
    // latter clashes with the plain sprite v_1. The border case has 5 + 5 = 10 pixels across a
    // width of 8.
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {R"({"sprites": [{"name": "a", "source": "a.svg", "size": [8]}]})", "size"},
        {R"({"sprites": [{"name": "a b", "source": "a.svg", "size": [8, 8]}]})", "name"},
        {R"({"sprites": [{"name": "a", "size": [8, 8]}]})", "source"},
        {R"({"sprites": [{"name": "a", "source": "a.svg", "size": [8, 8]}, {"name": "a", "source": "b.svg", "size": [8, 8]}]})",
         "used twice"},
        {R"({"palettes": {"hp": [{}, {}]}, "sprites": [{"name": "v_1", "source": "a.svg", "size": [8, 8]},
            {"name": "v", "source": "b.svg", "size": [8, 8], "palette": "hp"}]})",
         "used twice"},
        {R"({"sprites": [{"name": "a", "source": "a.svg", "size": [8, 8], "palette": "nope"}]})",
         "unknown palette"},
        {R"({"sprites": [{"name": "a", "source": "a.svg", "size": [8, 8], "border": [5, 0, 5, 0]}]})",
         "border is larger"},
        {R"({"sprites": [{"name": "a", "source": "a.svg", "size": [0, 8]}]})", "size out of range"},
        {R"({"sprites": [{"name": "a", "source": "a.svg", "size": [8, 8], "vars": {"X": 3}}]})",
         "not a string"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SpriteManifest::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(pipeline_atlas_Manifest, ExpandFillsEveryTokenAndRefusesUnknownOnes) {
    std::string error;
    // BODY occurs twice and also directly before STEP, so repeated and adjacent tokens are both
    // covered.
    auto svg = SpriteManifest::Expand("<a fill='{{BODY}}' x='{{BODY}}{{STEP}}'/>",
                                      {{"BODY", "#abc"}, {"STEP", "2"}}, error);
    ASSERT_TRUE(svg) << error;
    EXPECT_EQ(*svg, "<a fill='#abc' x='#abc2'/>");

    // A misspelt token must fail and be named in the error, rather than stay in the SVG.
    EXPECT_FALSE(SpriteManifest::Expand("<a fill='{{BODDY}}'/>", {{"BODY", "#abc"}}, error));
    EXPECT_NE(error.find("BODDY"), std::string::npos);
    EXPECT_FALSE(SpriteManifest::Expand("<a fill='{{BODY'/>", {{"BODY", "#abc"}}, error));
    EXPECT_NE(error.find("unterminated"), std::string::npos);
}

} // namespace
} // namespace tavrine
