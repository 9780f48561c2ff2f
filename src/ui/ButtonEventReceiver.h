#pragma once

#include "engine/core/Component.h"

#include <string_view>

namespace tavrine {

// Takes the clicks of the ButtonEventSenders below it: a sender with prefix "OnClick" and event
// "Buy" calls this receiver's own method OnClickBuy, registered with its class.
class ButtonEventReceiver : public Component {
    TAVRINE_TYPE(ButtonEventReceiver)

public:
    // Calls the method prefix + eventName; a missing one is logged.
    void NotifyEvent(std::string_view prefix, std::string_view eventName);
};

} // namespace tavrine
