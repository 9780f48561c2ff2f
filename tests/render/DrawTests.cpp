#include "RenderFixture.h"

#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/FontCache.h"
#include "engine/render/Material.h"
#include "engine/render/PixelTarget.h"
#include "engine/render/RawImage.h"
#include "engine/render/RectMask2D.h"
#include "engine/render/TextTextures.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

using namespace tavrine;
using test::RenderFixture;

namespace {
const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};
}

class Drawing : public RenderFixture {};

TEST_F(Drawing, LaterSiblingsDrawOnTopUntilACanvasOverridesTheOrder) {
    GameObject* a = Box("A", nullptr, {300, 300}, {200, 200}, kRed);
    Box("B", nullptr, {400, 300}, {200, 200}, kBlue);
    Draw();
    EXPECT_TRUE(IsBlue(At(350, 300)));
    EXPECT_TRUE(IsRed(At(250, 300)));

    auto* canvas = a->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 5;
    Draw();
    EXPECT_TRUE(IsRed(At(350, 300)));
    // Without the override the canvas draws in place again.
    canvas->overrideSorting = false;
    Draw();
    EXPECT_TRUE(IsBlue(At(350, 300)));
}

TEST_F(Drawing, GroupAlphaMultipliesDownTheTree) {
    GameObject* outer = Box("Outer", nullptr, {540, 960}, {400, 400}, Color::Clear());
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = Box("Inner", outer, {540, 960}, {400, 400}, Color::Clear());
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Box("White", inner, {540, 960}, {100, 100}, Color::White());
    Draw();
    EXPECT_NEAR(At(540, 960).r, 64, 3);
}

TEST_F(Drawing, MasksClipTheirSubtreeAndNestedMasksIntersect) {
    GameObject* outer = Box("Outer", nullptr, {300, 300}, {200, 200}, Color::Clear());
    outer->AddComponent<RectMask2D>();
    Box("Wide", outer, {300, 300}, {800, 50}, kRed);
    GameObject* inner = Box("Inner", outer, {350, 500}, {200, 600}, Color::Clear());
    inner->AddComponent<RectMask2D>();
    Box("Tall", inner, {350, 350}, {50, 800}, kBlue);
    Draw();
    EXPECT_TRUE(IsRed(At(220, 300)));
    EXPECT_TRUE(IsBlack(At(500, 300))); // outside the outer mask
    EXPECT_TRUE(IsBlue(At(350, 380)));  // inside both
    EXPECT_TRUE(IsBlack(At(350, 180))); // inside the inner, outside the outer
    EXPECT_TRUE(IsBlack(At(350, 450))); // inside the inner only
}

TEST_F(Drawing, FillAmountsCoverTheRightPart) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Vector2 filled, empty; // points relative to the centre of a 400 x 400 image
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.5f, {-100, 0}, {100, 0}},
        {Image::FillMethod::Horizontal, 1, 0.5f, {100, 0}, {-100, 0}},
        {Image::FillMethod::Vertical, 0, 0.25f, {0, -180}, {0, 0}},
        {Image::FillMethod::Vertical, 1, 0.25f, {0, 180}, {0, 0}},
        {Image::FillMethod::Radial360, 2, 0.25f, {100, 100}, {-100, 100}}, // from the top, clockwise
        {Image::FillMethod::Radial360, 2, 0.75f, {-100, -100}, {-100, 100}},
        {Image::FillMethod::Radial360, 0, 0.5f, {-100, 0}, {100, 0}}, // from the bottom: left half
    };
    for (const Case& c : cases) {
        test::ResetWorld();
        SceneManager::LoadScene(91);
        GameObject* g = Box("Fill", nullptr, {540, 960}, {400, 400}, kRed);
        auto* image = g->GetComponent<Image>();
        image->type = Image::Type::Filled;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        Draw();
        EXPECT_TRUE(IsRed(At(540 + c.filled.x, 960 + c.filled.y)))
            << int(c.method) << " " << c.origin << " " << c.amount;
        EXPECT_TRUE(IsBlack(At(540 + c.empty.x, 960 + c.empty.y)))
            << int(c.method) << " " << c.origin << " " << c.amount;
    }
}

