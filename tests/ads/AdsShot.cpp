// Draws the advert screens off-screen the way the game does and writes a PNG:
//   ads_shot OUT.png rewarded|interstitial|countdown|consent
#include "ui/UiScene.h"

#include "ads/AdsInfoSetting.h"
#include "ads/AdsTypes.h"
#include "ads/TestAdvertView.h"
#include "ads/UIAds.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "screens/LoadingProgress.h"

#include <cstdio>
#include <string>

using namespace tavrine;

// Returns 2 when arguments are missing, 1 when the picture cannot be saved and 0 otherwise. An
// unknown screen name opens nothing, and the scene is still saved as it stands.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: ads_shot OUT.png rewarded|interstitial|countdown|consent\n");
        return 2;
    }
    RegisterAdsTypes();
    test::UiScene scene(540, 960);
    const std::string what = argv[2];
    if (what == "rewarded" || what == "interstitial") {
        const AdFormat f = what == "rewarded" ? AdFormat::Rewarded : AdFormat::Interstitial;
        TestAdvertView::Open(f, "Triple_Reward", 5, {});
        // Gives the opened view 40 frames to run before the picture is taken.
        for (int i = 0; i < 40; ++i)
            scene.Frame();
    } else if (what == "countdown") {
        UIAds* ui = UIAds::CreateOverlay();
        scene.Frame();
        GameObject* panel = ui ? ui->countDown->GetChild(0) : nullptr;
        if (panel) {
            // The panel is switched on and filled in by hand, with "3" and a bar at 40%, so the
            // picture does not depend on a running countdown.
            panel->SetActive(true);
            panel->Find("Text")->GetComponent<Text>()->SetText("3");
            panel->Find("Bar/Fill")->GetComponent<Image>()->fillAmount = 0.4f;
        }
        ui->OpenBtn(true);
        scene.Frame();
    } else if (what == "consent") {
        AdsInfoSetting s;
        s.preinstalled = true;
        // The settings are replaced before the loading screen is created, so they are already in
        // force when it starts.
        NuboAdsBase::Override(s);
        (void)LoadingProgress::StaticType();
        LoadingProgress::CreateInScene();
        for (int i = 0; i < 140; ++i)
            scene.Frame();
    }
    if (!scene.Save(argv[1])) return 1;
    std::printf("wrote %s\n", argv[1]);
    return 0;
}
