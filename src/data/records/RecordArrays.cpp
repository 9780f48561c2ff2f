#include "data/records/RecordArrays.h"

#include "engine/core/Log.h"

#include <string>

namespace tavrine {

int32_t ElementOr(const std::vector<int32_t>& array, int32_t id, int32_t fallback) {
    if (id < 0 || static_cast<size_t>(id) >= array.size()) return fallback;
    return array[static_cast<size_t>(id)];
}

int32_t* ElementGrow(std::vector<int32_t>& array, int32_t id, int32_t fill, std::string_view field) {
    // Ids come from designer tables; a bad one must not write outside the record.
    if (id < 0 || id > 1'000'000) {
        Log::Error("Record field " + std::string(field) + " has no element " + std::to_string(id));
        return nullptr;
    }
    if (static_cast<size_t>(id) >= array.size()) array.resize(static_cast<size_t>(id) + 1, fill);
    return &array[static_cast<size_t>(id)];
}

} // namespace tavrine