TEST_F(Drawing, RotationAndScaleOfTransformsApply) {
    GameObject* g = Box("Bar", nullptr, {540, 960}, {400, 60}, kRed);
    g->rectTransform().localEulerAngles = {0, 0, 90};
    Draw();
    EXPECT_TRUE(IsRed(At(540, 960 + 150)));
    EXPECT_TRUE(IsBlack(At(540 + 150, 960)));
    g->rectTransform().localEulerAngles = {};
    g->rectTransform().localScale = {0.5f, 1, 1};
    Draw();
    EXPECT_TRUE(IsRed(At(540 + 80, 960)));
    EXPECT_TRUE(IsBlack(At(540 + 120, 960)));
}

TEST_F(Drawing, SpritesComeFromTheAtlasAndTheGreyMaterialDesaturatesThem) {
    GameObject* g = Box("Button", nullptr, {540, 960}, {400, 200});
    auto* image = g->GetComponent<Image>();
    image->SetSprite("btn_green");
    ASSERT_NE(image->sprite(), nullptr) << "the built atlas has btn_green";
    image->type = Image::Type::Sliced;
    Draw();
    SDL_Color c = At(540, 960);
    EXPECT_GT(c.g, c.r + 40);
    image->SetMaterial(Material::Find("Materials/UIGrey"));
    Draw();
    c = At(540, 960);
    EXPECT_LE(std::abs(c.r - c.g), 2);
    EXPECT_LE(std::abs(c.g - c.b), 2);
    // An unknown name leaves the image without a sprite, and it draws nothing.
    image->SetSprite("no_such_sprite");
    EXPECT_EQ(image->sprite(), nullptr);
    Draw();
    EXPECT_TRUE(IsBlack(At(540, 960)));
}

TEST_F(Drawing, BestFitShrinksLongTextAndKeepsShortTextAtTheMaximum) {
    GameObject* g = GameObject::Create("Label");
    g->rectTransform().sizeDelta = {400, 100};
    auto* text = g->AddComponent<Text>();
    text->bestFit = true;
    text->minSize = 10;
    text->maxSize = 50;
    text->text = "OK";
    Draw();
    EXPECT_EQ(text->resolvedFontSize(), 50);
    text->text = "A much longer line of text that cannot fit this box at fifty";
    Draw();
    EXPECT_LT(text->resolvedFontSize(), 30);
    EXPECT_GE(text->resolvedFontSize(), 10);
    EXPECT_LE(text->renderedSize().x, 400.5f);
}

TEST_F(Drawing, WrapBreaksAtSpacesAndBetweenChineseCharacters) {
    TTF_Font* font = FontCache::Get(FontCache::kRegular, 40);
    ASSERT_NE(font, nullptr);
    auto lines = Text::WrapLines(font, "one two three four", 200);
    ASSERT_GE(lines.size(), 2u);
    for (const auto& l : lines)
        EXPECT_TRUE(l.empty() || (l.front() != ' ' && l.back() != ' ')) << l;
    EXPECT_EQ(Text::WrapLines(font, "a\nb", 0), (std::vector<std::string>{"a", "b"}));
    auto cjk = Text::WrapLines(font, "病毒来了快躲开", 90);
    EXPECT_GE(cjk.size(), 3u);
    std::string joined;
    for (const auto& l : cjk)
        joined += l;
    EXPECT_EQ(joined, "病毒来了快躲开");
}

namespace {
// How many open files of this process are font files.
int OpenFontFiles() {
    int n = 0;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
        if (!ec && target.size() > 4 && target.compare(target.size() - 4, 4, ".ttc") == 0) ++n;
    }
    return n;
}
} // namespace

