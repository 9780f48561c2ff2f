#pragma once

namespace tavrine {

// The player's aircraft crashed (or was reborn). One shared instance per dispatch.
class EventAircraft {
public:
    enum Action { Crash = 0, Reborn = 1 };

    static const EventAircraft& Get(Action action) {
        sIns.action = action;
        return sIns;
    }

    Action action = Crash;

private:
    static EventAircraft sIns;
};

inline EventAircraft EventAircraft::sIns;

} // namespace tavrine
