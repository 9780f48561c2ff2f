#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace tavrine {

class GameObject;
class Image;
class Text;

// The loading bar of the start-up scene: fills over the app-open advert protection time with
// "Loading {0}%", then marks itself done and hides.
class LoadingProgress : public Component {
    TAVRINE_TYPE(LoadingProgress)

public:
    Text* num = nullptr;
    Image* fill = nullptr;
    float timer = 0;
    float loadNeedTime = 5;
    bool isNext = false;

    // Raised once when the bar is full, before it hides (the adverts hook in here).
    static inline std::function<void()> onComplete;

    // Builds the bar from its template ("Prefabs/UI/View/StartupLoading") as a root of the
    // active scene; none (logged) when the template is missing.
    static GameObject* CreateInScene();

protected:
    void Start() override;

private:
    Task LoadTask();
    void Show(float p);
};

} // namespace tavrine
