#pragma once

#include "ui/ObjectRefList.h"
#include "ui/RadioBase.h"

#include <vector>

namespace tavrine {

// Switches several items to the same index together.
class RadioGroup : public RadioBase {
    TAVRINE_TYPE(RadioGroup)

public:
    std::vector<RadioItem*> radios = std::vector<RadioItem*>(1, nullptr);

    using RadioBase::Radio;
    void Radio(int index) override;
    // The smallest count among its items; 0 when it has none.
    int GetOptionCount() const override;

protected:
    void Awake() override;

private:
    ObjectRefList<RadioItem> mRadioRefs;
};

} // namespace tavrine
