// The input is a sound file: LoadWav reads it as the game reads Data/Sound/ (SDL's WAV loader).
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzDir.h"
#include "platform/audio/WavFile.h"
#include "platform/scene/LoadError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InScratchDir scratch;
    fuzz::WriteFile("sound.wav", {data, size});
    try {
        const audio::Pcm pcm = audio::LoadWav("sound.wav");
        fuzz::Require(pcm.Rate > 0, "a positive rate");
        fuzz::Require(!pcm.Samples.empty(), "samples");
        // 4-bit ADPCM is the densest form SDL reads: two samples a byte.
        fuzz::Require(pcm.Samples.size() <= 2 * size, "no more samples than the file can hold");
    } catch (const scene::LoadError&) {
    }
    return 0;
}
