/*
 * Registers the tool components by calling their StaticType(); where that keeps a function-local
 * static, as in HyperLink, a repeated call registers nothing again.
 */
#include "tools/ToolsTypes.h"

#include "tools/DelayProcessor.h"
#include "tools/behaviours/BackgroundBehaviour.h"
#include "tools/behaviours/HyperLink.h"
#include "tools/behaviours/Rotate.h"
#include "tools/behaviours/TweenTrigger.h"

namespace tavrine {

void RegisterToolsTypes() {
    DelayProcessor::StaticType();
    Rotate::StaticType();
    BackgroundBehaviour::StaticType();
    HyperLink::StaticType();
    TweenTrigger::StaticType();
}

} // namespace tavrine
