#pragma once

#include "services/InputManager.h"

#include <cstdint>
#include <string_view>

namespace tavrine {

// Everything the ship reaches outside the battle entities, in one place: the touch input queue, the
// sound players and the player's figures. Tests may stand in for the sound players and the figures.
class AircraftServices {
public:
    // --- input: the queue the battle input view (or the bot) fills and the ship drains ------------
    static void Enqueue(const InputData& data);
    static bool Dequeue(InputData& out);
    static void ClearInput();

    // --- sound ------------------------------------------------------------------------------------
    static void PlaySound(std::string_view name);
    static void PlayFireMusic(std::string_view name, float volume, bool loop);
    static void StopFireMusic();

    // When set, sounds go here instead of the audio manager (tests record them).
    using SoundSpy = void (*)(std::string_view name);
    static inline SoundSpy soundSpy = nullptr;
    // Firing-loop requests since start.
    static inline int fireMusicRequests = 0;
    static inline int fireMusicStops = 0;

    // --- player figures ---------------------------------------------------------------------------
    struct Figures {
        float firePower = 1;
        float fireSpeed = 10; // bullets per second per fire point, before buffs
        float bulletSpeed = 2000;
        int32_t curUsedSkin = 1;
        int32_t weaponId = 0;
        int32_t weaponPowerLevel = 1;
        int32_t weaponSpeedLevel = 1;
    };
    // The figures of now, the gun's (read at every volley) and the special weapon's (read when the
    // slot resets). Without a data proxy they are the defaults above. Tests may point
    // `figuresOverride` at their own.
    static Figures ReadGun();
    static Figures ReadWeapon();
    static int32_t CurUsedSkin();
    static inline const Figures* figuresOverride = nullptr;

    static void AddDailyTaskProgress(int32_t id, int32_t progress);
    // Daily-task steps asked for while no data proxy was registered (tests read them).
    static inline int droppedTaskProgress = 0;

    // Back to the start-up state (tests).
    static void ResetForTests();
};

} // namespace tavrine
