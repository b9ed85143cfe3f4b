// The sky box's five textures, read into the shared material library.
#pragma once

#include "platform/scene/MaterialLibrary.h"

#include <filesystem>

// Adds the texture materials "Sky1" .. "Sky5" to ML1 from "box_1.JPG" .. "box_5.JPG" of Folder
// (the current directory when empty), in that order, each drawn unlit (Replace) with its texture enabled. Checks
// nothing: a missing or unreadable image throws scene::LoadError naming it, and the faces before
// it stay added.
void LoadSky(scene::MaterialLibrary& ML1, const std::filesystem::path& Folder = {});
