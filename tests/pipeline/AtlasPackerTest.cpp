/*
 * Packs synthetic sprites into pages and checks the result against the source images. MakeImage
 * and MakeSet build opaque inputs, AtlasPacker::Pack turns them into an Atlas of placements and
 * page pixels, and ExpectSoundAtlas compares the two geometrically and pixel by pixel. Around that
 * core, the tests pin page size, spilling onto further pages, independence from input order,
 * rejected inputs, the colour of transparent pixels and the files Write leaves on disk. Apart from
 * the rejection cases, Pack must succeed before the atlas is inspected, so its result is asserted
 * first, with the error text as the message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "AtlasPacker.h"

namespace tavrine {
namespace {

// Opaque image whose every pixel encodes its sprite and position, so a misplaced copy shows.
SpriteImage MakeImage(const std::string& name, int w, int h, uint8_t tag) {
    SpriteImage img;
    img.name = name;
    img.width = w;
    img.height = h;
    // Widening the first factor makes the whole product size_t, so the byte count is not limited
    // by int. Four bytes per pixel, rows stored without gaps.
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = tag;
            // One step right adds 7 here and 3 to the next byte, one step down adds 1 and 5, so a
            // copy shifted by a pixel or with its axes swapped no longer matches. The casts wrap
            // large values at 256.
            p[1] = static_cast<uint8_t>(x * 7 + y);
            p[2] = static_cast<uint8_t>(y * 5 + x * 3);
            p[3] = 255;
        }
    }
    return img;
}

// The number is not zero-padded, so names sort as text: s10 comes before s2.
std::string Numbered(const char* prefix, int i) {
    std::string name = prefix;
    name += std::to_string(i);
    return name;
}

// The index doubles as the tag, which stays distinct for up to 256 images; the largest set here
// has 120. Sides start at 1, so no image is empty.
std::vector<SpriteImage> MakeSet(int count, int maxSide, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> side(1, maxSide);
    std::vector<SpriteImage> images;
    for (int i = 0; i < count; ++i)
        images.push_back(MakeImage(Numbered("s", i), side(rng), side(rng), static_cast<uint8_t>(i)));
    return images;
}

// Does no bounds check: the caller must pass a position inside the page. The pointer refers to the
// page's own buffer, so the page has to outlive it.
const uint8_t* PixelAt(const AtlasPage& page, int x, int y) {
    return &page.rgba[(static_cast<size_t>(y) * page.width + x) * 4];
}

// Checks the invariants every atlas must keep: each sprite once, inside its page with its padding,
// padded rectangles never overlapping, pixels copied exactly and the padding ring extruded.
void ExpectSoundAtlas(const std::vector<SpriteImage>& images, const Atlas& atlas, int padding) {
    // A failed ASSERT leaves only this helper, not the test that called it. With equal counts
    // settled first, the loop below looks up each placement by name.
    ASSERT_EQ(atlas.sprites.size(), images.size());
    std::map<std::string, const SpriteImage*> byName;
    for (const SpriteImage& img : images)
        byName[img.name] = &img;
    for (size_t i = 0; i < atlas.sprites.size(); ++i) {
        const SpritePlacement& a = atlas.sprites[i];
        ASSERT_TRUE(byName.count(a.name)) << a.name;
        const SpriteImage& img = *byName[a.name];
        // Checked before the index is used on the next line.
        ASSERT_LT(a.page, static_cast<int>(atlas.pages.size()));
        const AtlasPage& page = atlas.pages[a.page];
        EXPECT_EQ(a.width, img.width);
        EXPECT_EQ(a.height, img.height);
        // A placement's x and y are the corner of the sprite itself, with the padding outside it.
        // A 60 wide sprite with padding 2 at x = 2 spans 0 to 64 and just fits a 64 wide page.
        EXPECT_GE(a.x - padding, 0) << a.name;
        EXPECT_GE(a.y - padding, 0) << a.name;
        EXPECT_LE(a.x + a.width + padding, page.width) << a.name;
        EXPECT_LE(a.y + a.height + padding, page.height) << a.name;
        // Starting after i visits each pair once.
        for (size_t j = i + 1; j < atlas.sprites.size(); ++j) {
            const SpritePlacement& b = atlas.sprites[j];
            if (a.page != b.page) continue;
            // Both sprites bring their own ring, hence twice the padding. With padding 2, a sprite
            // at x = 2 and 60 wide allows the next one from 2 + 60 + 4 = 66; rings may touch but
            // not overlap.
            bool apart = a.x + a.width + 2 * padding <= b.x || b.x + b.width + 2 * padding <= a.x ||
                         a.y + a.height + 2 * padding <= b.y || b.y + b.height + 2 * padding <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name << " are closer than twice the padding";
        }
        for (int y = -padding; y < img.height + padding; ++y) {
            for (int x = -padding; x < img.width + padding; ++x) {
                // Clamping maps a ring position to the nearest edge pixel: x = -2 reads column 0,
                // x = width + 1 reads column width - 1, and ring corners read the corner pixel.
                // Exact colours can be demanded because MakeImage is fully opaque; the packer may
                // recolour transparent pixels.
                int sx = std::clamp(x, 0, img.width - 1), sy = std::clamp(y, 0, img.height - 1);
                const uint8_t* want = &img.rgba[(static_cast<size_t>(sy) * img.width + sx) * 4];
                const uint8_t* got = PixelAt(page, a.x + x, a.y + y);
                ASSERT_TRUE(std::equal(want, want + 4, got)) << a.name << " pixel " << x << "," << y;
            }
        }
    }
}

TEST(pipeline_atlas_Packer, PacksWithoutOverlapAndExtrudesEdges) {
    struct Case {
        int count, maxSide, padding, maxSize;
    };
    // Each set fits one page with room to spare. The first needs at most 40 x 64 x 64 = 163840
    // pixels of 1048576, and the last is a single pixel that grows to 5 x 5 with its ring.
    for (Case c : {Case{40, 60, 2, 1024}, Case{120, 30, 0, 512}, Case{25, 100, 4, 2048}, Case{1, 1, 2, 64}}) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << " padding " << c.padding);
        auto images = MakeSet(c.count, c.maxSide, 1234u + c.count);
        Atlas atlas;
        std::string error;
        // The options take the maximum page size first and the padding second, the reverse of the
        // order in Case.
        ASSERT_TRUE(AtlasPacker::Pack(images, {c.maxSize, c.padding}, atlas, error)) << error;
        EXPECT_EQ(atlas.pages.size(), 1u);
        ExpectSoundAtlas(images, atlas, c.padding);
        EXPECT_TRUE(std::is_sorted(atlas.sprites.begin(), atlas.sprites.end(),
                                   [](auto& a, auto& b) { return a.name < b.name; }));
    }
}

TEST(pipeline_atlas_Packer, ChoosesTheSmallestPageThatFits) {
    // 60 plus 2 on each side is exactly 64, so one more pixel would need a larger page.
    std::vector<SpriteImage> images{MakeImage("a", 60, 60, 1)};
    Atlas atlas;
    std::string error;
    ASSERT_TRUE(AtlasPacker::Pack(images, {4096, 2}, atlas, error)) << error;
    EXPECT_EQ(atlas.pages[0].width, 64);
    EXPECT_EQ(atlas.pages[0].height, 64);

    // Forty strips of 200 x 10 need a 512 wide page but only 280 of its rows: the page is cut to 384.
    images.clear();
    // A padded strip is 204 x 14. Two fit side by side in 512 columns, giving 20 rows of 14, or
    // 280. A 256 wide page would hold one per row and need 560 rows.
    for (int i = 0; i < 40; ++i)
        images.push_back(MakeImage(Numbered("strip", i), 200, 10, static_cast<uint8_t>(i)));
    // The atlas still holds the first result, so Pack has to replace it rather than append for the
    // counts below to hold.
    ASSERT_TRUE(AtlasPacker::Pack(images, {4096, 2}, atlas, error)) << error;
    ASSERT_EQ(atlas.pages.size(), 1u);
    EXPECT_EQ(atlas.pages[0].width, 512);
    EXPECT_EQ(atlas.pages[0].height, 384);
    ExpectSoundAtlas(images, atlas, 2);
}

TEST(pipeline_atlas_Packer, SpillsOntoMorePagesOnlyWhenOnePageIsFull) {
    // 30 sprites of 60x60 (64 with padding) cannot share one 256x256 page (16 fit).
    std::vector<SpriteImage> images;
    // Four padded sprites fit along each side of 256, so 16 go on the first page and the other 14
    // need a second.
    for (int i = 0; i < 30; ++i)
        images.push_back(MakeImage(Numbered("p", i), 60, 60, static_cast<uint8_t>(i)));
    Atlas atlas;
    std::string error;
    ASSERT_TRUE(AtlasPacker::Pack(images, {256, 2}, atlas, error)) << error;
    ASSERT_EQ(atlas.pages.size(), 2u);
    ExpectSoundAtlas(images, atlas, 2);
    // Pages are numbered from 0 only when there are several; a lone page keeps the bare name.
    EXPECT_EQ(AtlasPacker::PageFileNames("total", 2),
              (std::vector<std::string>{"total_0.png", "total_1.png"}));
    EXPECT_EQ(AtlasPacker::PageFileNames("total", 1), (std::vector<std::string>{"total.png"}));
}

TEST(pipeline_atlas_Packer, SameSpritesGiveTheSameBytesWhateverTheirOrder) {
    auto images = MakeSet(60, 48, 99u);
    auto shuffled = images;
    // A fixed seed keeps the shuffled order the same from run to run.
    std::mt19937 rng(5);
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    Atlas a, b;
    std::string error;
    ASSERT_TRUE(AtlasPacker::Pack(images, {}, a, error)) << error;
    ASSERT_TRUE(AtlasPacker::Pack(shuffled, {}, b, error)) << error;
    // Comparing the map as well as the encoded pages catches placements that depend on input
    // order.
    EXPECT_EQ(AtlasPacker::ToJson(a, "total"), AtlasPacker::ToJson(b, "total"));
    ASSERT_EQ(a.pages.size(), b.pages.size());
    for (size_t i = 0; i < a.pages.size(); ++i)
        EXPECT_EQ(AtlasPacker::EncodePng(a.pages[i]), AtlasPacker::EncodePng(b.pages[i]));
}

TEST(pipeline_atlas_Packer, RejectsSpritesItCannotPlace) {
    struct Case {
        std::vector<SpriteImage> images;
        std::string reason;
    };
    SpriteImage broken = MakeImage("broken", 4, 4, 0);
    // The image still claims 4 x 4, which takes 64 bytes, but now carries 10.
    broken.rgba.resize(10);
    // With a 256 limit, 300 is too wide before padding even counts. The two images called twice
    // differ in size and pixels, so the name alone makes them duplicates.
    std::vector<Case> cases{
        {{MakeImage("huge", 300, 10, 0)}, "larger than an atlas page"},
        {{MakeImage("twice", 4, 4, 0), MakeImage("twice", 8, 8, 1)}, "appears twice"},
        {{broken}, "no valid pixels"},
    };
    for (const Case& c : cases) {
        Atlas atlas;
        std::string error;
        EXPECT_FALSE(AtlasPacker::Pack(c.images, {256, 2}, atlas, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(pipeline_atlas_Packer, TransparentRimTakesTheColourOfItsNeighbour) {
    // A red dot in a transparent square: its neighbours stay invisible but turn red, so bilinear
    // filtering at the rim fades red to clear instead of through dark grey.
    SpriteImage img;
    img.name = "dot";
    img.width = img.height = 5;
    img.rgba.assign(5 * 5 * 4, 0);
    // Row 2, column 2 of a 5 wide image, byte offset 48. All other pixels start as transparent
    // black.
    uint8_t* centre = &img.rgba[(2 * 5 + 2) * 4];
    centre[0] = 250;
    centre[3] = 255;
    Atlas atlas;
    std::string error;
    ASSERT_TRUE(AtlasPacker::Pack({img}, {64, 2}, atlas, error)) << error;
    const SpritePlacement& s = atlas.sprites[0];
    // Column 3 of row 2 is the dot's right-hand neighbour. It should take the dot's red while its
    // alpha stays 0.
    const uint8_t* next = PixelAt(atlas.pages[0], s.x + 3, s.y + 2);
    EXPECT_EQ(next[0], 250);
    EXPECT_EQ(next[3], 0);
}

TEST(pipeline_atlas_Packer, WritesMapAndPagesAndDropsStalePages) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "tavrine_atlas_write_test";
    // A run that stopped at a failed ASSERT never reached the cleanup at the end, so leftovers are
    // cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Stands for a page of an earlier, larger atlas with the same base name. Write must delete it
    // but leave other.png, which does not belong to the atlas.
    std::ofstream(dir / "total_3.png") << "old";
    std::ofstream(dir / "other.png") << "keep";

    SpriteImage img = MakeImage("panel", 10, 12, 3);
    // Four different values expose a swapped order in the JSON. The pivot's 0.5 and 1.0 are exact
    // in float, so they compare equal to the doubles read back.
    img.border = {4, 3, 2, 1};
    img.pivot = {0.5f, 1.0f};
    Atlas atlas;
    std::string error;
    ASSERT_TRUE(AtlasPacker::Pack({img}, {}, atlas, error)) << error;
    ASSERT_TRUE(AtlasPacker::Write(atlas, dir.string(), "total", error)) << error;

    EXPECT_TRUE(fs::exists(dir / "total.png"));
    EXPECT_FALSE(fs::exists(dir / "total_3.png"));
    EXPECT_TRUE(fs::exists(dir / "other.png"));
    std::ifstream in(dir / "total.json");
    auto json = nlohmann::json::parse(in);
    EXPECT_EQ(json["pages"], nlohmann::json::array({"total.png"}));
    const auto& s = json["sprites"]["panel"];
    EXPECT_EQ(s["page"], 0);
    EXPECT_EQ(s["x"], atlas.sprites[0].x);
    EXPECT_EQ(s["y"], atlas.sprites[0].y);
    EXPECT_EQ(s["w"], 10);
    EXPECT_EQ(s["h"], 12);
    EXPECT_EQ(s["border"], nlohmann::json::array({4, 3, 2, 1}));
    EXPECT_EQ(s["pivot"], nlohmann::json::array({0.5, 1.0}));
    fs::remove_all(dir);
}

} // namespace
} // namespace tavrine
