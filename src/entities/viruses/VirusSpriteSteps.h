#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tavrine {

class Image;

// The six sprite names of one part drawn per hit-point step ("virus_shape_dart_0" .. "_5"), made
// once so that a colour change builds no text.
class VirusSpriteSteps {
public:
    explicit VirusSpriteSteps(std::string_view prefix) {
        for (size_t i = 0; i < mNames.size(); ++i)
            mNames[i] = std::string(prefix) + "_" + std::to_string(i);
    }
    const std::string& operator[](int step) const {
        return mNames[static_cast<size_t>(step < 0 ? 0 : (step > 5 ? 5 : step))];
    }
    // Sets step `step` on the image (none is skipped).
    void Apply(Image* image, int step) const;

private:
    std::array<std::string, 6> mNames;
};

} // namespace tavrine
