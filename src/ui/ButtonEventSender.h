#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

#include <string>

namespace tavrine {

class Button;
class ButtonEventReceiver;

// Passes the clicks of its button to the nearest ButtonEventReceiver on its object or above.
class ButtonEventSender : public Component {
    TAVRINE_TYPE(ButtonEventSender)

public:
    std::string prefix = "OnClick";
    std::string eventName;
    bool isRegister = false;
    // Found each time the sender is enabled and registers.
    ButtonEventReceiver* receiver = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();

    WeakRef<Button> mButton;
    WeakRef<ButtonEventReceiver> mReceiver;
    int mListenerId = 0;
};

} // namespace tavrine
