/*
 * Reads three numbers through celltext::ParseFloats; a failed parse is reported and yields the
 * default zeros.
 */
#include "tools/TVector3.h"

#include "tools/CellText.h"

namespace tavrine {

TVector3 TVector3::Parse(std::string_view text) {
    float v[3];
    if (!celltext::ParseFloats(text, v, 3)) {
        celltext::ReportBadCell("TVector3", text);
        return {};
    }
    return {v[0], v[1], v[2]};
}

} // namespace tavrine
