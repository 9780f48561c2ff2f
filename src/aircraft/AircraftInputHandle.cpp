/*
 * Drains the queue held by AircraftServices on each Update, folding the events into a few fields
 * before it calls the owner's callbacks, the gun's first and then the move's.
 */
#include "aircraft/AircraftInputHandle.h"

#include "aircraft/AircraftServices.h"
#include "engine/core/ClassRegistration.h"
#include "services/GameUtil.h"

namespace tavrine {

const TypeInfo& AircraftInputHandle::StaticType() {
    static TypeInfo& t = RegisterClass<AircraftInputHandle, Component>("Tavrine.AircraftInputHandle",
                                                                       &Component::StaticType());
    return t;
}

void AircraftInputHandle::Update() {
    if (GameUtil::isFrozen()) {
        AircraftServices::ClearInput();
        return;
    }
    // Cleared on each unfrozen frame, or a frame without input would repeat the last decision and
    // drag.
    mHasFireAction = mFireActionValue = mHasMoveAction = false;
    moveActionValue = {};

    InputData input;
    while (AircraftServices::Dequeue(input)) {
        switch (input.type) {
        case InputType::Down:
            mHasFireAction = true;
            mFireActionValue = true;
            break;
        case InputType::Up:
            mHasFireAction = true;
            mFireActionValue = false;
            break;
        case InputType::Drag:
            mHasMoveAction = true;
            // Drags of (3, 0) and (-1, 2) in one frame become a single move of (2, 2).
            moveActionValue += input.value;
            break;
        }
    }

    if (mHasFireAction) {
        if (mFireActionValue) {
            if (onFire) onFire();
        } else if (onHoldFire) {
            onHoldFire();
        }
    }
    if (mHasMoveAction && onMove) onMove(moveActionValue);
}

} // namespace tavrine
