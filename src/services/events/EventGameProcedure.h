#pragma once

namespace tavrine {

// Milestones of a battle: it began, the boss wave came, it ended won or lost.
class EventGameProcedure {
public:
    enum Action { GameBegin = 0, BossWave = 1, GameEndWin = 2, GameEndLose = 3 };

    static const EventGameProcedure& Get(Action action) {
        sIns.action = action;
        return sIns;
    }

    Action action = GameBegin;

private:
    static EventGameProcedure sIns;
};

inline EventGameProcedure EventGameProcedure::sIns;

} // namespace tavrine
