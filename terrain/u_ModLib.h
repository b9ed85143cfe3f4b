// The shared tile and mushroom meshes, and the material codes read from material names.
#pragma once

#include "platform/scene/FreeForm.h"
#include "platform/scene/MaterialLibrary.h"

#include <array>
#include <filesystem>
#include <memory>

// Index 0 plain ground, 1 and 2 the two walls, 3 water. Masters of every tile; never in the scene.
extern std::array<std::unique_ptr<scene::FreeForm>, 4> TileModels;
// Master of every food item.
extern std::unique_ptr<scene::FreeForm> MushModel;

inline constexpr std::array<const char*, 4> TileModelFiles = {"Tile0.3ds", "Tile1.3ds", "Tile2.3ds", "Tile3.3ds"};
inline constexpr const char* MushModelFile = "Mush.3ds";
// Inside both wall meshes, from under the ground to below their tops: what it hides is not drawn.
inline constexpr scene::Bounds kWallSolidBox{{-44.0f, -44.0f, -99.0f}, {44.0f, 44.0f, 42.0f}};

// Loads the four tile meshes and the mushroom from Folder (the current directory when empty) into
// MatLib's care, then applies the material codes. Throws scene::LoadError naming the file that
// failed.
void LoadModels(scene::MaterialLibrary& MatLib, const std::filesystem::path& Folder = {});

// For every material now in MatLib: a name "a<b><t>..." picks the blending from <b> and the
// texture mode from <t>; anything else gets Custom blending and Replace.
void ApplyMaterialCodes(scene::MaterialLibrary& MatLib);

// Drops the meshes again (tests start from nothing).
void UnloadModels();
