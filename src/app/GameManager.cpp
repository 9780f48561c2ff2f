#include "app/GameManager.h"

#include "engine/core/ClassRegistration.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Prefab.h"
#include "screens/home/ChoiceView.h"
#include "shop/TestPurchaseView.h"
#include "tables/PathUtil.h"
#include "ui/UIManager.h"

namespace tavrine {

const TypeInfo& GameManager::StaticType() {
    static TypeInfo& t =
        RegisterClass<GameManager, Component>("Tavrine.GameManager", &Component::StaticType());
    return t;
}

void GameManager::Awake() {
    UIManager::Instance()->loadViewFunc = [](const std::string& name) {
        return Prefab::Load(PathUtil::Panel(name));
    };
}

void GameManager::Update() {
    if (!Platform::BackKeyDown()) return;
    // The store's sheet is over everything: Back cancels the purchase, as a store's own sheet does.
    if (TestPurchaseView* sheet = TestPurchaseView::Showing()) {
        sheet->OnClickCancel();
        return;
    }
    // A view in front that has its own answer to Back (leaving the bonus reel) takes it first.
    if (UIManager::HandleBack()) return;
    // The quit question is the shared choice dialog; its text is deliberately not localised.
    ChoiceView* choice = UIManager::Load<ChoiceView>();
    if (!choice) return;
    choice->body = "Quit the game?";
    choice->onConfirm = [] { Platform::Quit(); };
    UIManager::Open<ChoiceView>(UILayer::Common);
}

} // namespace tavrine
