#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventBus.h"
#include "engine/core/Math.h"

typedef struct SDL_Renderer SDL_Renderer;

namespace tavrine {

class EventVirus;
class RectTransform;

// The scrolling space backdrop behind everything, alive for the whole run: it drifts against the
// ship's position and shakes when viruses burst.
class BackgroundView : public Component {
    TAVRINE_TYPE(BackgroundView)

public:
    RectTransform* moveRoot = nullptr;
    Vector2 moveMin{-100, -100};
    Vector2 moveMax{100, 100};
    RectTransform* shakeRoot = nullptr;

    static inline BackgroundView* Ins = nullptr;

    // Starts making the backdrop's textures for the sizes the main screen shows it at (as now and
    // zoomed for the ship at home), so that neither is drawn stretched while it is made.
    void MakeSizesAhead(SDL_Renderer* renderer);

    // Where moveRoot heads for the ship at UI position p on a w x h screen.
    Vector2 Goal(Vector2 p, float w, float h) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnEventVirus(const EventVirus& e);
};

} // namespace tavrine
