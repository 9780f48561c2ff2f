/*
 * Numbers a row of level items around the player's current level and slides them after a win.
 * SetData remembers the level it filled for, and PlayLevelUp compares against it to see whether
 * there is anything to move.
 */
#include "screens/battle/GameLevelPanel.h"

#include "data/proxy/DataProxy.h"
#include "engine/core/ClassRegistration.h"
#include "screens/battle/GameLevelPanelItem.h"

#include <algorithm>
#include <limits>

namespace tavrine {

const TypeInfo& GameLevelPanel::StaticType() {
    static TypeInfo& t =
        RegisterClass<GameLevelPanel, Component>("Tavrine.GameLevelPanel", &Component::StaticType())
            .AddMember(RefListMember("items", &GameLevelPanel::items, &GameLevelPanel::mItemRefs));
    return t;
}

void GameLevelPanel::Awake() {
    mItemRefs.Resolve(gameObject(), items, "GameLevelPanel " + name());
}

namespace {
int CurrentLevel() {
    DataProxy* d = D::I();
    // The strip counts levels on from this one: keep room for that in an int.
    return d ? std::clamp(d->gameLevel(), 1, std::numeric_limits<int>::max() / 2) : 1;
}
} // namespace

void GameLevelPanel::SetData() {
    // Repeated here because another component's Awake, such as BattleView's, may call this before
    // the panel's own.
    mItemRefs.Resolve(gameObject(), items, "GameLevelPanel " + name());
    const int g = CurrentLevel();
    mShownLevel = g;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]) items[i]->SetLevel(static_cast<int>(i) + g - 1);
}

void GameLevelPanel::PlayLevelUp() {
    mItemRefs.Resolve(gameObject(), items, "GameLevelPanel " + name());
    const int g = CurrentLevel();
    if (g == mShownLevel) return;
    // Going from level 7 to 8, the item that shows 7 gets 1 + 8 - 2 = 7 and moves to the previous
    // slot.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]) items[i]->FadeToLevelPos(static_cast<int>(i) + g - 2);
}

} // namespace tavrine
