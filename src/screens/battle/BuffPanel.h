#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace tavrine {

class BuffData;
class ContentGroup;

// The list of running buffs in a battle, refreshed every frame from the buff proxy.
class BuffPanel : public Component {
    TAVRINE_TYPE(BuffPanel)

public:
    ContentGroup* group = nullptr;

protected:
    void Update() override;

private:
    std::vector<const BuffData*> mBuffs;
};

} // namespace tavrine
