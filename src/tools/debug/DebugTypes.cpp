/*
 * A debug class is registered by its first StaticType call, so each is called here.
 */
#include "tools/debug/DebugTypes.h"

#include "tools/debug/DebugManager.h"
#include "tools/debug/DebugView.h"
#include "tools/debug/FPS.h"

namespace tavrine {

void RegisterDebugTypes() {
    DebugView::StaticType();
    DebugManager::StaticType();
    FPS::StaticType();
}

} // namespace tavrine
