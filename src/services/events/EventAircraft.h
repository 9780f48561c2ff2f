#pragma once

namespace tavrine {

class GameObject;

// The player's aircraft crashed (or was reborn). One shared instance per dispatch.
class EventAircraft {
public:
    enum Action { Crash = 0, Reborn = 1 };

    static const EventAircraft& Get(Action action, const GameObject* hitBy = nullptr) {
        sIns.action = action;
        sIns.hitBy = hitBy;
        return sIns;
    }

    Action action = Crash;
    const GameObject* hitBy = nullptr; // what the ship flew into, for a crash

private:
    static EventAircraft sIns;
};

inline EventAircraft EventAircraft::sIns;

} // namespace tavrine
