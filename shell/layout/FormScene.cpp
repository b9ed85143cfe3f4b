/*
 * Assembles the fixed outdoor scene and the viewer settings that go with it. BuildFormScene adds
 * the nodes and returns pointers to them for later use; SetUpViewerBuffer only fills in a settings
 * struct and can be called independently of it.
 */
#include "shell/layout/FormScene.h"

FormScene BuildFormScene(scene::DummyCube& Scene, scene::MaterialLibrary& ML1) {
    FormScene s;
    scene::SkyBox& sky = Scene.Add<scene::SkyBox>();
    sky.MaterialLibrary = &ML1;
    sky.MatNameFront = "Sky1";
    sky.MatNameRight = "Sky2";
    sky.MatNameBack = "Sky3";
    sky.MatNameLeft = "Sky4";
    sky.MatNameTop = "Sky5";
    sky.Style = scene::SkyBoxStyle::sbsTopHalfClamped;
    sky.CloudsPlaneOffset = 0.2f;
    sky.CloudsPlaneSize = 32;
    sky.SetTurnAngle(160);
    sky.Scale = glm::vec3(0.5f);
    s.GLSkyBox1 = &sky;

    scene::LightSource& sun = Scene.Add<scene::LightSource>();
    sun.Style = scene::LightStyle::Omni;
    sun.Position = {75000, 70000, 0};
    sun.Ambient = glm::vec4(1.0f);
    sun.Specular = glm::vec4(1.0f);
    sun.ConstAttenuation = 2;
    sun.LinearAttenuation = 2;
    sun.QuadraticAttenuation = 2;
    // 180 degrees is OpenGL's value for a light without a cone, which agrees with the omni style.
    sun.SpotCutOff = 180;
    sun.SpotExponent = 2;
    s.GLSun = &sun;

    // The flare is a child of the sun, not of the scene, so it belongs to the sun's node.
    scene::LensFlare& flare = sun.Add<scene::LensFlare>();
    flare.Size = 57;
    flare.Seed = 1465;
    flare.NumSecs = 7;
    flare.FlareIsNotOccluded = true;
    s.GLSunFlare = &flare;

    s.GLroot3D = &Scene.Add<scene::DummyCube>();
    s.GLroot3D->CubeSize = 1;
    return s;
}

void SetUpViewerBuffer(render::BufferSettings& Buffer) {
    Buffer.FogEnable = true;
    // The same red, green and blue as the background, so that fogged distant shapes fade into it
    // without an edge.
    Buffer.FogColor = {0.796f, 0.847f, 0.722f, 0.25f};
    Buffer.BackgroundColor = {0.796f, 0.847f, 0.722f, 1.0f};
    Buffer.AmbientColor = {0.5f, 0.5f, 0.5f, 1.0f};
    Buffer.ClearWholeFrame = true;  // the status bar is drawn over its strip every frame
}
