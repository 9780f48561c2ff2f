/*
 * Builds resource paths by putting a fixed folder prefix before a name, with one method per kind
 * of resource. All of them go through Join, so a change to how paths are put together belongs
 * there.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrine {

// Every resource path of the game, built from fixed roots.
class PathUtil {
public:
    static constexpr std::string_view ASSET_ROOT = "";
    // Each folder root carries its own trailing slash because Join adds no separator; without it,
    // folder and name would run together.
    static constexpr std::string_view TABLE_ROOT = "Tables/";
    static constexpr std::string_view UI_PANEL_PREFAB_ROOT = "Prefabs/UI/View/";
    static constexpr std::string_view ENTITY_PREFAB_ROOT = "Prefabs/Entities/";
    static constexpr std::string_view SPRITE_ATLAS_ROOT = "SpriteAtlas/";
    static constexpr std::string_view SOUND_ROOT = "Sounds/";
    static constexpr std::string_view TEXTURE_ROOT = "Textures/";

    // The name is used as given: no extension is added and nothing is checked, so
    // Table("TableBuff") ends in "Tables/TableBuff".
    static std::string Table(std::string_view name) { return Join(TABLE_ROOT, name); }
    static std::string Panel(std::string_view name) { return Join(UI_PANEL_PREFAB_ROOT, name); }
    static std::string Entity(std::string_view name) { return Join(ENTITY_PREFAB_ROOT, name); }
    static std::string SpriteAtlas(std::string_view name) { return Join(SPRITE_ATLAS_ROOT, name); }
    static std::string Sound(std::string_view name) { return Join(SOUND_ROOT, name); }
    static std::string Texture(std::string_view name) { return Join(TEXTURE_ROOT, name); }
    // The game packs all its sprites into one atlas.
    static std::vector<std::string> GetSpriteAtlasNames() { return {"total"}; }

private:
    // The total length is reserved first, so the three appends need no further allocation.
    static std::string Join(std::string_view root, std::string_view name) {
        std::string s;
        s.reserve(ASSET_ROOT.size() + root.size() + name.size());
        s.append(ASSET_ROOT).append(root).append(name);
        return s;
    }
};

} // namespace tavrine
