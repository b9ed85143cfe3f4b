// A whole game without a window on stand-in meshes, the dinosaur from the generated data: the
// members a game test needs, in the order they must be made. Seed the generator first.
#pragma once

#include "creatures/u_Game.h"
#include "platform/scene/DummyCube.h"
#include "platform/scene/MaterialLibrary.h"
#include "tests/TestData.h"
#include "tests/creatures/FakeControls.h"
#include "tests/terrain/StandInModels.h"

#include <filesystem>

struct StandInGame {
    testdata::CurrentDir keepDir{std::filesystem::current_path()};
    StandInModels models;
    scene::DummyCube root;
    FakeControls controls;
    scene::MaterialLibrary ML1;
    TGame game{root, controls, ML1, testdata::DataDir().string() + "/"};
};
