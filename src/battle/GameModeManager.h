#pragma once

#include "battle/GameMode.h"
#include "services/Singleton.h"

#include <memory>

namespace tavrine {

// Owns the current battle mode, ticks it and forwards pause and resume. The mode stays after a
// battle ends until the next InitMode replaces it.
class GameModeManager : public Singleton<GameModeManager> {
    TAVRINE_TYPE(GameModeManager)

public:
    template <class T> static T* InitMode() {
        GameModeManager* m = Instance();
        m->QuitMode();
        m->mCurrent = std::make_unique<T>();
        m->mCurrent->OnInit();
        return static_cast<T*>(m->mCurrent.get());
    }
    void QuitMode();
    static void Begin();
    static void End(bool isWin);
    static void Pause();
    static void Resume();

    static GameMode* currentMode();

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::unique_ptr<GameMode> mCurrent;
    // A mode replaced while it is being called lives until the call returns.
    std::unique_ptr<GameMode> mRetired;
};

} // namespace tavrine
