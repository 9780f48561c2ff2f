/*
 * Connects a button to a receiver method chosen by name. While enabled, a sender listens to the
 * button on its own object, and a click goes through NotifyEvent, which joins prefix and event
 * name and invokes the result by reflection. The sender holds button and receiver weakly, so
 * either may be destroyed first.
 */
#include "ui/ButtonEventSender.h"

#include "engine/core/ClassRegistration.h"
#include "engine/ui/Button.h"
#include "ui/ButtonEventReceiver.h"
#include "ui/ReflectionExtension.h"

namespace tavrine {

const TypeInfo& ButtonEventReceiver::StaticType() {
    static TypeInfo& t = RegisterClass<ButtonEventReceiver, Component>("Tavrine.ButtonEventReceiver",
                                                                       &Component::StaticType());
    return t;
}

void ButtonEventReceiver::NotifyEvent(std::string_view prefix, std::string_view eventName) {
    ReflectionExtension::ReflectInvokeMethod(this, std::string(prefix) + std::string(eventName));
}

const TypeInfo& ButtonEventSender::StaticType() {
    static TypeInfo& t =
        RegisterClass<ButtonEventSender, Component>("Tavrine.ButtonEventSender", &Component::StaticType())
            .Field("prefix", &ButtonEventSender::prefix)
            .Field("eventName", &ButtonEventSender::eventName);
    return t;
}

void ButtonEventSender::OnEnable() {
    // Keeps one listener per sender. Without a button the flag stays false, so the next enable
    // looks again.
    if (isRegister) return;
    receiver = gameObject()->GetComponentInParent<ButtonEventReceiver>();
    mReceiver = receiver;
    Button* button = GetComponent<Button>();
    if (!button) return;
    mButton = button;
    mListenerId = button->onClick.AddListener([self = WeakRef<ButtonEventSender>(this)]() {
        if (ButtonEventSender* s = self.get()) s->OnClick();
    });
    isRegister = true;
}

void ButtonEventSender::OnDisable() {
    if (!isRegister) return;
    // Removes by id, which leaves the button's other listeners in place.
    if (Button* button = mButton.get()) button->onClick.RemoveListener(mListenerId);
    isRegister = false;
}

void ButtonEventSender::OnClick() {
    // Uses the weak reference, since the public raw pointer is not cleared when the receiver is
    // destroyed.
    if (ButtonEventReceiver* r = mReceiver.get()) r->NotifyEvent(prefix, eventName);
}

} // namespace tavrine
