#include "entities/bosses/VirusBoss_5.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/RectTransform.h"

#include <cmath>

namespace tavrine {

const TypeInfo& VirusBoss_5::StaticType() {
    static TypeInfo& t =
        RegisterClass<VirusBoss_5, Component>("Tavrine.VirusBoss_5", &VirusBoss::StaticType())
            .Field("angle", &VirusBoss_5::angle)
            .Field("curCount", &VirusBoss_5::curCount);
    return t;
}

void VirusBoss_5::FireOnce() {
    for (RectTransform* point : firePoints) {
        // Turning the muzzle's own angle turns its world angle by as much; kept within a turn so
        // a long fight does not wear the angle's precision away.
        point->localEulerAngles.z = std::fmod(point->localEulerAngles.z + angle, 360.0f);
        FireFrom(*point);
    }
    // The burst's end is signalled through curRow, which this boss does not count per volley.
    if (curCount++ == Count()) {
        curRow = TotalRow();
        curCount = 0;
    }
}

} // namespace tavrine
