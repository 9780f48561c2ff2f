// Draws the main screen's dialogs off-screen the way the game does and writes a PNG:
//   home_shot OUT.png [main|tutorial|choice|toast|holdon|<ViewClass>]...
// Each name opens that view before drawing: the main screen (without player data), the upgrade
// tutorial's first step on it, the quit question, a toast, the please-wait veil.
#include "ui/UiScene.h"

#include "app/GameScenes.h"
#include "engine/ui/Button.h"
#include "screens/battle/BattleScreenTypes.h"
#include "screens/home/ChoiceView.h"
#include "screens/home/HoldOnView.h"
#include "screens/home/HomeScreenTypes.h"
#include "screens/home/MainView.h"
#include "screens/home/NavigationView.h"
#include "screens/home/ToastView.h"
#include "screens/home/TutorialView.h"
#include "tables/LT.h"
#include "ui/UIManager.h"

#include <cctype>
#include <cstdio>
#include <string>

using namespace tavrine;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: home_shot OUT.png [main|tutorial|choice|toast|holdon]...\n");
        return 2;
    }
    RegisterGameTypes();
    RegisterHomeScreenTypes();
    RegisterBattleScreenTypes();
    test::UiScene scene(1080, 2340);
    for (int i = 2; i < argc; ++i) {
        const std::string what = argv[i];
        if (what == "main" || what == "tutorial") {
            UIManager::Open<NavigationView>(UILayer::Top);
            auto* main = UIManager::Open<MainView>(UILayer::Common);
            if (what == "tutorial" && main && main->baseOptionBtn)
                TutorialView::Begin(&main->baseOptionBtn->rectTransform(),
                                    LT::Get("TUTORIAL_CLICK_PANEL_BASE"), 0, nullptr);
        }
        if (what == "choice") ChoiceView::Ask(LT::Get("UI_QUIT_GAME"), [] {});
        if (what == "toast") Toast::Show(LT::Get("UNLOCK_SYSTEM_X", LT::Get("VIRUS_BOOK")));
        if (what == "holdon") HoldOn::Show();
        // Any other name is a view class, opened on the top layer.
        if (!what.empty() && std::isupper(static_cast<unsigned char>(what[0]))) UIManager::Open(what, UILayer::Top);
    }
    for (int i = 0; i < 40; ++i)
        scene.Frame();
    return scene.Save(argv[1]) ? 0 : 1;
}
