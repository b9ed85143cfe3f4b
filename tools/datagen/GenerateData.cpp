// grallow_datagen <Data folder>: writes the game's generated data files into the folder.
#include "tools/datagen/DinoData.h"
#include "tools/datagen/ModelData.h"
#include "tools/datagen/SkyData.h"
#include "tools/datagen/SoundData.h"

#include <cstdio>
#include <exception>
#include <filesystem>

// Runs the four generators in turn on one folder: models go straight into it, the rest into its
// dino, Sky4 and Sound subfolders. A std::exception from a generator ends the run with exit code
// 1, and files written before it stay.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "grallow_datagen: usage: grallow_datagen <Data folder>\n");
        return 1;
    }
    try {
        datagen::GenerateModelData(argv[1]);
        datagen::GenerateDinoData((std::filesystem::path(argv[1]) / "dino").string());
        datagen::GenerateSkyData((std::filesystem::path(argv[1]) / "Sky4").string());
        datagen::GenerateSoundData((std::filesystem::path(argv[1]) / "Sound").string());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "grallow_datagen: %s\n", e.what());
        return 1;
    }
    return 0;
}
