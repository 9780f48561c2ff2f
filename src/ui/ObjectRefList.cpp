/*
 * Climbs one parent for each leading "../", then leaves the remaining path to Find.
 */
#include "ui/ObjectRefList.h"

#include "engine/core/Log.h"

namespace tavrine {

GameObject* FindRelative(GameObject* from, std::string_view path) {
    while (from && path.substr(0, 3) == "../") {
        from = from->parent();
        path.remove_prefix(3);
    }
    // A trailing ".." has no slash, so the loop leaves it: "../.." climbs twice.
    if (from && path == "..") return from->parent();
    if (!from || path.empty()) return from;
    return from->Find(path);
}

void LogMissingRef(std::string_view owner, std::string_view path) {
    Log::Error(std::string(owner) + ": no object at \"" + std::string(path) + "\"");
}

} // namespace tavrine
