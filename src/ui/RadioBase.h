#pragma once

#include "engine/core/Component.h"

namespace tavrine {

// Shows one of several states by index. Each switch applies its index when it wakes.
class RadioBase : public Component {
    TAVRINE_TYPE(RadioBase)

public:
    int radioIndex = 0;

    virtual int index() const { return radioIndex; }
    // On is state 1, off state 0.
    virtual void Radio(bool isOn) { Radio(isOn ? 1 : 0); }
    virtual void Radio(int index) = 0;
    virtual int GetOptionCount() const = 0;

protected:
    void Awake() override { ApplyIndex(); }
    virtual void ApplyIndex() { Radio(radioIndex); }
};

// A switch that a RadioGroup can drive.
class RadioItem : public RadioBase {
    TAVRINE_TYPE(RadioItem)
};

} // namespace tavrine