// Best-fit texts try many sizes: a long session kept dozens of faces of the CJK collections, a
// few megabytes each, for the rest of the run. Each font keeps a few faces and switches their size,
// and a switched face measures as a fresh one. An outlined text and its fill are two faces, each
// keeping its outline: one face switched between them rendered every glyph of an outlined label
// anew, twice (a millisecond a label, each time a virus's hit points changed).
TEST_F(Drawing, FontFacesKeepTheirOutlineAndAreBoundedInNumber) {
    FontCache::Clear();
    EXPECT_EQ(OpenFontFiles(), 0);
    TTF_Font* plain = FontCache::Get(FontCache::kRegular, 40);
    ASSERT_NE(plain, nullptr);
    TTF_Font* outlined = FontCache::Get(FontCache::kRegular, 40, 3);
    ASSERT_NE(outlined, nullptr);
    EXPECT_NE(outlined, plain);
    EXPECT_EQ(FontCache::Get(FontCache::kRegular, 40), plain);
    EXPECT_EQ(FontCache::Get(FontCache::kRegular, 40, 3), outlined);
    EXPECT_EQ(TTF_GetFontOutline(plain), 0);
    EXPECT_EQ(TTF_GetFontOutline(outlined), 3);
    EXPECT_EQ(OpenFontFiles(), 2);
    auto measure = [](const char* font, int size) {
        TTF_Font* f = FontCache::Get(font, size);
        int w = 0, h = 0;
        EXPECT_EQ(TTF_SizeUTF8(f, "Level 12 病毒", &w, &h), 0);
        return std::make_tuple(w, h, TTF_FontHeight(f), TTF_FontAscent(f));
    };
    const auto fresh40 = measure(FontCache::kBold, 40), fresh13 = measure(FontCache::kBold, 13);
    for (int size = 10; size < 210; ++size)
        for (const char* font : {FontCache::kRegular, FontCache::kBold})
            ASSERT_NE(FontCache::Get(font, size, size % 3), nullptr) << size;
    EXPECT_EQ(OpenFontFiles(), static_cast<int>(2 * FontCache::kFacesPerFont));
    EXPECT_EQ(FontCache::openCount(), 2 * FontCache::kFacesPerFont);
    EXPECT_EQ(measure(FontCache::kBold, 40), fresh40);
    EXPECT_EQ(measure(FontCache::kBold, 13), fresh13);
    FontCache::Clear();
    EXPECT_EQ(OpenFontFiles(), 0);
}

// An outlined and a plain text of one size each draw as asked.
TEST_F(Drawing, OutlinedAndPlainTextsOfOneSizeEachDrawAsAsked) {
    auto label = [](const char* name, float y, bool outline) {
        GameObject* g = GameObject::Create(name);
        g->rectTransform().sizeDelta = {600, 120};
        g->rectTransform().SetPosition(UISpace::UIToWorld({540, y}));
        auto* text = g->AddComponent<Text>();
        text->text = "HHHH";
        text->fontSize = 80;
        text->color = {0, 0, 1, 1};
        text->outline = outline;
        text->outlineColor = {1, 0, 0, 1};
        text->outlineWidth = 6;
        return text;
    };
    label("Outlined", 1300, true);
    label("Plain", 600, false);
    Draw();
    auto count = [this](float y, bool (*is)(SDL_Color)) {
        int n = 0;
        for (float x = 240; x < 840; x += 1)
            for (float dy = -60; dy < 60; dy += 2)
                n += is(At(x, y + dy)) ? 1 : 0;
        return n;
    };
    EXPECT_GT(count(1300, IsRed), 50);
    EXPECT_GT(count(1300, IsBlue), 50);
    EXPECT_EQ(count(600, IsRed), 0);
    EXPECT_GT(count(600, IsBlue), 50);
}

