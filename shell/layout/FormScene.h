// The main window's scene objects and viewer settings as its layout sets them: the sky box, the
// sun with its lens flare and the root the game is built under, then fog and ambient light.
#pragma once

#include "platform/render/BufferSettings.h"
#include "platform/scene/DummyCube.h"
#include "platform/scene/LensFlare.h"
#include "platform/scene/LightSource.h"
#include "platform/scene/MaterialLibrary.h"
#include "platform/scene/SkyBox.h"

// Observers of the nodes BuildFormScene hung under the scene.
struct FormScene {
    scene::SkyBox* GLSkyBox1 = nullptr;
    scene::LightSource* GLSun = nullptr;
    scene::LensFlare* GLSunFlare = nullptr;
    scene::DummyCube* GLroot3D = nullptr;
};

// Adds, in this order, the sky box (faces "Sky1" .. "Sky5" of ML1, upper half clamped, turned
// 160 degrees, half scale), the sun (omni at (75000, 70000, 0), white ambient and specular,
// attenuation 2, 2, 2) with its flare (size 57, seed 1465, 7 secondaries, never occluded) and
// the empty root. ML1 is observed by the sky box and must outlive it.
[[nodiscard]] FormScene BuildFormScene(scene::DummyCube& Scene, scene::MaterialLibrary& ML1);

// Fog on in the fog colour (0.796, 0.847, 0.722, alpha 0.25), also the background behind
// everything, and ambient light 0.5 grey. The fog distances are set later from the camera.
void SetUpViewerBuffer(render::BufferSettings& Buffer);
