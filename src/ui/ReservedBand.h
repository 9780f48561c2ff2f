#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace tavrine {

class GameObject;

// Marks an object that holds a strip along the top or bottom edge of the screen for as long as it
// shows (the navigation bar, the advert banner): the edge nearer to the strip's centre. Panels drawn
// below such a strip keep out of it (FitBetweenBands), so nothing of theirs lies under the strip
// where a finger cannot reach it.
class ReservedBand : public Component {
    TAVRINE_TYPE(ReservedBand)

public:
    // The vertical span of world space (y up, centred) that `of` may use: the screen without the
    // strips drawn above it. x is the lowest y, y the highest.
    static Vector2 FreeSpan(const GameObject& of);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static std::vector<ReservedBand*>& Live();
};

} // namespace tavrine
