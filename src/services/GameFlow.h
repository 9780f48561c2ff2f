#pragma once

namespace tavrine {

// The application's top-level states, as the rest of the game names them.
enum class GameStateId { None, Splash, Loading, Main, Battle, Mining };

// What drives the top-level states: the state manager installs itself, so that screens and battle
// code ask where the game is and send it elsewhere without including the application.
class IGameFlow {
public:
    virtual GameStateId CurrentStateId() const = 0;
    // Leaves the current state for a fresh one of the given kind.
    virtual void EnterState(GameStateId id) = 0;

protected:
    ~IGameFlow() = default;
};

class GameFlow {
public:
    // Null removes the driver; a driver going away removes itself.
    static void SetDriver(IGameFlow* driver);
    static IGameFlow* Driver();
    // None without a driver.
    static GameStateId Current();
    // Without a driver the request is logged and dropped.
    static void ChangeTo(GameStateId id);
};

} // namespace tavrine
