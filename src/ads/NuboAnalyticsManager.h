#pragma once

#include "engine/core/Component.h"

namespace tavrine {

// Session and play-time reporting, kept across scene loads: a session runs while the game is in front;
// each end is preceded by the design event "Playtime" (whole seconds since the application started).
class NuboAnalyticsManager : public Component {
    TAVRINE_TYPE(NuboAnalyticsManager)

public:
    // Reports the network state and the time again (the game's start hooks call it).
    void OnGameInit();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    // The kept object goes away only when the application quits.
    void OnDestroy() override;

private:
    void Playtime();
    void OnPause(bool paused);
    bool mSessionOpen = false;
};

} // namespace tavrine
