#pragma once
// The game's sounds: how each is made and how it is written.
#include <vector>

#include "Synth.h"

namespace sounds {

struct SoundRecipe {
    const char* name;  // file stem: <name>.wav
    bool stereo;       // false: written as mono (left and right averaged)
    float peakDb;      // loudest sample, dB below full scale
    Buffer (*make)();
    bool loop = false;  // a loop keeps its exact length (no tail trimming)
};

std::vector<SoundRecipe> GameSounds();

}  // namespace sounds
