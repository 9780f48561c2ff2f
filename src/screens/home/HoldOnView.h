#pragma once

#include "ui/ViewBase.h"

namespace tavrine {

// A please-wait veil over everything that swallows taps while something slow is under way.
class HoldOnView : public ViewBase {
    TAVRINE_TYPE(HoldOnView)

protected:
    void Update() override;
};

// Opens and closes the veil at most once each.
class HoldOn {
public:
    static inline bool isOpening = false;
    // Opens HoldOnView on the top layer unless it is already open.
    static void Show();
    // Closes it if it is open.
    static void Hide();
};

} // namespace tavrine
