// Checks the atlas the build made from content/art against the manifest and the names the game's
// code and tables ask for.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include "SpriteManifest.h"

namespace tavrine {
namespace {

// Ends in a slash, so file names can be appended directly.
const std::string kAtlasDir = std::string(TAVRINE_TEST_ASSETS) + "/SpriteAtlas/";

// One decoded page, four bytes per pixel, rows from the top without gaps, so pixel (x, y) starts
// at byte (y * width + x) * 4.
struct Page {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Loads the manifest, the JSON map and the decoded pages once for the whole suite, because
// decoding the pages for each test would repeat the same work. The tests only read this shared
// state, so their order does not matter.
class pipeline_atlas_Built : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        auto manifest =
            SpriteManifest::Load(std::string(TAVRINE_SOURCE_DIR) + "/content/art/sprites.json", error);
        ASSERT_TRUE(manifest) << error;
        // Copied to the heap because the loaded manifest is local to this function, while the
        // tests need it until the suite is torn down.
        sManifest = new SpriteManifest(*manifest);
        std::ifstream in(kAtlasDir + "total.json");
        ASSERT_TRUE(in) << "no " << kAtlasDir << "total.json; build the tavrine_art target";
        // With exceptions turned off, bad JSON gives a discarded value instead of a throw; the
        // next line turns that into a test failure.
        sMap = new nlohmann::json(nlohmann::json::parse(in, nullptr, false));
        ASSERT_FALSE(sMap->is_discarded());
        sPages = new std::vector<Page>();
        // Pages are kept in the order of the map's list, since each sprite's page number is an
        // index into it.
        for (const auto& file : (*sMap)["pages"]) {
            Page page;
            int channels = 0;
            std::string path = kAtlasDir + file.get<std::string>();
            // The final 4 makes stb deliver RGBA whatever the file holds; channels receives the
            // file's own count and is not used further.
            stbi_uc* pixels = stbi_load(path.c_str(), &page.width, &page.height, &channels, 4);
            ASSERT_TRUE(pixels) << path;
            // The pixels are copied into the vector, so the stb buffer can be released straight
            // away.
            page.rgba.assign(pixels, pixels + static_cast<size_t>(page.width) * page.height * 4);
            stbi_image_free(pixels);
            sPages->push_back(std::move(page));
        }
    }
    // Deleting a null pointer does nothing, so this also works when the setup stopped at a failed
    // ASSERT.
    static void TearDownTestSuite() {
        delete sManifest;
        delete sMap;
        delete sPages;
    }
    static inline SpriteManifest* sManifest = nullptr;
    static inline nlohmann::json* sMap = nullptr;
    static inline std::vector<Page>* sPages = nullptr;
};

TEST_F(pipeline_atlas_Built, HoldsEveryManifestSpriteAtItsSizeAndVisible) {
    const auto& sprites = (*sMap)["sprites"];
    // Equal counts, together with finding each manifest name below, mean that the map holds no
    // sprites the manifest lacks.
    EXPECT_EQ(sprites.size(), sManifest->sprites().size());
    for (const SpriteEntry& entry : sManifest->sprites()) {
        ASSERT_TRUE(sprites.contains(entry.name)) << entry.name;
        const auto& s = sprites[entry.name];
        EXPECT_EQ(s["w"], entry.width) << entry.name;
        EXPECT_EQ(s["h"], entry.height) << entry.name;
        // Wrapping the border in a JSON value compares it as a whole array, order included.
        EXPECT_EQ(s["border"], nlohmann::json(entry.border)) << entry.name;
        int page = s["page"], x = s["x"], y = s["y"], w = s["w"], h = s["h"];
        // The page number and the right and bottom edges are asserted before the pixel loop, which
        // indexes the page without checks of its own.
        ASSERT_LT(page, static_cast<int>(sPages->size()));
        const Page& p = (*sPages)[page];
        ASSERT_LE(x + w, p.width) << entry.name;
        ASSERT_LE(y + h, p.height) << entry.name;
        // A template with a wrong display token renders as an empty square: count what is drawn.
        int64_t visible = 0;
        // Each comparison adds 0 or 1. The offset 3 picks the alpha byte, and alpha of 16 or less
        // counts as invisible, so a faint haze does not pass for a drawing.
        for (int row = y; row < y + h; ++row)
            for (int col = x; col < x + w; ++col)
                visible += p.rgba[(static_cast<size_t>(row) * p.width + col) * 4 + 3] > 16;
        // More than a twentieth of the area must show: a 192 x 192 sprite has 36864 pixels and
        // needs over 1843. Below 20 pixels of area the division gives 0, and one visible pixel is
        // enough.
        EXPECT_GT(visible, static_cast<int64_t>(w) * h / 20) << entry.name << " is (nearly) empty";
    }
}

TEST_F(pipeline_atlas_Built, SpritesKeepTheirPaddingApart) {
    // The map's entries are flattened into an array so that pairs can be compared by index.
    struct Rect {
        std::string name;
        int page, x, y, w, h;
    };
    std::vector<Rect> rects;
    for (const auto& [name, s] : (*sMap)["sprites"].items())
        rects.push_back({name, s["page"], s["x"], s["y"], s["w"], s["h"]});
    const int gap = 4; // 2 px of extruded edge on each side
    for (size_t i = 0; i < rects.size(); ++i) {
        const Rect& a = rects[i];
        // The ring to the left and above needs two pixels, so no sprite may start closer to the
        // page's edge.
        EXPECT_GE(a.x, 2);
        EXPECT_GE(a.y, 2);
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const Rect& b = rects[j];
            if (a.page != b.page) continue;
            // A gap along one axis is enough. A sprite at x = 2 and 160 wide lets a neighbour in
            // the same rows start at 2 + 160 + 4 = 166.
            bool apart = a.x + a.w + gap <= b.x || b.x + b.w + gap <= a.x || a.y + a.h + gap <= b.y ||
                         b.y + b.h + gap <= a.y;
            EXPECT_TRUE(apart) << a.name << " / " << b.name;
        }
    }
}