// A view popping in scales its panel every frame; fitting and rasterising each of its texts anew
// every frame made the opening frames of a view slow. The texture is stretched while the scale
// moves, and once it holds the text looks exactly as one that never moved.
TEST_F(Drawing, TextUnderAChangingScaleIsMadeAgainOnlyOnceTheScaleHolds) {
    auto label = [](const char* name, float x) {
        GameObject* panel = GameObject::Create(name);
        panel->rectTransform().SetPosition(UISpace::UIToWorld({x, 960}));
        GameObject* g = GameObject::Create("Label", panel);
        g->rectTransform().sizeDelta = {400, 200};
        auto* text = g->AddComponent<Text>();
        text->text = "Daily Sign-in 签到";
        text->bestFit = true;
        text->minSize = 20;
        text->maxSize = 60;
        text->outline = true;
        return panel;
    };
    GameObject* popping = label("Popping", 270);
    const size_t before = Text::rasterised();
    for (int frame = 0; frame <= 20; ++frame) {
        const float t = frame / 20.0f, s = 0.6f + 0.5f * t - (t > 0.8f ? (t - 0.8f) * 0.5f : 0);
        popping->rectTransform().localScale = {s, s, 1};
        Draw();
    }
    EXPECT_LE(Text::rasterised() - before, 2u);
    for (int frame = 0; frame < 10; ++frame)
        Draw();
    label("Still", 810);
    Draw();
    int lit = 0;
    for (int y = 860; y < 1060; ++y)
        for (int x = 70; x < 470; ++x) {
            const SDL_Color a = At(x, y), b = At(x + 540, y);
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << x << "," << y;
            lit += IsBlack(a) ? 0 : 1;
        }
    EXPECT_GT(lit, 1000);
}

// A view made anew each time (the test advert) and a list whose numbers move on by one rasterised
// the same texts again on every opening. Labels that show the same share one texture, kept a
// while after the last of them goes, within a bound.
TEST_F(Drawing, LabelsShowingTheSameShareOneTextureThatOutlivesThemWithinABound) {
    auto label = [](const char* text, float y, Color color = Color::White()) {
        GameObject* g = GameObject::Create("Label");
        g->rectTransform().sizeDelta = {800, 150};
        g->rectTransform().SetPosition(UISpace::UIToWorld({540, y}));
        auto* t = g->AddComponent<Text>();
        t->text = text;
        t->fontSize = 70;
        t->outline = true;
        t->color = color;
        return g;
    };
    GameObject* first = label("INTERSTITIAL AD", 1500);
    Draw();
    const size_t made = Text::rasterised();
    GameObject* second = label("INTERSTITIAL AD", 1000);
    Draw();
    EXPECT_EQ(Text::rasterised(), made);
    for (int y = -75; y < 75; ++y)
        for (int x = 140; x < 940; ++x) {
            const SDL_Color a = At(x, 1500 + y), b = At(x, 1000 + y);
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << x << "," << y;
        }
    GameObject::Destroy(first);
    GameObject::Destroy(second);
    test::RunFrame();
    label("INTERSTITIAL AD", 500);
    Draw();
    EXPECT_EQ(Text::rasterised(), made);
    label("INTERSTITIAL AD", 1500, {1, 0, 0, 1}); // another colour is another picture
    Draw();
    EXPECT_EQ(Text::rasterised(), made + 1);
    EXPECT_TRUE(IsRed(At(540, 1500)) || IsRed(At(545, 1500)) || IsRed(At(535, 1500)) || IsRed(At(540, 1505)));

    for (int i = 0; i < 300; ++i) {
        GameObject* g = label(std::to_string(100000 + i).c_str(), 960);
        Draw();
        GameObject::Destroy(g);
        test::RunFrame();
    }
    EXPECT_GT(TextTextures::idleBytes(), 0u);
    EXPECT_LE(TextTextures::idleBytes(), TextTextures::kIdleBytes);
}

