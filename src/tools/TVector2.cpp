/*
 * Reads two numbers through celltext::ParseFloats, using the array only after it reports success.
 */
#include "tools/TVector2.h"

#include "tools/CellText.h"

namespace tavrine {

TVector2 TVector2::Parse(std::string_view text) {
    float v[2];
    if (!celltext::ParseFloats(text, v, 2)) {
        celltext::ReportBadCell("TVector2", text);
        return {};
    }
    return {v[0], v[1]};
}

} // namespace tavrine
