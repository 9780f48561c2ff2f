#pragma once

namespace tavrine {

// Registers the components of sound, particles and tweens that scene data and templates may
// carry (AudioSource, ParticleSystem); the app calls it at start.
void RegisterEffectTypes();

} // namespace tavrine
