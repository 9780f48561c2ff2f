/*
 * Makes link tags in a Text widget clickable. Refresh strips the tags from the widget's text and
 * keeps the shown string with the byte range of each link; LateUpdate repeats this when the text
 * changes. A click is traced back by FindLink, which rebuilds the widget's layout to turn the
 * point into a byte offset and looks that up in the ranges. OnPointerClick then opens the target
 * only if IsOpenable accepts its form.
 */
#include "tools/behaviours/HyperLink.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Log.h"
#include "engine/input/PointerEventData.h"
#include "engine/platform/Platform.h"
#include "engine/render/FontCache.h"
#include "engine/render/Text.h"
#include "engine/render/UISpace.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tavrine {

const TypeInfo& HyperLink::StaticType() {
    static TypeInfo& t = RegisterClass<HyperLink, Component>("Tavrine.HyperLink", &Component::StaticType());
    return t;
}

std::string HyperLink::ParseLinks(std::string_view rich, std::vector<Link>& links) {
    links.clear();
    std::string shown;
    size_t i = 0;
    while (i < rich.size()) {
        size_t open = rich.find("<link=", i);
        if (open == std::string_view::npos) break;
        size_t close = rich.find('>', open);
        size_t endTag = close == std::string_view::npos ? close : rich.find("</link>", close);
        // An unfinished tag ends the search, and the tail is appended below as it stands, markup
        // included.
        if (endTag == std::string_view::npos) break;
        // 6 is the length of the opening tag up to its equals sign.
        std::string_view id = rich.substr(open + 6, close - open - 6);
        // Strips one pair of matching quotes; the size test keeps a lone quote from counting as
        // both ends.
        if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front())
            id = id.substr(1, id.size() - 2);
        shown.append(rich.substr(i, open - i));
        Link link;
        link.id = std::string(id);
        // Offsets are bytes of the shown text, end exclusive: "Go " followed by a link reading
        // "here" gives 3 and 7.
        link.begin = shown.size();
        shown.append(rich.substr(close + 1, endTag - close - 1));
        link.end = shown.size();
        links.push_back(std::move(link));
        i = endTag + 7;
    }
    shown.append(rich.substr(std::min(i, rich.size())));
    return shown;
}

bool HyperLink::IsOpenable(std::string_view url) {
    // Control characters and spaces never belong in a link; a handler might split on them.
    for (const char ch : url)
        if (static_cast<unsigned char>(ch) <= ' ' || ch == 0x7f) return false;
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.substr(0, 2) == "//";
    return scheme == "mailto" && !rest.empty();
}

void HyperLink::Awake() {
    mText = GetComponent<Text>();
    Refresh();
}

void HyperLink::LateUpdate() {
    // The widget holds mShown after a refresh, so a difference means that new text was set.
    if (mText && mText->text != mShown) Refresh();
}

void HyperLink::Refresh() {
    if (!mText) return;
    mShown = ParseLinks(mText->text, mLinks);
    if (mText->text != mShown) mText->SetText(mShown);
}

// The result points into mLinks and is valid only until the next Refresh.
const HyperLink::Link* HyperLink::FindLink(Vector2 world) const {
    if (!mText || mLinks.empty()) return nullptr;
    // Lay the text out as the widget draws it, in pixels at the widget's resolution.
    const RectTransform& rt = mText->rectTransform();
    // Pixels per local unit; abs keeps a mirrored widget's negative scale usable.
    const float ppu = UISpace::pixelsPerUnit() * std::abs(rt.lossyScale().x);
    if (ppu <= 0) return nullptr;
    const int size = mText->resolvedFontSize() > 0 ? mText->resolvedFontSize() : mText->fontSize;
    TTF_Font* font = FontCache::Get(mText->font, std::max(1, static_cast<int>(std::lround(size * ppu))));
    if (!font) return nullptr;
    const Rect r = rt.rect();
    const int o = mText->outline ? std::max(1, static_cast<int>(std::lround(mText->outlineWidth * ppu))) : 0;
    const int maxW = static_cast<int>(std::lround(r.width * ppu));
    std::vector<std::string> lines =
        Text::WrapLines(font, mShown, mText->wrap ? std::max(1, maxW - 2 * o) : 0);
    auto width = [font](const std::string& s) {
        int w = 0, h = 0;
        if (!s.empty()) TTF_SizeUTF8(font, s.c_str(), &w, &h);
        return w;
    };
    std::vector<int> widths;
    int blockW = 0;
    for (const auto& l : lines)
        blockW = std::max(blockW, widths.emplace_back(width(l)));
    const int lineH = static_cast<int>(std::lround(TTF_FontLineSkip(font) * mText->lineSpacing));
    // The last line counts with its full font height: three lines with a step of 20 and a height
    // of 24 make 64.
    const int blockH = static_cast<int>(lines.size() - 1) * lineH + TTF_FontHeight(font);
    // Alignment counts row by row in threes: 5 gives column 2 and row 1, right and middle.
    const int col = static_cast<int>(mText->alignment) % 3, row = static_cast<int>(mText->alignment) / 3;
    const float w = blockW / ppu, h = blockH / ppu;
    const float left = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    const float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + h) * 0.5f : r.y + h;

    // Undoing the widget's transform lets the test below work on an upright rectangle even if the
    // widget is rotated.
    Vector2 local = rt.localToWorld().Inverse().Apply(world);
    float down = (top - local.y) * ppu;
    if (down < 0 || down >= blockH) return nullptr;
    size_t line = std::min(lines.size() - 1, static_cast<size_t>(down / lineH));

    // Where each line starts in the shown text: wrapping drops the spaces and breaks between lines.
    size_t cursor = 0, lineStart = 0;
    for (size_t i = 0; i <= line; ++i) {
        // Searching from the previous line's end keeps a repeated word from matching an earlier
        // line.
        size_t at = lines[i].empty() ? std::string::npos : mShown.find(lines[i], cursor);
        lineStart = at == std::string::npos ? cursor : at;
        cursor = lineStart + lines[i].size();
    }
    const std::string& text = lines[line];
    // Lines are aligned within the block: in a block 100 wide, a line of 60 starts at 20 when
    // centred and at 40 when right-aligned.
    float lineLeft = (left * ppu) + (col == 0   ? 0
                                     : col == 1 ? (blockW - widths[line]) / 2
                                                : blockW - widths[line]);
    float x = local.x * ppu - lineLeft;
    if (x < 0 || x > widths[line]) return nullptr;
    // The character under x: the first whose right edge passes it (UTF-8 sequences kept whole).
    size_t pos = 0;
    while (pos < text.size()) {
        size_t next = pos + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        // Measures the whole prefix rather than adding up characters, so kerning is included.
        if (width(text.substr(0, next)) >= x) break;
        pos = next;
    }
    size_t at = lineStart + pos;
    // The exclusive end keeps two adjoining links from both claiming the same byte.
    for (const Link& l : mLinks)
        if (at >= l.begin && at < l.end) return &l;
    return nullptr;
}

void HyperLink::OnPointerClick(PointerEventData& e) {
    const Link* link = FindLink(e.worldPosition());
    if (!link) return;
    if (IsOpenable(link->id)) {
        Platform::OpenURL(link->id);
        return;
    }
    std::string shown = link->id; // control characters would garble the log
    for (char& ch : shown)
        if (static_cast<unsigned char>(ch) < ' ' || ch == 0x7f) ch = '?';
    Log::Error("HyperLink: not opening \"" + shown + "\": only http, https and mailto links open");
}

} // namespace tavrine
