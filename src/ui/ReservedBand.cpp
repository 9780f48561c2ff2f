/*
 * Keeps a list of the enabled strips and works out what vertical room they leave for a given
 * object. Strips enter the list in OnEnable() and leave it in OnDisable() or OnDestroy().
 * FreeSpan() walks it and narrows the screen's span with each strip that is shown and drawn above
 * the object.
 */
#include "ui/ReservedBand.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "ui/UIManager.h"

#include <algorithm>

namespace tavrine {

const TypeInfo& ReservedBand::StaticType() {
    static TypeInfo& t =
        RegisterClass<ReservedBand, Component>("Tavrine.ReservedBand", &Component::StaticType());
    return t;
}

std::vector<ReservedBand*>& ReservedBand::Live() {
    static std::vector<ReservedBand*> sLive;
    return sLive;
}

void ReservedBand::OnEnable() {
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}

void ReservedBand::OnDisable() {
    // The list holds bare pointers, so a destroyed strip must not stay in it.
    Live().erase(std::remove(Live().begin(), Live().end(), this), Live().end());
}

void ReservedBand::OnDestroy() {
    OnDisable();
}

Vector2 ReservedBand::FreeSpan(const GameObject& of) {
    const Rect screen = RectTransform::screenRect();
    Vector2 span{screen.y, screen.y + screen.height};
    for (const ReservedBand* band : Live()) {
        const GameObject* g = band->gameObject();
        if (!g->activeInHierarchy() || !UIManager::DrawnAbove(*g, of)) continue;
        Vector2 c[4];
        g->rectTransform().GetWorldCorners(c);
        float lo = c[0].y, hi = c[0].y;
        for (const Vector2& p : c)
            lo = std::min(lo, p.y), hi = std::max(hi, p.y);
        // Compares twice the centres. On a screen from -500 to 500 a strip from -500 to -400 sums
        // to -900, below 0, so the lowest usable y rises to -400; a tie counts as a top strip.
        if (lo + hi < 2 * screen.y + screen.height)
            span.x = std::max(span.x, hi);
        else
            span.y = std::min(span.y, lo);
    }
    return span;
}

} // namespace tavrine
