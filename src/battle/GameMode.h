#pragma once

namespace tavrine {

class GameModeManager;

// One battle's rules. Only the mode manager calls the life-cycle operations.
class GameMode {
public:
    virtual ~GameMode() = default;

    bool isInit = false;
    bool isRunning = false; // live and not paused
    bool isBegin = false;   // between OnBegin and OnEnd
    float runningTime = 0;  // the battle clock: advances only while initialised, begun and running

protected:
    friend class GameModeManager;

    virtual void OnInit();
    virtual void OnQuit();
    virtual void OnBegin();
    virtual void OnEnd(bool isWin);
    virtual void OnPause();
    virtual void OnResume();
    virtual void OnUpdate(float deltaTime);
};

} // namespace tavrine
