#include "entities/viruses/VirusLabel.h"

#include "engine/render/Text.h"

#include <cmath>
#include <cstdio>

namespace tavrine {

// Same rules as the UI's KMB number format; written into a stack buffer because a label changes on
// every hit and the short texts then fit the string's own storage without touching the heap.
int VirusLabel::Format(float value, char* out) {
    static constexpr const char* kUnits[] = {"K", "M", "B", "T", "P", "E", "Z", "Y"};
    if (std::fabs(value) < 1e-6f) return std::snprintf(out, 16, "0");
    if (value < 1000) return std::snprintf(out, 16, "%.0f", std::ceil(value));
    double d = 1000;
    for (const char* unit : kUnits) {
        if (value < d * 1000) {
            double v = value / d;
            int n = static_cast<int>(v);
            int t = static_cast<int>((v - n) * 10);
            if (t < 0) t = 0;
            if (t > 9) t = 9;
            return t != 0 ? std::snprintf(out, 16, "%d.%d%s", n, t, unit)
                          : std::snprintf(out, 16, "%d%s", n, unit);
        }
        d *= 1000;
    }
    return std::snprintf(out, 16, "!KMB");
}

void VirusLabel::Show(Text* label, float hp) {
    if (!label) return;
    char buf[16];
    int n = Format(hp, buf);
    label->text.assign(buf, static_cast<size_t>(n > 0 ? n : 0));
}

void VirusLabel::Clear(Text* label) {
    if (label) label->text.clear();
}

} // namespace tavrine
