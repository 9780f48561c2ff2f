#pragma once

#include "engine/core/Math.h"

namespace tavrine {

// Coins dropped in battle: `count` coins fly from `position` (UI space) to the counter.
class EventBattle {
public:
    enum Action { GET_COIN = 0 };

    static const EventBattle& Get(Action action, int count, Vector2 position) {
        sIns.action = action;
        sIns.count = count;
        sIns.position = position;
        return sIns;
    }

    Action action = GET_COIN;
    int count = 0;
    Vector2 position;

private:
    static EventBattle sIns;
};

inline EventBattle EventBattle::sIns;

} // namespace tavrine
