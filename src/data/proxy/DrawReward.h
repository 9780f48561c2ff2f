#pragma once

#include "data/proxy/DataServices.h"

#include <nlohmann/json.hpp>

namespace tavrine {

// One prize of the energy drawer's wheel; the list is content of the drawer screen. A prize the
// content leaves blank or garbles is a thanks: it must never pay by accident.
struct DrawReward {
    ResType type = ResType::Thank;
    float count = 0;
    int weight = 0;
};

void to_json(nlohmann::json& j, const DrawReward& r);
// Reads member by member: a missing or bad member keeps its default, a bad one is logged.
void from_json(const nlohmann::json& j, DrawReward& r);

} // namespace tavrine
