#include "app/ScreenDescription.h"

#include "app/StateManager.h"
#include "app/states/StateBase.h"
#include "engine/core/FrameTimes.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "ui/UIManager.h"

namespace tavrine {

void ScreenDescription::Describe(std::string& out) {
    // Before the game scene is active there is no state: the start-up scene says where we are.
    if (const StateBase* state = StateManager::currentState())
        out += state->GetType().name();
    else if (const Scene* scene = SceneManager::activeScene())
        out += scene->name();
    else
        out += '-';
    char separator = ' ';
    for (const ViewBase* view : UIManager::OpenViews()) {
        out += separator;
        out += view->GetType().name();
        separator = '+';
    }
}

void ScreenDescription::Install() {
    FrameTimes::SetDescriber(&ScreenDescription::Describe);
}

} // namespace tavrine
