#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <vector>

namespace tavrine {

class Button;
class GameObject;
class Image;
class Text;

// The loading bar of the start-up scene: fills over the app-open advert protection time with
// "Loading {0}%", gives the app-open advert its last chance, shows the banner and hides. Builds marked
// preinstalled first show a 2 s splash and ask once for consent to personalised adverts; the answer is
// kept under "Consent" (1 accepted, 2 declined) for the ads manager.
class LoadingProgress : public Component {
    TAVRINE_TYPE(LoadingProgress)

public:
    Text* num = nullptr;
    Image* fill = nullptr;
    GameObject* splashScreen = nullptr;
    float timer = 0;
    float loadNeedTime = 5;
    bool isNext = false;
    GameObject* privacy = nullptr;
    std::vector<GameObject*> gameStart; // shown once consent is settled
    Button* noThanks = nullptr;
    Button* accept = nullptr;

    // Raised once when the bar is full, before it hides.
    static inline std::function<void()> onComplete;

    // Builds the bar from its template ("Prefabs/UI/View/StartupLoading") as a root of the
    // active scene; none (logged) when the template is missing.
    static GameObject* CreateInScene();

    void Accept();
    void Nothanks();

protected:
    void Start() override;

private:
    Task SplashTask();
    Task LoadTask();
    Task SceneTask();
    void SetupConsent();
    void Answer(int consent);
    void ActivateGameStart();
    // The splash and consent panels come from their own template when the bar's has none.
    void AddConsentPanels();
    void Show(float p);
};

} // namespace tavrine
