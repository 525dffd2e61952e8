// make-sounds OUTPUT_DIR: synthesises the game's sound effects and music loop into
// 16-bit WAV files at the mix rate (the game has no recorded audio). Run at build time.
#include <cstdio>
#include <filesystem>

#include "Sounds.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/WavFile.h"

// Renders the recipes one after another, each passing through make, trim, mono, normalise and
// write. The first failure ends the run and leaves files already written in place; the exit code
// is 2 for wrong arguments and 1 for a directory or file error.
int main(int argc, char** argv) {
    static_assert(sounds::kRate == engine::kAudioOutputRate, "sounds are made at the mix rate");
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sounds OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "make-sounds: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    for (const sounds::SoundRecipe& recipe : sounds::GameSounds()) {
        sounds::Buffer buffer = recipe.make();
        if (!recipe.loop) buffer.TrimTail();
        if (!recipe.stereo) buffer.MakeMono();
        // Normalising comes last because averaging can lower the peak: 0.8 on the left with 0 on
        // the right becomes 0.4.
        buffer.NormalizeTo(recipe.peakDb);
        engine::WavData wav;
        wav.sampleRate = sounds::kRate;
        wav.channels = recipe.stereo ? 2 : 1;
        // After MakeMono both sides are equal, so the left one alone is the mono signal.
        wav.samples = recipe.stereo ? buffer.Interleaved() : buffer.left;
        const std::filesystem::path path = dir / (std::string(recipe.name) + ".wav");
        std::string error;
        if (!engine::WavFile::Write(path, wav, error)) {
            std::fprintf(stderr, "make-sounds: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s: %.2f s, %s\n", path.c_str(), static_cast<double>(buffer.frames()) / sounds::kRate,
                    recipe.stereo ? "stereo" : "mono");
    }
    return 0;
}
