#pragma once

namespace tavrine {

class VirusBase;

// A virus was hit (`value` = damage taken) or died (`value` = its total hit points).
class EventVirus {
public:
    enum Action { BE_HIT = 0, DEAD = 1 };

    static const EventVirus& Get(Action action, VirusBase* virus, float value) {
        sIns.action = action;
        sIns.virus = virus;
        sIns.value = value;
        return sIns;
    }

    Action action = BE_HIT;
    VirusBase* virus = nullptr;
    float value = 0;

private:
    static EventVirus sIns;
};

inline EventVirus EventVirus::sIns;

} // namespace tavrine
