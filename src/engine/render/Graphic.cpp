/*
 * Registers the members every graphic shares and mixes the final draw colour; the material has its
 * own getter and setter because it is held as a pointer but read and written by name.
 */
#include "engine/render/Graphic.h"

#include "engine/core/ClassRegistration.h"
#include "engine/render/UIJson.h"

namespace tavrine {

const TypeInfo& Graphic::StaticType() {
    static TypeInfo& t = []() -> TypeInfo& {
        TypeInfo& info = RegisterClass<Graphic, Component>("Tavrine.Graphic", &Component::StaticType())
                             .Field("color", &Graphic::color)
                             .Field("raycastTarget", &Graphic::raycastTarget);
        MemberInfo m;
        m.name = "material";
        m.get = [](const void* o) { return nlohmann::json(static_cast<const Graphic*>(o)->material().name); };
        // False for a value that is not a string or a name Find has no material for; the current
        // material then stays.
        m.set = [](void* o, const nlohmann::json& j) {
            if (!j.is_string()) return false;
            const Material* mat = Material::Find(j.get<std::string>());
            if (!mat) return false;
            static_cast<Graphic*>(o)->SetMaterial(mat);
            return true;
        };
        info.AddMember(std::move(m));
        return info;
    }();
    return t;
}

SDL_Color Graphic::DrawColor(const DrawContext& ctx) const {
    Color c = color * tint;
    c.a *= ctx.alpha;
    if (grey()) {
        // Weighted brightness, so pure red (1, 0, 0) becomes 0.299 in all three channels; alpha is
        // kept.
        float l = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
        c = {l, l, l, c.a};
    }
    return DrawContext::ToSDL(c);
}

} // namespace tavrine
