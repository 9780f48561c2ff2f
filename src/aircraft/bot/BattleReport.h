#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace tavrine {

class EventAircraft;
class EventGameProcedure;

// One line per battle for the balance tooling: the level, whether it was won, the battle clock,
// the crashes and what the ship flew into, the revivals taken and the coins the battle paid.
// Written to the log as each battle ends and kept for the state report.
class BattleReport {
public:
    struct Battle {
        int level = 0;
        bool won = false;
        float time = 0;
        int crashes = 0;
        int revives = 0;
        float coins = 0;
        float bossAt = -1;                // the battle clock when the boss wave began; negative without one
        std::map<std::string, int> hitBy; // kind of virus, or "Bullet" for a boss's shot
    };

    // Subscribes once; `quitAfter` > 0 ends the run when that many battles have ended.
    static void Install(int quitAfter);
    static const std::vector<Battle>& battles();
    static nlohmann::json Json();
    static std::string Line(const Battle& b);

private:
    static void OnAircraft(const EventAircraft& e);
    static void OnProcedure(const EventGameProcedure& e);
};

} // namespace tavrine
