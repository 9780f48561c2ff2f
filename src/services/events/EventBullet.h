#pragma once

namespace tavrine {

class VirusBase;

// A bullet or weapon hit `target` for `damage`. One handler routes it to the target (VirusBase::RouteHit).
class EventBullet {
public:
    enum Action { HIT = 0 };

    static const EventBullet& Get(Action action, VirusBase* target, float damage) {
        sIns.action = action;
        sIns.target = target;
        sIns.damage = damage;
        return sIns;
    }

    Action action = HIT;
    VirusBase* target = nullptr;
    float damage = 0;

private:
    static EventBullet sIns;
};

inline EventBullet EventBullet::sIns;

} // namespace tavrine
