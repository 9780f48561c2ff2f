#pragma once

namespace tavrine {

// The banner was shown or re-shown (enabled) or hidden by the player. One shared instance: read the
// fields during dispatch, never keep the object.
class EventAds {
public:
    enum Action { Banner = 0 };

    static const EventAds& Get(Action action, bool enabled) {
        sIns.action = action;
        sIns.enabled = enabled;
        return sIns;
    }

    Action action = Banner;
    bool enabled = false;

private:
    static EventAds sIns;
};

inline EventAds EventAds::sIns;

} // namespace tavrine
