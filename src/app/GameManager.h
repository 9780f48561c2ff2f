#pragma once

#include "services/Singleton.h"

namespace tavrine {

// Runs the game states' frame tasks, installs how views are loaded, and answers the Back key.
class GameManager : public Singleton<GameManager> {
    TAVRINE_TYPE(GameManager)

protected:
    // Installs the view loading at once, so the first state can open its views in the same frame.
    void Awake() override;
    void Update() override;
};

} // namespace tavrine