// The ship upgrade view opened with 25 labels fitted and rasterised in its first frame. A frame
// makes a bounded number; the rest follow in the next frames, and a label whose text changed
// goes on showing its old text until its turn rather than nothing.
TEST_F(Drawing, AViewOfManyNewLabelsShowsThemOverAFewFrames) {
    constexpr int kLabels = 30;
    std::vector<Text*> labels;
    for (int i = 0; i < kLabels; ++i) {
        GameObject* g = GameObject::Create("Label");
        g->rectTransform().sizeDelta = {340, 120};
        g->rectTransform().SetPosition(UISpace::UIToWorld({190.0f + (i % 3) * 350, 100.0f + (i / 3) * 180}));
        auto* t = g->AddComponent<Text>();
        t->text = "Label " + std::to_string(i);
        t->alignment = Text::Anchor::MiddleCenter;
        t->bestFit = i % 2 == 0;
        t->fontSize = 50;
        labels.push_back(t);
    }
    auto lit = [this](const Text* t) {
        const Vector2 c = UISpace::WorldToUI(t->rectTransform().position());
        int n = 0;
        for (float dx = -150; dx < 150; dx += 2)
            for (float dy = -40; dy < 40; dy += 4)
                n += IsBlack(At(c.x + dx, c.y + dy)) ? 0 : 1;
        return n;
    };
    int frames = 0;
    for (size_t before = Text::rasterised(); frames < 10; ++frames) {
        Draw();
        EXPECT_LE(Text::rasterised() - before, static_cast<size_t>(Text::kBuildsPerFrame));
        before = Text::rasterised();
        if (std::all_of(labels.begin(), labels.end(), [&](const Text* t) { return lit(t) > 0; })) break;
    }
    EXPECT_GE(frames, 2);
    EXPECT_LT(frames, 10);
    for (Text* t : labels)
        t->text += "!";
    Draw();
    for (const Text* t : labels)
        EXPECT_GT(lit(t), 0) << t->text;
}

// A view made ahead and kept hidden makes its labels a few a frame before it opens (the shown
// frame's own texts first), only those that will show, and opens complete on its first frame
// without making any. One opened before it was done draws its own as any view does.
TEST_F(Drawing, AHiddenViewMakesItsLabelsAheadAndOpensCompleteOnItsFirstFrame) {
    auto makeView = [](const char* name) {
        GameObject* root = GameObject::Create(name);
        root->rectTransform().sizeDelta = {1080, 1920};
        for (int i = 0; i < 7; ++i) {
            GameObject* g = GameObject::Create("Label", root);
            g->rectTransform().sizeDelta = {340, 120};
            g->rectTransform().anchoredPosition = {-350.0f + (i % 3) * 350, -600.0f + (i / 3) * 200};
            auto* t = g->AddComponent<Text>();
            t->text = std::string(name) + " " + std::to_string(i);
            t->bestFit = i % 2 == 0;
            t->fontSize = 50;
            if (i == 6) g->SetActive(false); // hidden inside the view: nothing to make for it yet
        }
        root->SetActive(false);
        UIRenderer::PrepareAhead(root);
        return root;
    };
    GameObject* view = makeView("Ahead");
    GameObject* shown = Box("Shown", nullptr, {540, 1700}, {600, 120});
    auto* label = GameObject::Create("Label", shown)->AddComponent<Text>();
    label->text = "0";
    const size_t start = Text::rasterised();
    int frames = 0;
    for (; frames < 20 && UIRenderer::preparing() > 0; ++frames) {
        const size_t before = Text::rasterised();
        label->text = std::to_string(frames % 2); // the shown label is made first, and counts
        Draw();
        EXPECT_LE(Text::rasterised() - before, static_cast<size_t>(Text::kPrepareBuildsPerFrame));
    }
    EXPECT_EQ(UIRenderer::preparing(), 0u);
    EXPECT_EQ(Text::rasterised() - start, 2u + 6u); // both texts of the shown label, six of the view

    view->SetActive(true);
    const size_t before = Text::rasterised();
    Draw();
    EXPECT_EQ(Text::rasterised(), before);
    const std::vector<uint32_t> first(static_cast<uint32_t*>(surface->pixels),
                                      static_cast<uint32_t*>(surface->pixels) + kW * kH);
    Draw();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), static_cast<uint32_t*>(surface->pixels)));

    GameObject* early = makeView("Early");
    Draw();
    early->SetActive(true);
    for (int frame = 0; frame < 3; ++frame)
        Draw();
    EXPECT_EQ(UIRenderer::preparing(), 0u);
}

