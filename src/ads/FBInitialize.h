#pragma once

#include "engine/core/Component.h"

namespace tavrine {

// The social SDK's start-up hook; nothing to start in this build.
class FBInitialize : public Component {
    TAVRINE_TYPE(FBInitialize)
};

} // namespace tavrine
