#pragma once

#include "Dsp.h"
#include "SoundRecipe.h"
#include "WavFile.h"

namespace tavrine {

// Renders an effect before mastering: the layers, then the echo and reverb, as long as the recipe says.
AudioBuffer RenderEffect(const SoundRecipe& recipe, const EffectRecipe& effect, int sampleRate);

// Renders one period of a music loop. Every note's tail past the loop end, and the echo and reverb
// tails, are folded back onto the start, so the file is one period of the endless repetition and its
// last sample runs straight into its first.
AudioBuffer RenderMusic(const SoundRecipe& recipe, const MusicRecipe& music, int sampleRate);

// The whole recipe to the file's samples: render, fade (effects), normalise to the recipe's peak, quantise.
// Throws RecipeError for a recipe that renders to silence. `normalisedByDb`, when given, receives the
// gain the normalisation applied, which tells a recipe's author how loud its raw mix came out.
WavData RenderSound(const SoundRecipe& recipe, double* normalisedByDb = nullptr);

} // namespace tavrine
