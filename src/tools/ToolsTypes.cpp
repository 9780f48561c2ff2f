#include "tools/ToolsTypes.h"

#include "tools/DelayProcessor.h"

namespace tavrine {

void RegisterToolsTypes() {
    DelayProcessor::StaticType();
}

} // namespace tavrine
