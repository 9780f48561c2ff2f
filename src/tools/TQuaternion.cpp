/*
 * Reads three Euler angles through celltext::ParseFloats; they stay angles until value() builds
 * the quaternion.
 */
#include "tools/TQuaternion.h"

#include "tools/CellText.h"

namespace tavrine {

TQuaternion TQuaternion::Parse(std::string_view text) {
    float v[3];
    if (!celltext::ParseFloats(text, v, 3)) {
        celltext::ReportBadCell("TQuaternion", text);
        return {};
    }
    return {v[0], v[1], v[2]};
}

} // namespace tavrine
