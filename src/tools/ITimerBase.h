#pragma once

#include "tools/MyTimer.h"
#include "tools/SignedTimer.h"

namespace tavrine {

// A gesture timer fed once per frame with the frame time and whether the input is held.
// IsPressDown is true in the one frame the gesture completes, IsPressUp in the one it is lost.
class ITimerBase {
public:
    virtual ~ITimerBase() = default;

    virtual void OnUpdate(float deltaTime, bool state) = 0;
    virtual void ReStart();
    virtual void SetFinish();

    bool IsPressDown() const { return signedTimer.IsPressDown(); }
    bool IsPressUp() const { return signedTimer.IsPressUp(); }

    bool IsFinish = false;
    MyTimer mytimer;
    SignedTimer signedTimer; // edges of IsFinish
};

} // namespace tavrine
