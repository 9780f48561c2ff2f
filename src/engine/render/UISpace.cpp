/*
 * Holds the current screen size, reference resolution and virtual size, and maps points between
 * them. Apply is the one place that recomputes the virtual size, and it also gives RectTransform a
 * root rectangle centred on the origin. ScreenToUI and UIToScreen only read the stored result.
 */
#include "engine/render/UISpace.h"

#include "engine/core/RectTransform.h"
#include "engine/render/Display.h"

namespace tavrine {

Vector2 UISpace::VirtualSize(float screenWidth, float screenHeight, Vector2 reference) {
    if (screenWidth <= 0 || screenHeight <= 0 || reference.x <= 0 || reference.y <= 0) return reference;
    const float aspect = screenWidth / screenHeight;
    const float refAspect = reference.x / reference.y;
    // For a 1080 x 1920 reference, a 2000 x 2000 screen gives 1920 x 1920 units, while a 1080 x
    // 2400 one stays 1080 wide.
    const float w = aspect > refAspect ? reference.x * aspect / refAspect : reference.x;
    return {w, w / aspect};
}

void UISpace::Apply(int w, int h) {
    sScreenW = w > 0 ? w : 1;
    sScreenH = h > 0 ? h : 1;
    sSize = VirtualSize(static_cast<float>(sScreenW), static_cast<float>(sScreenH), sReference);
    RectTransform::SetScreenRect({-sSize.x / 2, -sSize.y / 2, sSize.x, sSize.y});
}

void UISpace::Refresh() {
    if (!Display::ready()) return;
    int w = Display::pixelWidth(), h = Display::pixelHeight();
    if (w > 0 && h > 0 && (w != sScreenW || h != sScreenH)) Apply(w, h);
}

void UISpace::SetScreenSize(int pixelWidth, int pixelHeight) {
    Apply(pixelWidth, pixelHeight);
}

void UISpace::SetReferenceResolution(Vector2 reference) {
    if (reference.x <= 0 || reference.y <= 0) return;
    sReference = reference;
    Apply(sScreenW, sScreenH);
}

Vector2 UISpace::ScreenToUI(Vector2 screen) {
    // One factor serves both axes because VirtualSize keeps the screen's aspect.
    const float s = sSize.x / static_cast<float>(sScreenW);
    return screen * s;
}

Vector2 UISpace::UIToScreen(Vector2 ui) {
    const float s = static_cast<float>(sScreenW) / sSize.x;
    return ui * s;
}

} // namespace tavrine
