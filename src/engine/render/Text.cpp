#include "engine/render/Text.h"

#include "engine/core/ClassRegistration.h"
#include "engine/render/FontCache.h"
#include "engine/render/TextTextures.h"
#include "engine/render/UIJson.h"
#include "engine/render/UISpace.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {
uint32_t Pack(SDL_Color c) {
    return (uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | c.a;
}

// Length in bytes of the UTF-8 sequence starting with `lead` (1 for stray bytes).
size_t SeqLen(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

uint32_t Decode(const std::string& s, size_t i, size_t len) {
    auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k])); };
    if (len == 1) return b(0);
    if (len == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (len == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

bool IsWide(uint32_t cp) {
    return cp >= 0x2E80;
}

int Width(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// The text cut into tokens that a line may break after: a word with its trailing spaces, or a
// single wide character; "\n" stands alone.
std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (size_t i = 0; i < text.size();) {
        size_t len = std::min(SeqLen(static_cast<unsigned char>(text[i])), text.size() - i);
        uint32_t cp = Decode(text, i, len);
        std::string ch = text.substr(i, len);
        i += len;
        if (cp == '\n') {
            if (!cur.empty()) out.push_back(std::move(cur)), cur.clear();
            out.emplace_back("\n");
        } else if (IsWide(cp)) {
            if (!cur.empty()) out.push_back(std::move(cur)), cur.clear();
            out.push_back(std::move(ch));
        } else if (cp == ' ') {
            cur += ch;
            // A space ends a word; following spaces stay with it.
            if (i >= text.size() || text[i] != ' ') out.push_back(std::move(cur)), cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}
} // namespace

std::set<Text*>& Text::Live() {
    // Never destroyed: texts that outlive static destruction (objects still in a scene at exit)
    // unregister from it.
    static auto* sLive = new std::set<Text*>();
    return *sLive;
}

Text::Text() {
    Live().insert(this);
}
Text::~Text() {
    FreeTexture();
    Live().erase(this);
}

void Text::OnDestroy() {
    FreeTexture();
}

void Text::FreeTexture() {
    TextTextures::Release(mShared);
    mShared = nullptr;
    mOwner = nullptr;
    mBuiltPx = -1;
}

void Text::ReleaseRenderer(SDL_Renderer* renderer) {
    for (Text* t : Live())
        if (t->mOwner == renderer) t->FreeTexture();
    TextTextures::ReleaseRenderer(renderer);
}

const TypeInfo& Text::StaticType() {
    static TypeInfo& t = []() -> TypeInfo& {
        TypeInfo& info = RegisterClass<Text, Component>("Tavrine.Text", &Graphic::StaticType())
                             .Field("text", &Text::text)
                             .Field("font", &Text::font)
                             .Field("fontSize", &Text::fontSize)
                             .Field("bestFit", &Text::bestFit)
                             .Field("minSize", &Text::minSize)
                             .Field("maxSize", &Text::maxSize)
                             .Field("wrap", &Text::wrap)
                             .Field("lineSpacing", &Text::lineSpacing)
                             .Field("outline", &Text::outline)
                             .Field("outlineColor", &Text::outlineColor)
                             .Field("outlineWidth", &Text::outlineWidth);
        info.AddMember(EnumMember("alignment", &Text::alignment,
                                  {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                   "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"}));
        return info;
    }();
    return t;
}

std::vector<std::string> Text::WrapLines(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    std::string line;
    auto flush = [&] {
        lines.push_back(TrimRight(line));
        line.clear();
    };
    for (std::string& tok : Tokens(text)) {
        if (tok == "\n") {
            flush();
            continue;
        }
        if (maxWidth <= 0 || !font || Width(font, TrimRight(line + tok)) <= maxWidth) {
            line += tok;
            continue;
        }
        if (!line.empty()) flush();
        if (Width(font, TrimRight(tok)) <= maxWidth) {
            line = tok;
            continue;
        }
        // A word longer than the line: cut it by characters.
        for (size_t i = 0; i < tok.size();) {
            size_t len = std::min(SeqLen(static_cast<unsigned char>(tok[i])), tok.size() - i);
            std::string ch = tok.substr(i, len);
            i += len;
            if (!line.empty() && Width(font, TrimRight(line + ch)) > maxWidth) flush();
            line += ch;
        }
    }
    if (!line.empty() || lines.empty()) flush();
    return lines;
}

bool Text::Fits(int px, float ppu, int maxW, int maxH) const {
    TTF_Font* f = FontCache::Get(font, px);
    if (!f) return true;
    const int o = outline ? std::max(1, static_cast<int>(std::lround(outlineWidth * ppu))) : 0;
    auto lines = WrapLines(f, text, wrap ? maxW - 2 * o : 0);
    int w = 0;
    for (const auto& l : lines)
        w = std::max(w, Width(f, l));
    const int lineH = static_cast<int>(std::lround(TTF_FontLineSkip(f) * lineSpacing));
    const int h = static_cast<int>(lines.size() - 1) * lineH + TTF_FontHeight(f);
    return w + 2 * o <= maxW && h + 2 * o <= maxH;
}

bool Text::Rebuild(SDL_Renderer* renderer, int px, int o, int wrapPx, SDL_Color fill, SDL_Color line,
                   bool counted, int builds) {
    const TextTextures::Key key{.renderer = renderer,
                                .text = text,
                                .font = font,
                                .pixelSize = px,
                                .outline = o,
                                .wrap = wrapPx,
                                .alignment = static_cast<int>(alignment),
                                .lineSpacing = lineSpacing,
                                .fill = Pack(fill),
                                .line = o > 0 ? Pack(line) : 0};
    const TextTextures::Entry* made = text.empty() ? nullptr : TextTextures::Acquire(key);
    if (!made && !text.empty()) {
        if (!counted && sBuildsThisFrame >= builds) return false;
        if (!counted) ++sBuildsThisFrame;
        made = Rasterise(key);
    }
    FreeTexture();
    mBuiltText = text;
    mBuiltFont = font;
    mBuiltPx = px;
    mBuiltOutline = o;
    mBuiltWrap = wrapPx;
    mBuiltAlign = key.alignment;
    mBuiltSpacing = lineSpacing;
    mBuiltFill = key.fill;
    mBuiltLine = Pack(line);
    if ((mShared = made)) Use(renderer, *made);
    return true;
}

const TextTextures::Entry* Text::Rasterise(const TextTextures::Key& key) {
    const int px = key.pixelSize, o = key.outline;
    TTF_Font* f = FontCache::Get(key.font, px);
    if (!f) return nullptr;
    auto lines = WrapLines(f, key.text, key.wrap > 0 ? std::max(1, key.wrap - 2 * o) : 0);
    std::vector<int> widths;
    int maxW = 0;
    for (const auto& l : lines)
        maxW = std::max(maxW, widths.emplace_back(Width(f, l)));
    const int lineH = static_cast<int>(std::lround(TTF_FontLineSkip(f) * key.lineSpacing));
    const int W = maxW + 2 * o, H = static_cast<int>(lines.size() - 1) * lineH + TTF_FontHeight(f) + 2 * o;
    if (W <= 0 || H <= 0) return nullptr;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return nullptr;
    SDL_FillRect(canvas, nullptr, 0);
    const int col = key.alignment % 3;
    const SDL_Color fill{Uint8(key.fill >> 24), Uint8(key.fill >> 16), Uint8(key.fill >> 8), 255};
    const SDL_Color line{Uint8(key.line >> 24), Uint8(key.line >> 16), Uint8(key.line >> 8), Uint8(key.line)};
    for (int pass = o > 0 ? 0 : 1; pass < 2; ++pass) {
        // One face serves both layers: the outline is switched on for the first and off for the fill.
        f = FontCache::Get(key.font, px, pass == 0 ? o : 0);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            const int x = col == 0 ? 0 : col == 1 ? (maxW - widths[i]) / 2 : maxW - widths[i];
            const int y = static_cast<int>(i) * lineH;
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, lines[i].c_str(), pass == 0 ? line : fill);
            if (!s) continue;
            // The first layer is copied so its edges keep their own colour; the fill blends over the outline.
            SDL_SetSurfaceBlendMode(s, pass == 0 || o == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_Rect dst{pass == 0 ? x : x + o, pass == 0 ? y : y + o, s->w, s->h};
            SDL_BlitSurface(s, nullptr, canvas, &dst);
            SDL_FreeSurface(s);
        }
    }
    ++sRasterised;
    // A renderer that draws on the CPU gets the pixels themselves, written straight to its screen.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(key.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0)
        return TextTextures::Add(key, nullptr, canvas, W, H);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(key.renderer, canvas);
    SDL_FreeSurface(canvas);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return TextTextures::Add(key, texture, nullptr, W, H);
}

void Text::BeginFrame() {
    sBuildsThisFrame = 0;
    TextTextures::NextFrame();
}

void Text::Use(SDL_Renderer* renderer, const TextTextures::Entry& entry) {
    mOwner = renderer;
    mTexW = entry.width;
    mTexH = entry.height;
}

void Text::Draw(const DrawContext& ctx) {
    if (text.empty()) return;
    const float drawnPpu = ctx.pixelsPerUnit();
    if (drawnPpu <= 0) return;
    // While the drawn scale keeps changing (a view popping in, a zoom) the texture made at the
    // last steady scale is stretched instead of the text being fitted and rasterised again every
    // frame; once the scale holds for kSteadyDraws draws the text is made at it. A text first
    // drawn shrunk is made at the screen's scale, where a view that pops in comes to rest.
    if (std::fabs(drawnPpu - mLastPpu) > drawnPpu * 1e-4f) {
        mLastPpu = drawnPpu;
        mSteady = 0;
    } else if (mSteady < kSteadyDraws) {
        ++mSteady;
    }
    float ppu = drawnPpu;
    if (mSteady < kSteadyDraws)
        ppu = mShared && mBuiltPpu > 0 ? mBuiltPpu : std::max(drawnPpu, UISpace::pixelsPerUnit());
    MakeTexture(ctx, ppu, kBuildsPerFrame);
    DrawBuilt(ctx, DrawColor(ctx).a);
}

bool Text::Prepare(const DrawContext& ctx) {
    if (text.empty()) return true;
    const float drawnPpu = ctx.pixelsPerUnit();
    if (drawnPpu <= 0) return true;
    // At the scale it is laid out at, where a hidden view rests (a strip shown at half size stays
    // so), within the smaller share of builds left to texts not shown yet; its first draw draws it
    // so. Far smaller than the screen's scale, it is taken for the start of a pop-in left over,
    // and made at the screen's scale where that comes to rest.
    const float screenPpu = UISpace::pixelsPerUnit();
    return MakeTexture(ctx, drawnPpu >= screenPpu * 0.25f ? drawnPpu : screenPpu, sPrepareBuilds);
}

bool Text::MakeTexture(const DrawContext& ctx, float ppu, int builds) {
    const Rect r = ctx.rect;
    const int maxW = static_cast<int>(std::lround(r.width * ppu));
    const int maxH = static_cast<int>(std::lround(r.height * ppu));
    SDL_Color fill = DrawColor(ctx);
    fill.a = 255;
    bool counted = false; // this draw used one of the frame's builds
    int size = fontSize;
    if (bestFit) {
        if (text != mFitText || maxW != mFitW || maxH != mFitH || minSize != mFitMin || maxSize != mFitMax) {
            if (sBuildsThisFrame >= builds) return false;
            ++sBuildsThisFrame;
            counted = true;
            int lo = std::max(1, std::min(minSize, maxSize)), hi = std::max(minSize, maxSize), best = lo;
            while (lo <= hi) {
                int mid = (lo + hi) / 2;
                if (Fits(std::max(1, static_cast<int>(std::lround(mid * ppu))), ppu, maxW, maxH)) {
                    best = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            mFitText = text, mFitW = maxW, mFitH = maxH, mFitMin = minSize, mFitMax = maxSize,
            mResolvedSize = best;
        }
        size = mResolvedSize;
    } else {
        mResolvedSize = fontSize;
    }
    const int px = std::max(1, static_cast<int>(std::lround(size * ppu)));
    const int o = outline ? std::max(1, static_cast<int>(std::lround(outlineWidth * ppu))) : 0;
    const int wrapPx = wrap ? maxW : 0;
    Color oc = outlineColor;
    if (grey()) {
        float l = oc.r * 0.299f + oc.g * 0.587f + oc.b * 0.114f;
        oc = {l, l, l, oc.a};
    }
    const SDL_Color line = DrawContext::ToSDL(oc);
    if (!mShared || mOwner != ctx.renderer || px != mBuiltPx || o != mBuiltOutline || wrapPx != mBuiltWrap ||
        static_cast<int>(alignment) != mBuiltAlign || lineSpacing != mBuiltSpacing ||
        Pack(fill) != mBuiltFill || (o > 0 && Pack(line) != mBuiltLine) || text != mBuiltText ||
        font != mBuiltFont) {
        if (!Rebuild(ctx.renderer, px, o, wrapPx, fill, line, counted, builds)) return false;
        mBuiltPpu = ppu;
    }
    return true;
}

void Text::DrawBuilt(const DrawContext& ctx, Uint8 alpha) {
    if (!mShared || mOwner != ctx.renderer || alpha == 0 || mBuiltPpu <= 0) return;
    const Rect r = ctx.rect;
    const float w = mTexW / mBuiltPpu, h = mTexH / mBuiltPpu, ou = mBuiltOutline / mBuiltPpu;
    const int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float x = col == 0 ? r.x - ou : col == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w + ou;
    float y = row == 0 ? r.y + r.height - h + ou : row == 1 ? r.y + (r.height - h) * 0.5f : r.y - ou;
    mRenderedSize = {w, h};
    const Rect dst{x, y, w, h};
    const SDL_FRect src{0, 0, float(mTexW), float(mTexH)};
    const SDL_Color color{255, 255, 255, alpha};
    if (ctx.Direct(dst, src, color, mShared->pixels, &mShared->spans)) {
        TextTextures::DrawnFromPixels(mShared);
        return;
    }
    if (SDL_Texture* texture = TextTextures::Texture(mShared)) ctx.Quad(texture, dst, src, color);
}

} // namespace tavrine
