#include "app/GameManager.h"

#include "engine/core/ClassRegistration.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Prefab.h"
#include "tables/PathUtil.h"
#include "ui/UIManager.h"

namespace tavrine {

const TypeInfo& GameManager::StaticType() {
    static TypeInfo& t = RegisterClass<GameManager, Component>("Tavrine.GameManager", &Component::StaticType());
    return t;
}

void GameManager::Awake() {
    UIManager::Instance()->loadViewFunc = [](const std::string& name) { return Prefab::Load(PathUtil::Panel(name)); };
}

void GameManager::Update() {
    if (!Platform::BackKeyDown()) return;
    // The quit question is the shared choice dialog.
    if (ViewBase* choice = UIManager::Load("ChoiceView")) UIManager::Open(choice->GetType(), UILayer::Common);
}

} // namespace tavrine