TEST_F(pipeline_atlas_Built, HasTheNamesTheGameAsksFor) {
    // These names are listed one by one; the loops below add the families that follow a pattern.
    // Names used by the game have to be kept in step here by hand.
    std::vector<std::string> names{"bullet_0_0_0",
                                   "bullet_0_1_0",
                                   "bullet_boss",
                                   "ui_buff_fill_1",
                                   "ui_buff_fill_2",
                                   "icon_coin",
                                   "icon_diamond",
                                   "icon_energy",
                                   "icon_vip_fund",
                                   "icon_vip_diamond",
                                   "icon_vip_ad",
                                   "icon_vip_difficulty",
                                   "icon_vip_revival",
                                   "panel_bg",
                                   "panel_dark",
                                   "panel_header",
                                   "btn_green",
                                   "btn_gold",
                                   "btn_grey",
                                   "btn_blue",
                                   "btn_red",
                                   "btn_close",
                                   "btn_back",
                                   "bar_bg",
                                   "bar_fill",
                                   "bar_fill_gold",
                                   "hand",
                                   "wheel",
                                   "wheel_pointer",
                                   "reel_frame",
                                   "icon_lock",
                                   "icon_star",
                                   "badge_red",
                                   "icon_settings",
                                   "coin",
                                   "energy_bolt",
                                   "white",
                                   "particle_dot",
                                   "particle_star",
                                   "particle_ring",
                                   "particle_spark"};
    // This family and the explosions count from 0, the numbered ones in between from 1, so the
    // loop bounds differ on purpose.
    for (int i = 0; i < 8; ++i)
        names.push_back("zidan" + std::to_string(i));
    for (int i = 1; i <= 8; ++i)
        for (const char* p : {"skin_", "plant_", "shop_"})
            names.push_back(p + std::to_string(i));
    for (int i = 1; i <= 5; ++i)
        names.push_back("weapon_" + std::to_string(i));
    for (int i = 1; i <= 6; ++i)
        names.push_back("task_" + std::to_string(i));
    for (int i = 1; i <= 12; ++i)
        names.push_back("res_" + std::to_string(i));
    for (int i = 0; i <= 5; ++i)
        names.push_back("explosion_" + std::to_string(i));
    for (const char* n : {"home", "upgrade", "weapon", "skin", "mining", "book", "task", "sign"})
        names.push_back(std::string("nav_") + n);
    // Each entry stands for two sprites, for example buff_coin and ui_buff_coin, so the 13 entries
    // ask for 26 names.
    for (const char* b :
         {"fire_speed", "fire_power", "coin", "knockback", "support", "slowdown", "weapon_up", "boost_virus",
          "move_limitation", "live_up_virus", "fire_speed_down", "fire_power_down", "coin_down"}) {
        names.push_back(std::string("buff_") + b);
        names.push_back(std::string("ui_buff_") + b);
    }
    // The kinds' own part sprites, and one body per kind, in all six hit-point colours.
    std::vector<std::string> coloured{"virus_shape_attach", "virus_shape_circle",   "virus_shape_bomb",
                                      "virus_shape_dart",   "virus_shape_defense",  "virus_shape_slower",
                                      "virus_shape_speed",  "virus_shape_collider", "virus_shape_vampire"};
    // Adds 21 bodies to the 9 shapes above.
    for (const char* k : {"normal",   "attach",  "bomb",    "collider", "cure",   "dart",    "defense",
                          "dodge",    "expand",  "recover", "slower",   "speed",  "swallow", "track",
                          "triangle", "vampire", "boss_1",  "boss_2",   "boss_3", "boss_4",  "boss_5"})
        coloured.push_back(std::string("virus_") + k);
    // Turns the 30 base names into 180, such as virus_normal_0 to virus_normal_5. The unsuffixed
    // name is not asked for, in line with how the manifest expands a sprite with a palette.
    for (const std::string& c : coloured)
        for (int step = 0; step < 6; ++step)
            names.push_back(c + "_" + std::to_string(step));

    const auto& sprites = (*sMap)["sprites"];
    // EXPECT rather than ASSERT, so one run lists all missing names.
    for (const std::string& name : names)
        EXPECT_TRUE(sprites.contains(name)) << name;
}

TEST(pipeline_atlas_Backdrop, TilesVerticallyWithoutASeam) {
    std::string path = std::string(TAVRINE_TEST_ASSETS) + "/Textures/bg_space.png";
    int w = 0, h = 0, channels = 0;
    // Three channels are requested, so alpha is dropped and the stride below is 3.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 3);
    ASSERT_TRUE(pixels) << path;
    EXPECT_EQ(w, 1080);
    EXPECT_EQ(h, 1920);
    // The bottom row runs into the top row when the texture scrolls: their colour must match.
    double top[3] = {0, 0, 0}, bottom[3] = {0, 0, 0};
    // Sums each channel over the first and last rows; row h - 1 starts at byte (h - 1) * w * 3.
    for (int x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c) {
            top[c] += pixels[(0 * w + x) * 3 + c];
            bottom[c] += pixels[(static_cast<size_t>(h - 1) * w + x) * 3 + c];
        }
    // Compares the average colour of the two rows, not pixel against pixel. Averages of 40.0 and
    // 41.5 pass, 40.0 and 42.5 fail, on a scale of 0 to 255.
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(top[c] / w, bottom[c] / w, 2.0) << "channel " << c;
    stbi_image_free(pixels);
}

} // namespace
} // namespace tavrine
