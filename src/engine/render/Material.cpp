/*
 * Keeps both materials as function-local statics, so the pointers Find hands out stay valid while
 * the program runs, and an empty path gives the default.
 */
#include "engine/render/Material.h"

namespace tavrine {

const Material& Material::Default() {
    static const Material sDefault{"Default", false};
    return sDefault;
}

const Material& Material::Grey() {
    static const Material sGrey{"Materials/UIGrey", true};
    return sGrey;
}

const Material* Material::Find(std::string_view path) {
    if (path == Grey().name) return &Grey();
    if (path == Default().name || path.empty()) return &Default();
    return nullptr;
}

} // namespace tavrine
