#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace tavrine {

// The start-up scene's object: it loads the game scene in the background and lets it take over
// only when the app-open advert's protection time has passed.
class GameInit : public Component {
    TAVRINE_TYPE(GameInit)

public:
    float ForceEnterGameCd = 5; // seconds before the game scene may take over
    bool isNext = false;

    void LoadNext();

protected:
    void Awake() override;
    void Start() override;

private:
    Task DestroyAd();
    Task LoadSceneAsync();
};

} // namespace tavrine
