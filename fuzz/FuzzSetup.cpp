// The input is Setup.ini. A file that reads must also come back unchanged from SaveSetup.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzDir.h"
#include "shell/files/IoError.h"
#include "shell/files/Setup.h"

#include <tuple>

namespace {

// Deduces value types, so the tuple holds copies that later loads cannot change.
auto Settings() {
    return std::tuple(ScreenHeight, ScreenWidth, GrassDetail, MusicVolume, SoundVolume, FullScreen, VSyncOn,
                      UseBumpShader, DrawGrass);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::InScratchDir scratch;
    fuzz::WriteFile("Setup.ini", {data, size});
    // One process runs many inputs, so settings could otherwise carry over from the last one.
    ClearSetup();
    try {
        LoadSetup();
    } catch (const IoError&) {
        return 0;
    }
    const auto read = Settings();
    SaveSetup();
    ClearSetup();
    // Outside the try: an IoError here goes uncaught and ends the run, so a saved file that won't
    // read is a finding too.
    LoadSetup();
    fuzz::Require(Settings() == read, "the settings come back unchanged through SaveSetup and LoadSetup");
    return 0;
}
