#pragma once

#include "engine/render/Graphic.h"
#include "engine/render/TextTextures.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace tavrine {

// A label drawn with SDL_ttf at the screen's resolution. The texture is rebuilt only when what it
// shows changes (text, size, colours, wrap width, font), and shared with other labels that show
// the same; fades only change its alpha, and a scale that keeps changing stretches the last
// texture until it settles.
class Text : public Graphic {
    TAVRINE_TYPE(Text)

public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    Text();
    ~Text() override;

    std::string text;
    // Resource path of the font; the bold face reads best for numbers.
    std::string font = "Fonts/NotoSansCJK-Regular";
    int fontSize = 36; // UI units
    Anchor alignment = Anchor::UpperLeft;
    // Largest size between minSize and maxSize at which the text fits its rectangle.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    bool wrap = true; // break lines at the rectangle's width
    float lineSpacing = 1;
    bool outline = false;
    Color outlineColor{0.08f, 0.06f, 0.2f, 1};
    float outlineWidth = 3; // UI units

    void SetText(std::string value) { text = std::move(value); }
    // The size used at the last draw (after best fit).
    int resolvedFontSize() const { return mResolvedSize; }
    // Size in UI units of the last drawn text block.
    Vector2 renderedSize() const { return mRenderedSize; }

    void Draw(const DrawContext& ctx) override;
    bool Prepare(const DrawContext& ctx) override;

    // Lines of `text` broken to fit `maxWidth` pixels (no limit when <= 0): at spaces, at line
    // feeds, and between any two CJK characters; a word wider than the line is cut by characters.
    static std::vector<std::string> WrapLines(TTF_Font* font, const std::string& text, int maxWidth);
    // Drops every text texture made for a renderer (before it is destroyed).
    static void ReleaseRenderer(SDL_Renderer* renderer);
    // A frame fits and rasterises at most this many texts; the others go on showing what they
    // showed (or nothing yet) for a frame or two, so a view opening with dozens of labels spreads
    // the cost. Texts another label already shows are free.
    static constexpr int kBuildsPerFrame = 4;
    // Texts of views not shown yet are made only while a frame has built fewer texts than this:
    // kPrepareBuildsPerFrame, unless a loading screen with little else to draw sets more.
    static constexpr int kPrepareBuildsPerFrame = 1;
    static void SetPrepareBuilds(int builds) { sPrepareBuilds = builds; }
    static bool canPrepare() { return sBuildsThisFrame < sPrepareBuilds; }
    // A new frame, with its own builds (called before each frame is drawn).
    static void BeginFrame();
    // How many times a text was rasterised since the start of the run (not counting textures
    // shared from another label).
    static size_t rasterised() { return sRasterised; }

protected:
    void OnDestroy() override;

private:
    bool Fits(int pixelSize, float ppu, int maxW, int maxH) const;
    // Fits the text and makes (or finds) its texture at `ppu` pixels per unit; false when the
    // frame had already made `builds` texts and this one needed another.
    bool MakeTexture(const DrawContext& ctx, float ppu, int builds);
    // Makes (or finds) the texture for what the text shows now; false, changing nothing, when the
    // frame has made `builds` texts already. `counted`: this draw already took its build (a fit).
    bool Rebuild(SDL_Renderer* renderer, int pixelSize, int outlinePx, int wrapPx, SDL_Color fill,
                 SDL_Color line, bool counted, int builds);
    static const TextTextures::Entry* Rasterise(const TextTextures::Key& key);
    // The texture as made, at the scale it was made for.
    void DrawBuilt(const DrawContext& ctx, Uint8 alpha);
    void Use(SDL_Renderer* renderer, const TextTextures::Entry& entry);
    void FreeTexture();

    const TextTextures::Entry* mShared = nullptr; // shared with every label showing the same
    SDL_Renderer* mOwner = nullptr;
    int mTexW = 0, mTexH = 0;
    // What the texture shows.
    std::string mBuiltText, mBuiltFont;
    int mBuiltPx = -1, mBuiltOutline = -1, mBuiltWrap = -1, mBuiltAlign = -1;
    float mBuiltSpacing = 0;
    uint32_t mBuiltFill = 0, mBuiltLine = 0;
    // Best fit is searched again only when the text, the rectangle or the scale change.
    std::string mFitText;
    int mFitW = -1, mFitH = -1, mFitMin = -1, mFitMax = -1, mResolvedSize = 0;
    Vector2 mRenderedSize{};
    // The scale the texture was made at, the one drawn last and for how many draws in a row.
    static constexpr int kSteadyDraws = 8;
    float mBuiltPpu = 0, mLastPpu = 0;
    int mSteady = 0;

    static std::set<Text*>& Live();
    static inline size_t sRasterised = 0;
    static inline int sBuildsThisFrame = 0;
    static inline int sPrepareBuilds = kPrepareBuildsPerFrame;
};

} // namespace tavrine