// A label a hidden view shows shrunk (a level strip at half size) is made ahead at that size: it
// opens drawn as made and is not made again once its scale has held. One laid out tiny (a pop-in's
// start left over) is made at the screen's scale, where the pop-in comes to rest.
TEST_F(Drawing, AHiddenViewsLabelsAreMadeAtTheSizeTheyRestAt) {
    for (const float scale : {0.5f, 0.8f, 0.1f}) {
        SCOPED_TRACE(scale);
        test::ResetWorld();
        SceneManager::LoadScene(91);
        GameObject* root = GameObject::Create("View");
        root->rectTransform().sizeDelta = {1080, 1920};
        GameObject* strip = GameObject::Create("Strip", root);
        strip->rectTransform().sizeDelta = {600, 200};
        strip->rectTransform().localScale = {scale, scale, 1};
        auto* label = GameObject::Create("Label", strip)->AddComponent<Text>();
        label->gameObject()->rectTransform().sizeDelta = {600, 200};
        label->text = "Level 12";
        label->fontSize = 80;
        root->SetActive(false);
        UIRenderer::PrepareAhead(root);
        for (int frame = 0; frame < 5 && UIRenderer::preparing() > 0; ++frame)
            Draw();
        ASSERT_EQ(UIRenderer::preparing(), 0u);
        root->SetActive(true);
        const bool popIn = scale < 0.25f;
        const size_t before = Text::rasterised();
        for (int frame = 0; frame < 12; ++frame) {
            if (popIn) { // grows to rest over a few frames, then holds
                const float k = std::min(1.0f, scale + frame * 0.25f);
                strip->rectTransform().localScale = {k, k, 1};
            }
            Draw();
        }
        EXPECT_EQ(Text::rasterised(), before);
    }
}

TEST_F(Drawing, RawImagesRepeatTheirTextureAndSurviveAbsurdRanges) {
    GameObject* g = GameObject::Create("Backdrop");
    g->rectTransform().sizeDelta = {400, 400};
    auto* raw = g->AddComponent<RawImage>();
    raw->texture = "Textures/bg_space";
    raw->uvRect = {0.25f, 0, 2, 1}; // two repeats across
    Draw();
    EXPECT_FALSE(IsBlack(At(540 - 150, 960)));
    EXPECT_FALSE(IsBlack(At(540 + 150, 960)));
    // Scrolled very far or asked for millions of repeats: drawn (capped), never stuck.
    for (Rect uv : {Rect{1e9f, 3e8f, 1, 1}, Rect{0, 0, 1e7f, 1e7f}}) {
        raw->uvRect = uv;
        Draw();
    }
    raw->texture = "Textures/no_such_texture"; // logged once, draws nothing
    Draw();
    EXPECT_TRUE(IsBlack(At(540, 960)));
}

// The backdrop's decoded pixels stayed beside its texture: two screen-sized copies on a renderer
// that draws on the CPU.
TEST_F(Drawing, ImagesKeepNoDecodedCopyBesideTheirTexture) {
    TextureCache::Clear();
    GameObject* g = GameObject::Create("Backdrop");
    g->rectTransform().sizeDelta = {1080, 1920};
    auto* raw = g->AddComponent<RawImage>();
    raw->texture = "Textures/bg_space";
    for (int frame = 0; frame < 12; ++frame)
        Draw();
    EXPECT_EQ(TextureCache::pixelBytes(), 0u);
    const SDL_Color plain = At(540, 960);
    raw->SetMaterial(Material::Find("Materials/UIGrey"));
    Draw();
    EXPECT_EQ(TextureCache::pixelBytes(), 0u);
    const SDL_Color grey = At(540, 960);
    EXPECT_LE(std::abs(grey.r - grey.g) + std::abs(grey.g - grey.b), 3);
    EXPECT_GT(std::abs(plain.r - plain.b) + std::abs(plain.g - plain.b), 3); // the plain one has colour
}

