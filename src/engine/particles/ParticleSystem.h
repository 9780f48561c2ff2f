#pragma once

#include "engine/core/Math.h"
#include "engine/render/Graphic.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavrine {

// A uniform random pick between two numbers (both ends included); min == max is a constant.
struct FloatRange {
    float min = 0, max = 0;
    float Pick() const;
};

// `count` particles at `time` seconds into each emission cycle.
struct ParticleBurst {
    float time = 0;
    int count = 10;
};

// One live particle, as the UI renderer reads it. Positions are in the emitter's own space (its
// pivot at the origin, UI units) unless the system simulates in world space.
struct Particle {
    Vector2 position;
    Vector2 velocity;
    float size = 0;     // current width and height in UI units
    float rotation = 0; // degrees, counter-clockwise
    Color color;        // current colour, alpha included
    // What the particle was born with, and its clock.
    float startSize = 0;
    Color startColor;
    float angularVelocity = 0;
    float age = 0;
    float lifetime = 1;
};

struct Sprite;

// Sprite particles: emitted at a rate and in bursts, moving under gravity, changing colour and
// size over their life. The pool of particles is made once (maxParticles); nothing is allocated
// per frame, and a full pool drops new particles. Simulates in scaled time unless told otherwise.
// It is a graphic: the UI renderer draws its particles in hierarchy order, tinted by `color`;
// it never takes pointer hits.
class ParticleSystem : public Graphic {
    TAVRINE_TYPE(ParticleSystem)

public:
    ParticleSystem();

    // Emission cycle in seconds; a system that does not loop stops emitting after one cycle.
    float duration = 1;
    bool looping = true;
    // Starts a fresh cycle each time the object is enabled (on its first update after that, so
    // settings made right after it was added still count). Disabling clears its particles.
    bool playOnAwake = true;
    int maxParticles = 64;
    // Particles per second, and bursts within each cycle.
    float emissionRate = 10;
    std::vector<ParticleBurst> bursts;

    FloatRange startLifetime{1, 1};
    FloatRange startSpeed{100, 100};  // UI units per second
    FloatRange startSize{20, 20};     // UI units
    FloatRange startRotation{0, 0};   // degrees
    FloatRange angularVelocity{0, 0}; // degrees per second
    // Each particle's colour is a random blend between these two.
    Color startColorA{1, 1, 1, 1};
    Color startColorB{1, 1, 1, 1};
    Vector2 gravity{0, 0}; // UI units per second squared (up is +y)
    // Particles leave within `spread` degrees around `direction` (90 is up), from a circle of `radius`.
    float direction = 90;
    float spread = 360;
    float radius = 0;
    // Multipliers of the start colour and size at birth and at death, blended linearly in between.
    Color colorOverLifeStart{1, 1, 1, 1};
    Color colorOverLifeEnd{1, 1, 1, 1};
    float sizeOverLifeStart = 1;
    float sizeOverLifeEnd = 1;
    // The atlas sprite every particle is drawn with; empty draws plain squares.
    std::string sprite;
    // True: particles stay where they were born when the emitter moves.
    bool worldSpace = false;
    bool unscaledTime = false;

    // Starts an emission cycle (the systems on active children too). A system already emitting
    // carries on; particles still alive from before keep living.
    void Play(bool withChildren = true);
    // Stops emitting; the live particles play out, or vanish with `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Emits particles now, outside the rate and bursts.
    void Emit(int count);
    // Advances the system by `seconds` (the frame does this with its own time).
    void Simulate(float seconds);

    bool isEmitting() const { return mEmitting; }
    // Emitting, or particles still alive.
    bool isPlaying() const { return mEmitting || mCount > 0; }
    int particleCount() const { return mCount; }
    // The live particles, for drawing.
    std::span<const Particle> particles() const { return {mParticles.data(), static_cast<size_t>(mCount)}; }
    // Where a particle is in world space.
    Vector2 WorldPosition(const Particle& p) const;
    // Seconds into the current cycle.
    float time() const { return mTime; }

    void Draw(const DrawContext& ctx) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EnsurePool();
    void Spawn();
    void ForEachSystem(bool withChildren, void (*apply)(ParticleSystem&, bool), bool arg);

    std::vector<Particle> mParticles;
    std::vector<uint8_t> mBurstFired;
    std::vector<ParticleSystem*> mScratch;
    std::vector<MeshVertex> mVertices;
    std::vector<int> mIndices;
    const Sprite* mSprite = nullptr;
    std::string mSpriteName; // the name mSprite was looked up by
    int mCount = 0;
    float mTime = 0;
    float mEmitCarry = 0;
    bool mEmitting = false;
    bool mPlayPending = false;
};

} // namespace tavrine
