/*
 * Connects the battle screens to the rest of the program at start-up and builds the two scene
 * objects that sit beneath them. The registration step hands the data layer small callbacks, so
 * data rules can play an effect or read the running level without knowing the screen or mode
 * classes.
 */
#include "screens/battle/BattleScreenTypes.h"

#include "battle/GameModeManager.h"
#include "battle/LevelMode.h"
#include "data/proxy/DataServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "screens/battle/BackgroundView.h"
#include "screens/battle/BattleView.h"
#include "screens/battle/BuffPanel.h"
#include "screens/battle/GameEndView.h"
#include "screens/battle/GameLevelPanel.h"
#include "screens/battle/GameLevelPanelItem.h"
#include "screens/battle/GameLoadingView.h"
#include "screens/battle/GameReviveView.h"
#include "screens/battle/InputView.h"
#include "screens/battle/ResAddEffect.h"
#include "screens/battle/ResAddView.h"
#include "screens/battle/UIBuffItem.h"

#include <cmath>

namespace tavrine {

void RegisterBattleScreenTypes() {
    // Naming a type here calls its StaticType(). For the classes whose body is a function-local
    // static, that first call performs the registration, and the reference itself is not needed
    // afterwards.
    for (const TypeInfo* t :
         {&InputView::StaticType(), &BackgroundView::StaticType(), &BattleView::StaticType(),
          &BuffPanel::StaticType(), &UIBuffItem::StaticType(), &GameLevelPanel::StaticType(),
          &GameLevelPanelItem::StaticType(), &GameReviveView::StaticType(), &GameEndView::StaticType(),
          &ResAddView::StaticType(), &GameLoadingView::StaticType()})
        (void)t;
    // The gain arrives as a float and is shown as a whole number, halves going away from zero: 2.5
    // plays as 3.
    DataServices::playResAdd = [](ResType type, float count) {
        ResAddEffect::Play(type, static_cast<int>(std::lround(count)));
    };
    // The coin counter, the progress bar and the end screen's payment all read the running level
    // through these; left empty they would show and pay nothing.
    if (!DataServices::battleGetCoin)
        DataServices::battleGetCoin = [] {
            // The mode is looked up on each call, so the answer follows a change of mode. With no
            // mode, or one that is not a LevelMode, the cast gives null and the result is 0.
            auto* level = dynamic_cast<LevelMode*>(GameModeManager::currentMode());
            return level ? level->getCoin() : 0.0f;
        };
    if (!DataServices::battleProgress)
        DataServices::battleProgress = [] {
            auto* level = dynamic_cast<LevelMode*>(GameModeManager::currentMode());
            return level ? level->progress() : 0.0f;
        };
}

bool CreateBattleSceneObjects(GameObject* layer) {
    bool ok = true;
    for (const char* name : {"BackgroundView", "InputView"}) {
        auto prefab = Prefab::Load(std::string("Prefabs/UI/View/") + name);
        // A failure is logged and the loop goes on, so one missing template does not keep the
        // other from being created.
        if (!prefab || !prefab->Instantiate(layer)) {
            Log::Error(std::string("CreateBattleSceneObjects: no template ") + name);
            ok = false;
        }
    }
    return ok;
}

} // namespace tavrine
