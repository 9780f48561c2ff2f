#pragma once

#include "engine/core/RectTransform.h"
#include "engine/render/UISpace.h"

namespace tavrine {

// UI positions (origin at the bottom-left, in virtual UI units) of battle objects, whatever their
// parent: the ship and its shots move in the UI space, the tweens work in anchored space.
namespace BattleSpace {

inline Vector2 UIPos(const RectTransform& rect) {
    return UISpace::WorldToUI(rect.position());
}
inline void SetUIPos(RectTransform& rect, Vector2 ui) {
    rect.SetPosition(UISpace::UIToWorld(ui));
}
// The anchored position that puts the object at `ui` (its parent neither turned nor scaled, as
// battle roots are).
inline Vector2 UIToAnchored(const RectTransform& rect, Vector2 ui) {
    return rect.anchoredPosition + (ui - UIPos(rect));
}

} // namespace BattleSpace

} // namespace tavrine
