#pragma once

#include <string>
#include <string_view>

namespace tavrine {

// How a graphic is shaded. The game has two: the default, and the grey one that shows a widget
// as not available (images draw from a desaturated copy of their texture, colours lose their hue).
struct Material {
    std::string name;
    bool grey = false;

    // A material by resource path: "Materials/UIGrey" is the grey one; none for unknown names.
    static const Material* Find(std::string_view path);
    static const Material& Default();
    static const Material& Grey();
};

} // namespace tavrine
