#pragma once

#include <cstdint>

#include "Dsp.h"
#include "SoundRecipe.h"

namespace tavrine {

// What one note asks of a layer.
struct VoiceNote {
    double pitchHz = 0.0; // 0: the layer's own frequency (effects, drums)
    float gate = 0.1f;    // s the gate stays open; the release follows
    float velocity = 1.0f;
    float pan = 0.0f;  // the instrument's place, added to the layer's own
    uint32_t seed = 1; // noise and unison phases
};

// Renders one layer for one note: oscillators, pitch motion, filter, envelope and panning. The buffer
// holds the whole voice from its start to the end of its release.
AudioBuffer RenderLayer(const LayerSpec& layer, const VoiceNote& note, int channels, int sampleRate);

} // namespace tavrine