// Drawn into the CPU's pixels, the backdrop copies from its decoded image. Its texture was made
// and the pixels dropped, so the same draw decoded the file again: twice per size, on the frame's
// thread, a 40 ms frame each time the main screen's backdrop settled at a new size.
TEST_F(Drawing, ABackdropDrawnIntoThePixelsIsDecodedOncePerSize) {
    TextureCache::Clear();
    GameObject* g = GameObject::Create("Backdrop");
    g->rectTransform().sizeDelta = {1080, 1920};
    auto* raw = g->AddComponent<RawImage>();
    raw->texture = "Textures/bg_space";
    auto drawIntoPixels = [&] {
        PixelTarget::Bind(renderer, surface);
        if (PixelTarget* t = PixelTarget::Begin(renderer)) t->Fill({0, 0, kW, kH}, {0, 0, 0, 255}, nullptr);
        UIRenderer::DrawTo(renderer, kW, kH);
        if (PixelTarget* t = PixelTarget::Begin(renderer)) t->Finish();
        PixelTarget::Bind(renderer, nullptr);
    };
    const int before = TextureCache::decodes();
    for (int frame = 0; frame < 12; ++frame)
        drawIntoPixels();
    EXPECT_EQ(TextureCache::decodes() - before, 1);
    EXPECT_FALSE(IsBlack(At(540, 960)));

    // Drawn at another size: that size is made once, in the background.
    g->rectTransform().sizeDelta = {720, 1280};
    for (int frame = 0; frame < 400 && TextureCache::decodes() - before < 2; ++frame) {
        drawIntoPixels();
        SDL_Delay(1);
    }
    for (int frame = 0; frame < 12; ++frame)
        drawIntoPixels();
    EXPECT_EQ(TextureCache::decodes() - before, 2);
    EXPECT_FALSE(IsBlack(At(540, 960)));
}

// A backdrop's texture for a new size is made on a worker after the size has held a few draws,
// and until then the old one is drawn stretched: a costly frame, and not what the settled
// backdrop looks like. A size made ahead (under the loading screen's cover, or for the end of a
// zoom) or one shown before must show from its first frame, with no decode in that frame.
TEST_F(Drawing, ABackdropShowsAtASizeMadeAheadFromItsFirstFrame) {
    struct Case {
        const char* name;
        Vector2 before;                    // the size drawn first
        bool covered;                      // drawn under an opaque screen-filling cover until shown
        float ahead;                       // made ahead at this factor of its size (0: not asked)
        std::vector<Vector2> settledSizes; // sizes shown long enough to be made in between
        Vector2 after;                     // the size it is then shown at
    };
    const Case cases[] = {
        {"shown when its cover goes", {900, 1600}, true, 0, {}, {900, 1600}},
        {"zoomed to the size made ahead", {700, 1244}, false, 1.2f, {}, {840, 1493}},
        {"zoomed back to a size shown before", {700, 1244}, false, 0, {{840, 1493}}, {840, 1493}},
    };
    auto capture = [&] {
        return std::vector<uint32_t>(static_cast<uint32_t*>(surface->pixels),
                                     static_cast<uint32_t*>(surface->pixels) + kW * kH);
    };
    auto settle = [&] { // drawn until any texture made for it in the background is in use
        for (int frame = 0; frame < 40; ++frame) {
            Draw();
            SDL_Delay(2);
        }
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        test::ResetWorld();
        TextureCache::Clear();
        SceneManager::LoadScene(91);
        GameObject* g = GameObject::Create("Backdrop");
        g->rectTransform().sizeDelta = k.before;
        auto* raw = g->AddComponent<RawImage>();
        raw->texture = "Textures/bg_space";
        GameObject* cover = nullptr;
        if (k.covered) {
            cover = GameObject::Create("Cover");
            cover->rectTransform().sizeDelta = {1080, 1920};
            cover->AddComponent<RawImage>()->texture = "Textures/bg_space";
            for (int frame = 0; frame < 12; ++frame)
                Draw();
        } else {
            settle();
        }
        for (Vector2 size : k.settledSizes) {
            g->rectTransform().sizeDelta = size;
            settle();
            g->rectTransform().sizeDelta = k.before;
            settle();
        }
        if (k.ahead > 0) raw->MakeAhead(renderer, k.ahead);
        TextureCache::FinishPending(); // as the end of loading does
        if (cover) cover->SetActive(false);
        g->rectTransform().sizeDelta = k.after;
        const int decodes = TextureCache::decodes();
        Draw();
        EXPECT_EQ(TextureCache::decodes(), decodes);
        const std::vector<uint32_t> first = capture();
        settle();
        EXPECT_TRUE(first == capture());
    }
}

