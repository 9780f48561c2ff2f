#pragma once

#include "engine/core/Component.h"
#include "ui/ObjectRefList.h"

#include <vector>

namespace tavrine {

class GameLevelPanelItem;

// The strip of level numbers on the battle and main screens: with the usual two items, the
// previous level and the current one.
class GameLevelPanel : public Component {
    TAVRINE_TYPE(GameLevelPanel)

public:
    std::vector<GameLevelPanelItem*> items;

    // Item i shows level i + g - 1, g being the player's current level.
    void SetData();
    // After a win (g already advanced): every item slides one place, so the newly reached level
    // lands in the current slot. A win that did not advance g (the last level, an older one)
    // leaves the strip as it is.
    void PlayLevelUp();

protected:
    void Awake() override;

private:
    ObjectRefList<GameLevelPanelItem> mItemRefs;
    // The current level when the items were last filled.
    int mShownLevel = 0;
};

} // namespace tavrine
