/*
 * Collects named callbacks and turns them into one JSON object on demand. Values are computed when
 * Build runs, not when a section is added, so whatever a callback captures must still be alive
 * then.
 */
#include "services/StateReport.h"

#include "engine/core/Log.h"

#include <fstream>
#include <vector>

namespace tavrine {

namespace {
struct Section {
    std::string name;
    std::function<nlohmann::json()> value;
    bool optional;
};
std::vector<Section>& Sections() {
    static std::vector<Section> sSections;
    return sSections;
}
} // namespace

void StateReport::AddSection(std::string name, std::function<nlohmann::json()> value, bool optional) {
    for (auto& s : Sections())
        if (s.name == name) {
            // A repeated name replaces the callback in place, so each name has one section.
            s.value = std::move(value);
            s.optional = optional;
            return;
        }
    Sections().push_back({std::move(name), std::move(value), optional});
}

nlohmann::json StateReport::Build() {
    nlohmann::json out = nlohmann::json::object();
    for (auto& s : Sections()) {
        nlohmann::json v = s.value();
        if (!v.is_null() || !s.optional) out[s.name] = std::move(v);
    }
    return out;
}

bool StateReport::Write(const std::string& path) {
    std::ofstream o(path, std::ios::trunc);
    // A file that failed to open skips the build; the second test also catches a failed write.
    if (o) o << Build().dump(2) << "\n";
    if (!o) {
        Log::Error("Couldn't write the state report " + path);
        return false;
    }
    return true;
}

void StateReport::Clear() {
    Sections().clear();
}

} // namespace tavrine
