/*
 * Converts a drawer prize to and from JSON, checking each member on reading so that one bad value
 * neither throws nor spoils the others.
 */
#include "data/proxy/DrawReward.h"

#include "engine/core/Log.h"

namespace tavrine {

void to_json(nlohmann::json& j, const DrawReward& r) {
    j = nlohmann::json{{"type", static_cast<int>(r.type)}, {"count", r.count}, {"weight", r.weight}};
}

void from_json(const nlohmann::json& j, DrawReward& r) {
    // Resets first, so a reused object keeps nothing from its previous prize.
    r = DrawReward{};
    if (!j.is_object()) {
        Log::Error("Drawer prize " + j.dump() + " is not an object; it becomes a thanks");
        return;
    }
    auto bad = [&](const char* member) {
        Log::Error(std::string("Drawer prize ") + j.dump() + ": " + member + " is unreadable; default kept");
    };
    if (auto it = j.find("type"); it != j.end()) {
        // Anything but an integer becomes -1, which fails the range test below. That test takes
        // Coin as the lowest and Skin as the highest type, so a type added after Skin must move
        // the bound.
        const int t = it->is_number_integer() ? it->get<int>() : -1;
        if (t >= static_cast<int>(ResType::Coin) && t <= static_cast<int>(ResType::Skin))
            r.type = static_cast<ResType>(t);
        else
            bad("type");
    }
    if (auto it = j.find("count"); it != j.end()) {
        if (it->is_number())
            r.count = it->get<float>();
        else
            bad("count");
    }
    if (auto it = j.find("weight"); it != j.end()) {
        // Checked as 64 bits before narrowing: 3000000000 is refused and the weight stays 0.
        if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= INT32_MAX)
            r.weight = it->get<int>();
        else
            bad("weight");
    }
}

} // namespace tavrine
