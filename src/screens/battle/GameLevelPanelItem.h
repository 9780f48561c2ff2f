#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavrine {

class CanvasGroup;
class Image;
class Text;

// One number of the level strip. Its place, size, shade and visibility follow its distance from the
// player's current level: the current one big and bright in the middle, neighbours smaller and
// dimmer, anything two or more away hidden.
class GameLevelPanelItem : public Component {
    TAVRINE_TYPE(GameLevelPanelItem)

public:
    Text* levelText = nullptr;
    GameObject* bossTag = nullptr;
    Image* bgImage = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    int space = 100;

    // Shows `level` (or "-" past the last level) at its place at once.
    void SetLevel(int level);
    // Slides to the place `level` would have, keeping the text and the boss tag.
    void FadeToLevelPos(int level);

    // The boss tag is never drawn narrower than this many UI units: the battle shows the strip at
    // half size, where the designed tag would be a speck.
    static constexpr float kBossTagMinWidth = 96;

protected:
    void LateUpdate() override;

private:
    struct Look {
        float x, scale, shade, alpha;
    };
    Look LookOf(int level) const;
    void FitBossTag();
    // The tag's designed place and scale, taken once.
    Vector2 mTagBasePos{};
    bool mTagBaseKnown = false;
};

} // namespace tavrine