TEST_F(Drawing, TiledImagesRepeatTheSpriteAtItsOwnSize) {
    GameObject* g = Box("Coins", nullptr, {540, 960}, {288, 96});
    auto* image = g->GetComponent<Image>();
    image->SetSprite("icon_coin"); // 96 x 96, round
    ASSERT_NE(image->sprite(), nullptr);
    image->type = Image::Type::Tiled;
    Draw();
    for (float x : {444.0f, 540.0f, 636.0f})
        EXPECT_FALSE(IsBlack(At(x, 960))) << x;
    for (float x : {397.0f, 492.0f, 588.0f, 683.0f})
        EXPECT_TRUE(IsBlack(At(x, 913))) << "corner at " << x;
}

// Under an opaque backdrop that fills the screen nothing can show, so nothing under it is drawn;
// anything that lets a pixel of what is under it through (a fade, a gap at an edge, a turn, a
// mask) draws everything as before.
TEST_F(Drawing, OnlyAnOpaqueScreenFillingBackdropHidesWhatIsUnderIt) {
    struct Case {
        const char* name;
        void (*change)(GameObject* cover, RawImage* raw);
        bool hides;
        bool inMask = false; // the cover goes into a parent that change makes a mask
    };
    const Case cases[] = {
        {"opaque, whole screen", [](GameObject*, RawImage*) {}, true},
        {"larger than the screen",
         [](GameObject* c, RawImage*) {
             c->rectTransform().sizeDelta = {1200, 2000};
         },
         true},
        {"faded a little", [](GameObject*, RawImage* r) { r->color.a = 0.98f; }, false},
        {"under a fading group",
         [](GameObject* c, RawImage*) { c->AddComponent<CanvasGroup>()->alpha = 0.98f; }, false},
        {"two pixels short of the left edge",
         [](GameObject* c, RawImage*) {
             c->rectTransform().sizeDelta = {1078, 1920};
             c->rectTransform().SetPosition(UISpace::UIToWorld({541, 960}));
         },
         false},
        {"turned a degree", [](GameObject* c, RawImage*) { c->rectTransform().localEulerAngles.z = 1; },
         false},
        {"inside a mask", [](GameObject* m, RawImage*) { m->AddComponent<RectMask2D>(); }, false, true},
        {"showing no texture", [](GameObject*, RawImage* r) { r->texture = "Textures/no_such_texture"; },
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        test::ResetWorld();
        SceneManager::LoadScene(91);
        GameObject* under = Box("Under", nullptr, {540, 960}, {1080, 1920}, kRed);
        GameObject* cover = GameObject::Create("Cover");
        cover->rectTransform().sizeDelta = {1080, 1920};
        auto* raw = cover->AddComponent<RawImage>();
        raw->texture = "Textures/bg_space";
        if (k.inMask) {
            GameObject* mask = Box("Mask", nullptr, {540, 960}, {1000, 1900}, Color::Clear());
            k.change(mask, raw);
            cover->SetParent(mask);
        } else {
            k.change(cover, raw);
        }
        Box("Above", nullptr, {540, 960}, {100, 100}, kBlue);
        Draw();
        // Under, the cover and the box above, and the mask when there is one.
        EXPECT_EQ(UIRenderer::lastDrawCount(), (k.hides ? 2 : 3) + (k.inMask ? 1 : 0));
        EXPECT_TRUE(IsBlue(At(540, 960))); // what is above is always drawn
        // Where the cover is drawn, the picture is the one drawn without what it covers.
        std::vector<uint32_t> with(static_cast<uint32_t*>(surface->pixels),
                                   static_cast<uint32_t*>(surface->pixels) + kW * kH);
        under->SetActive(false);
        Draw();
        const bool same = std::equal(with.begin(), with.end(), static_cast<uint32_t*>(surface->pixels));
        EXPECT_EQ(same, k.hides);
    }
}
