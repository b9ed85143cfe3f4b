// The renderer in a real (hidden) window: fog by eye distance, blending and texture modes, lights
// with attenuation, hidden subtrees, the sky box's faces and proxies of a master mesh.
#include "tests/render/RenderFixture.h"

#include "platform/render/detail/Comparing.h"
#include "platform/render/detail/FrameCapture.h"
#include "platform/render/detail/TextureCache.h"
#include "platform/scene/LightSource.h"
#include "platform/scene/ProxyObject.h"
#include "platform/scene/SkyBox.h"

#include <cmath>
#include <utility>
#include <vector>

namespace rendertest {
namespace {

constexpr int kCentre = kSize / 2;
const Rgba kBackground{0, 0, 255, 255};

// A quad of `material` at depth `distance` in front of the camera, big enough to fill the view.
scene::FreeForm& AddWall(scene::Node& parent, scene::MaterialLibrary& library, const std::string& material,
                         float distance, float x = 0.0f, float half = -1.0f) {
    auto& quad = parent.Add<scene::FreeForm>();
    quad.MaterialLibrary = &library;
    MakeQuad(quad, material, half > 0 ? half : distance);
    quad.Position = {x, 0.0f, -distance};
    return quad;
}

int Channel(float value) { return static_cast<int>(std::lround(value * 255.0f)); }

class Fog : public RenderTest {};

TEST_F(Fog, FadesByDistanceFromTheEyeIntoTheFogColour) {
    buffer_.FogEnable = true;
    buffer_.FogColor = {0.2f, 0.8f, 0.4f, 1.0f};
    buffer_.FogStart = 100;
    buffer_.FogEnd = 200;
    AddFlat("red", {255, 0, 0, 255});
    struct Case {
        float Distance;
        float Visible;  // share of the surface's own colour at the screen centre
    };
    for (const Case c : {Case{50, 1.0f}, Case{150, 0.5f}, Case{180, 0.2f}, Case{250, 0.0f}}) {
        scene::DummyCube scene;
        // A small quad, so that its corners lie as far as its centre (the fog is per vertex).
        AddWall(scene, library_, "red", c.Distance, 0.0f, c.Distance * 0.05f);
        scene.AddChild(std::make_unique<scene::Camera>());
        Draw(scene);
        const Rgba expected{Channel(c.Visible + (1 - c.Visible) * 0.2f), Channel((1 - c.Visible) * 0.8f),
                            Channel((1 - c.Visible) * 0.4f), 255};
        EXPECT_TRUE(Near(Pixel(kCentre, kCentre), expected)) << "at distance " << c.Distance;
    }
}

// As the fixed pipeline does it: the fog factor of each vertex from its distance to the eye (not
// its depth), clamped there and interpolated across the face.
TEST_F(Fog, IsWorkedOutAtTheVerticesFromTheirDistanceToTheEye) {
    buffer_.FogEnable = true;
    buffer_.FogColor = {0.0f, 0.0f, 0.0f, 1.0f};
    buffer_.FogStart = 100;
    buffer_.FogEnd = 200;
    AddFlat("white", {255, 255, 255, 255});
    struct Case {
        float Half;     // of the quad at depth 140, which fills the view (80.8 wide there)
        float Visible;  // at the screen's centre
    };
    // Per fragment the centre would be (200 - 140) / 100 = 0.6 in both.
    for (const Case c : {Case{85, (200.0f - std::sqrt(140.0f * 140.0f + 2 * 85.0f * 85.0f)) / 100.0f},
                         Case{140, 0.0f}}) {  // corners 242 away: fogged through, clamped there
        scene::DummyCube scene;
        AddWall(scene, library_, "white", 140, 0.0f, c.Half);
        Draw(scene);
        const int expected = Channel(c.Visible);
        EXPECT_TRUE(Near(Pixel(kCentre, kCentre), {expected, expected, expected, 255})) << "half " << c.Half;
        EXPECT_TRUE(Near(Pixel(2, 3), {expected, expected, expected, 255})) << "half " << c.Half;
    }
}

TEST_F(Fog, LeavesColoursAloneWhenOff) {
    AddFlat("red", {255, 0, 0, 255});
    AddWall(root_, library_, "red", 900);
    Draw(root_);
    EXPECT_TRUE(Near(Pixel(kCentre, kCentre), {255, 0, 0, 255}));
}

class Blending : public RenderTest {};

TEST_F(Blending, EachModeCombinesSourceAndDestinationAsNamed) {
    using scene::BlendMode;
    struct Case {
        BlendMode Mode;
        Rgba Expected;
    };
    // Source (200, 100, 50) at alpha 128/255 over destination (100, 150, 200).
    const float a = 128.0f / 255.0f;
    const auto mix = [a](int s, int d) { return static_cast<int>(std::lround(s * a + d * (1 - a))); };
    const Case cases[] = {
        {BlendMode::Opaque, {200, 100, 50, 255}},
        {BlendMode::Transparency, {mix(200, 100), mix(100, 150), mix(50, 200), 255}},
        {BlendMode::Custom, {mix(200, 100), mix(100, 150), mix(50, 200), 255}},
        {BlendMode::Additive, {std::min(255, static_cast<int>(std::lround(200 * a + 100))),
                               static_cast<int>(std::lround(100 * a + 150)), std::min(255, static_cast<int>(std::lround(50 * a + 200))), 255}},
        {BlendMode::Modulate, {100 * 200 / 255, 150 * 100 / 255, 200 * 50 / 255, 255}},
        {BlendMode::AlphaTest50, {200, 100, 50, 255}},  // 128/255 passes half
        {BlendMode::AlphaTest100, {100, 150, 200, 255}},  // only full alpha passes
    };
    AddFlat("back", {100, 150, 200, 255});
    for (const Case& c : cases) {
        AddFlat("front", {200, 100, 50, 128}).BlendingMode = c.Mode;
        scene::DummyCube scene;
        AddWall(scene, library_, "back", 500);
        AddWall(scene, library_, "front", 50);
        scene.AddChild(std::make_unique<scene::Camera>());
        Draw(scene);
        EXPECT_TRUE(Near(Pixel(kCentre, kCentre), c.Expected, 4)) << "blending mode " << static_cast<int>(c.Mode);
    }
}

TEST_F(Blending, OnlyCustomWritesDepthAmongTheBlendedModes) {
    using scene::BlendMode;
    for (const BlendMode mode : {BlendMode::Transparency, BlendMode::Custom}) {
        AddFlat("glass", {255, 0, 0, 128}).BlendingMode = mode;
        AddFlat("late", {0, 255, 0, 255}).BlendingMode = BlendMode::Transparency;
        scene::DummyCube scene;
        AddWall(scene, library_, "glass", 50);  // nearer, but drawn first
        AddWall(scene, library_, "late", 100);
        scene.AddChild(std::make_unique<scene::Camera>());
        Draw(scene);
        const bool hidden = mode == BlendMode::Custom;
        const Rgba pixel = Pixel(kCentre, kCentre);
        EXPECT_EQ(pixel[1] < 128, hidden) << "mode " << static_cast<int>(mode) << ": green " << pixel[1];
    }
}

TEST_F(Blending, AlphaTestDropsTexelsBelowItsThreshold) {
    using scene::BlendMode;
    struct Case {
        BlendMode Mode;
        int LeftAlpha;
        int RightAlpha;
        bool LeftKept;
        bool RightKept;
    };
    const Case cases[] = {
        {BlendMode::AlphaTest50, 120, 136, false, true},
        {BlendMode::AlphaTest100, 254, 255, false, true},
        {BlendMode::Opaque, 0, 255, true, true},
    };
    for (const Case& c : cases) {
        auto image = std::make_shared<scene::Image>();
        image->Width = 2;
        image->Height = 1;
        image->Pixels = {255, 255, 0, static_cast<std::uint8_t>(c.LeftAlpha), 255, 255, 0, static_cast<std::uint8_t>(c.RightAlpha)};
        scene::LibMaterial& m = library_.SetTextureMaterial("cutout", image, "cutout.png");
        m.Texture.TextureMode = scene::TexMode::Replace;
        m.Texture.MagFilter = scene::MagFilter::Nearest;
        m.Texture.MinFilter = scene::MinFilter::Nearest;
        m.BlendingMode = c.Mode;
        scene::DummyCube scene;
        AddWall(scene, library_, "cutout", 50, 0.0f, 28.87f);  // exactly the view's width
        scene.AddChild(std::make_unique<scene::Camera>());
        Draw(scene);
        const Rgba yellow{255, 255, 0, 255};
        EXPECT_TRUE(Near(Pixel(kCentre / 2, kCentre), c.LeftKept ? yellow : kBackground)) << static_cast<int>(c.Mode);
        EXPECT_TRUE(Near(Pixel(kSize - kCentre / 2, kCentre), c.RightKept ? yellow : kBackground))
            << static_cast<int>(c.Mode);
    }
}

class Texturing : public RenderTest {};

TEST_F(Texturing, EachTextureModeMeetsTheLitColourAsNamed) {
    using scene::TexMode;
    // Lit colour 0.4 grey (ambient only); texture (200, 100, 50) at alpha 128/255.
    buffer_.AmbientColor = {1.0f, 1.0f, 1.0f, 1.0f};
    const float lit = 0.4f * 255.0f;
    const float a = 128.0f / 255.0f;
    const auto decal = [&](int t) { return static_cast<int>(std::lround(lit * (1 - a) + t * a)); };
    const auto blend = [&](int t) { return static_cast<int>(std::lround(lit * (1 - t / 255.0f))); };
    struct Case {
        TexMode Mode;
        Rgba Expected;
    };
    const Case cases[] = {
        {TexMode::Decal, {decal(200), decal(100), decal(50), 255}},
        {TexMode::Modulate, {80, 40, 20, 255}},
        {TexMode::Blend, {blend(200), blend(100), blend(50), 255}},
        {TexMode::Replace, {200, 100, 50, 255}},
        {TexMode::Add, {255, 202, 152, 255}},
    };
    for (const Case& c : cases) {
        scene::LibMaterial& m = library_.SetTextureMaterial("m", SolidImage({200, 100, 50, 128}), "m.png");
        m.Ambient = {0.4f, 0.4f, 0.4f, 1.0f};
        m.Texture.TextureMode = c.Mode;
        scene::DummyCube scene;
        AddWall(scene, library_, "m", 50);
        scene.AddChild(std::make_unique<scene::Camera>());
        Draw(scene);
        EXPECT_TRUE(Near(Pixel(kCentre, kCentre), c.Expected, 4)) << "texture mode " << static_cast<int>(c.Mode);
    }
}

TEST_F(Texturing, ReplaceIgnoresTheLightWhileModulateFollowsIt) {
    AddFlat("replace", {200, 200, 200, 255});
    scene::LibMaterial& modulate = library_.SetTextureMaterial("modulate", SolidImage({200, 200, 200, 255}), "w.png");
    modulate.Ambient = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    modulate.Diffuse = glm::vec4(1.0f);
    AddWall(root_, library_, "replace", 50, -25.0f, 25.0f);
    AddWall(root_, library_, "modulate", 50, 25.0f, 25.0f);
    auto& light = root_.Add<scene::LightSource>();  // at the eye
    Draw(root_);
    const Rgba litReplace = Pixel(kCentre / 2, kCentre);
    const Rgba litModulate = Pixel(kSize - kCentre / 2, kCentre);
    light.Shining = false;
    Draw(root_);
    EXPECT_TRUE(Near(Pixel(kCentre / 2, kCentre), litReplace));
    EXPECT_TRUE(Near(litReplace, {200, 200, 200, 255}));
    EXPECT_GT(litModulate[0], 150);
    EXPECT_TRUE(Near(Pixel(kSize - kCentre / 2, kCentre), {0, 0, 0, 255}));
}

TEST_F(Texturing, OmniLightsFadeWithConstantLinearAndQuadraticAttenuation) {
    struct Case {
        float Constant, Linear, Quadratic;
        int Expected;
    };
    // The surface faces the light from 1000 units, so that it is lit evenly to its corners.
    const Case cases[] = {{1, 0, 0, 255}, {2, 0, 0, 128}, {1, 0.001f, 0, 128}, {1, 0, 1e-6f, 128}, {2, 2, 2, 0}};
    for (const Case& c : cases) {
        scene::LibMaterial& m = library_.SetTextureMaterial("lit", SolidImage({255, 255, 255, 255}), "w.png");
        m.Ambient = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        m.Diffuse = glm::vec4(1.0f);
        scene::DummyCube scene;
        AddWall(scene, library_, "lit", 50);
        auto& light = scene.Add<scene::LightSource>();
        light.Position = {0, 0, 950};
        light.ConstAttenuation = c.Constant;
        light.LinearAttenuation = c.Linear;
        light.QuadraticAttenuation = c.Quadratic;
        scene.AddChild(std::make_unique<scene::Camera>());
        Draw(scene);
        EXPECT_TRUE(Near(Pixel(kCentre, kCentre), {c.Expected, c.Expected, c.Expected, 255}))
            << c.Constant << " " << c.Linear << " " << c.Quadratic;
    }
}

class SceneTree : public RenderTest {};

TEST_F(SceneTree, AHiddenChunkDrawsNothingOfItsSubtree) {
    AddFlat("red", {255, 0, 0, 255});
    scene::FreeForm master;
    master.MaterialLibrary = &library_;
    MakeQuad(master, "red", 50);
    auto& chunk = root_.Add<scene::DummyCube>();
    auto& inner = chunk.Add<scene::DummyCube>();
    auto& tile = inner.Add<scene::ProxyObject>();
    tile.MasterObject = &master;
    tile.Position = {0, 0, -50};
    Draw(root_);
    EXPECT_TRUE(Near(Pixel(kCentre, kCentre), {255, 0, 0, 255}));
    chunk.Visible = false;
    Draw(root_);
    EXPECT_TRUE(Near(Pixel(kCentre, kCentre), kBackground));
    chunk.Visible = true;
    inner.Visible = false;
    Draw(root_);
    EXPECT_TRUE(Near(Pixel(kCentre, kCentre), kBackground));
}

// A mesh made where a freed one stood (a test's next world, a new game's dinosaur) must be drawn
// as itself, not from what the renderer kept for the old one at that address.
TEST_F(SceneTree, AMeshInAFreedMeshsPlaceIsDrawnAsItself) {
    AddFlat("red", {255, 0, 0, 255});
    std::optional<scene::FreeForm> master;
    master.emplace();
    master->MaterialLibrary = &library_;
    MakeQuad(*master, "red", 5);
    auto& tile = root_.Add<scene::ProxyObject>();
    tile.MasterObject = &*master;
    tile.Position = {0, 0, -50};
    Draw(root_);
    EXPECT_TRUE(Near(Pixel(kCentre + 30, kCentre), kBackground));
    // The new mesh gets the old one's place and even its vertex storage (as an allocator may
    // hand them out again), with other vertices in it.
    std::vector<scene::MeshObject> objects = std::move(master->MeshObjects);
    master.reset();
    master.emplace();
    master->MaterialLibrary = &library_;
    for (glm::vec3& v : objects[0].Vertices) v *= 10.0f;
    master->MeshObjects = std::move(objects);
    Draw(root_);
    EXPECT_TRUE(Near(Pixel(kCentre + 30, kCentre), {255, 0, 0, 255})) << "the old, smaller quad was drawn";
}

TEST_F(SceneTree, ProxiesDrawTheMastersGeometryUnderTheirOwnTransform) {
    AddFlat("red", {255, 0, 0, 255});
    scene::FreeForm master;  // not in the scene; its own transform must not count
    master.MaterialLibrary = &library_;
    MakeQuad(master, "red", 5);
    master.Position = {1000, 0, 0};
    master.Scale = glm::vec3(7.0f);
    for (const float x : {-20.0f, 20.0f}) {
        auto& proxy = root_.Add<scene::ProxyObject>();
        proxy.ProxyOptions = scene::pooObjects;
        proxy.MasterObject = &master;
        proxy.Position = {x, 0, -100};
        proxy.Scale = glm::vec3(2.0f);  // 20 units wide: about 22 pixels
    }
    Draw(root_);
    // 20 units at distance 100 is 22 pixels off the centre in a 60-degree view of 128 pixels.
    const Rgba red{255, 0, 0, 255};
    EXPECT_TRUE(Near(Pixel(kCentre - 22, kCentre), red));
    EXPECT_TRUE(Near(Pixel(kCentre + 22, kCentre), red));
    EXPECT_TRUE(Near(Pixel(kCentre, kCentre), kBackground));
    EXPECT_TRUE(Near(Pixel(kCentre - 22, kCentre - 16), kBackground));  // 2 x 5 units high, not 7 x 5
    EXPECT_EQ(renderer_->CachedMeshes(), 1u);
}

class Sky : public RenderTest {
protected:
    // Faces of distinct colours; each side's lowest row is its own darker shade.
    scene::SkyBox& AddSky() {
        const std::array<std::pair<const char*, Rgba>, 5> faces = {{{"front", {255, 0, 0, 255}},
                                                                    {"right", {0, 255, 0, 255}},
                                                                    {"back", {255, 255, 0, 255}},
                                                                    {"left", {255, 0, 255, 255}},
                                                                    {"top", {0, 255, 255, 255}}}};
        for (const auto& [name, colour] : faces) {
            const Rgba bottom{colour[0] / 2, colour[1] / 2, colour[2] / 2, 255};
            scene::LibMaterial& m = library_.SetTextureMaterial(name, TwoToneImage(colour, bottom), name);
            m.Texture.TextureMode = scene::TexMode::Replace;
        }
        auto& sky = root_.Add<scene::SkyBox>();
        sky.MaterialLibrary = &library_;
        sky.MatNameFront = "front";
        sky.MatNameRight = "right";
        sky.MatNameBack = "back";
        sky.MatNameLeft = "left";
        sky.MatNameTop = "top";
        sky.Style = scene::SkyBoxStyle::sbsTopHalfClamped;
        return sky;
    }
};

TEST_F(Sky, SidesCoverTheUpperHalfAndTheirBottomRowFillsTheLowerHalf) {
    struct Case {
        float SkyTurn;
        float CameraTurn;
        Rgba Side;
    };
    // The camera looks along -Z at turn 0 and along -X at turn 90; the box's front is its +Z.
    const Case cases[] = {
        {0, 0, {255, 255, 0, 255}},     // back
        {0, 90, {0, 255, 0, 255}},      // right lies along -X
        {0, 180, {255, 0, 0, 255}},     // front
        {0, -90, {255, 0, 255, 255}},   // left
        {90, 0, {255, 0, 255, 255}},    // turned a quarter: its left (+X) now lies along -Z
    };
    scene::SkyBox& sky = AddSky();
    for (const Case& c : cases) {
        sky.SetTurnAngle(c.SkyTurn);
        camera_->SetTurnAngle(c.CameraTurn);
        Draw(root_);
        const Rgba bottom{c.Side[0] / 2, c.Side[1] / 2, c.Side[2] / 2, 255};
        EXPECT_TRUE(Near(Pixel(kCentre, 20), c.Side, 4)) << c.SkyTurn << " " << c.CameraTurn;
        EXPECT_TRUE(Near(Pixel(kCentre, kSize - 20), bottom, 4)) << c.SkyTurn << " " << c.CameraTurn;
    }
}

TEST_F(Sky, TopFaceOverheadAndEverythingElseInFront) {
    AddSky();
    AddFlat("wall", {10, 20, 30, 255});
    AddWall(root_, library_, "wall", 50, 0.0f, 10.0f);
    Draw(root_);
    EXPECT_TRUE(Near(Pixel(kCentre, kCentre), {10, 20, 30, 255}));  // the sky never covers the scene
    camera_->SetPitchAngle(-90);  // straight up
    Draw(root_);
    EXPECT_TRUE(Near(Pixel(kCentre, kCentre), {0, 255, 255, 255}, 4));
}

// A box that shows its sides all round is closed where it names no face (here the bottom, as the
// game's) and then only the depth is cleared: drawn just after a frame of magenta, every view is
// the same as with the colour cleared, the missing bottom in the background colour.
TEST_F(Sky, AClosedBoxLeavesNoPixelOfTheLastFrameWhereOnlyTheDepthIsCleared) {
    scene::SkyBox& sky = AddSky();
    AddFlat("wall", {10, 20, 30, 255});
    AddWall(root_, library_, "wall", 50, 0.0f, 10.0f);
    const Rgba background{40, 60, 80, 255};
    const glm::vec4 backgroundColour = glm::vec4(background[0], background[1], background[2], 255) / 255.0f;
    const auto drawAfterMagenta = [&] {
        sky.Visible = false;
        buffer_.BackgroundColor = {1.0f, 0.0f, 1.0f, 1.0f};
        Draw(root_);
        sky.Visible = true;
        buffer_.BackgroundColor = backgroundColour;
        render::ComparingOf(*renderer_).ClearColourUnderSky = false;
        Draw(root_);
    };
    const float pitches[] = {-90, -60, -20, 0, 45, 90};
    for (const float pitch : pitches) {
        camera_->SetPitchAngle(pitch);
        camera_->SetTurnAngle(pitch * 1.7f);
        buffer_.BackgroundColor = backgroundColour;
        render::ComparingOf(*renderer_).ClearColourUnderSky = true;
        Draw(root_);
        const scene::Image cleared = frame_;
        drawAfterMagenta();
        EXPECT_TRUE(frame_.Pixels == cleared.Pixels) << "pitch " << pitch;
    }
    camera_ = &AddCamera(root_);
    camera_->SetPitchAngle(90);  // straight down
    drawAfterMagenta();
    EXPECT_TRUE(Near(Pixel(kCentre, kCentre), background)) << "looking down at the missing bottom";
}

// A box that leaves its lower half empty covers nothing: the colour is cleared as before.
TEST_F(Sky, AHalfBoxStillHasTheColourCleared) {
    scene::SkyBox& sky = AddSky();
    sky.Style = scene::SkyBoxStyle::sbsTopHalf;
    buffer_.BackgroundColor = {1.0f, 0.0f, 1.0f, 1.0f};
    Draw(root_);
    buffer_.BackgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    Draw(root_);
    EXPECT_TRUE(Near(Pixel(kCentre, kSize - 4), {0, 0, 255, 255}));  // below the horizon: the background
}

// The clear keeps to the viewport unless told that the rest of the frame is drawn over anyway.
TEST_F(RenderTest, ClearsOnlyTheViewportUnlessTheWholeFrameIsAsked) {
    AddCamera(root_);
    const render::Viewport all{0, 0, kSize, kSize};
    const render::Viewport lower{0, 0, kSize, kSize / 2};
    for (const bool whole : {false, true}) {
        buffer_.ClearWholeFrame = false;
        buffer_.BackgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
        renderer_->Render(root_, *camera_, all, buffer_);
        buffer_.ClearWholeFrame = whole;
        buffer_.BackgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
        renderer_->Render(root_, *camera_, lower, buffer_);
        frame_ = render::CaptureViewport(*drawBuffer_, all);
        EXPECT_TRUE(Near(Pixel(kCentre, kSize - 4), {0, 0, 255, 255})) << "inside, whole " << whole;  // y down
        EXPECT_TRUE(Near(Pixel(kCentre, 4), whole ? Rgba{0, 0, 255, 255} : Rgba{255, 0, 0, 255})) << "outside, whole "
                                                                                                 << whole;
    }
}

// A sheet drawn from both sides: its back face lies exactly on its front face and comes later,
// so it wins every depth tie unless the back faces go first. In front of it an additive veil seen
// from behind, drawn after the opaque faces: both faces must still be drawn then.
TEST_F(RenderTest, BacksFirstLetsTheFrontFaceWinDepthTies) {
    AddFlat("red", {255, 0, 0, 255});
    AddFlat("green", {0, 255, 0, 255});
    AddFlat("blue", {0, 0, 255, 255}).BlendingMode = scene::BlendMode::Additive;
    scene::FreeForm& sheet = AddWall(root_, library_, "red", 50);
    sheet.MeshObjects[0].FaceGroups.push_back({"green", {0, 2, 1, 0, 3, 2}});
    AddWall(root_, library_, "blue", 20).MeshObjects[0].FaceGroups[0] = {"blue", {0, 2, 1, 0, 3, 2}};
    renderer_->BackFaceCulling = false;
    for (const auto& [backsFirst, expected] : {std::pair{false, Rgba{0, 255, 255, 255}}, std::pair{true, Rgba{255, 0, 255, 255}},
                                              std::pair{false, Rgba{0, 255, 255, 255}}}) {
        render::ComparingOf(*renderer_).BacksFirst = backsFirst;
        Draw(root_);
        EXPECT_TRUE(Near(Pixel(kCentre, kCentre), expected)) << "backs first " << backsFirst;
    }
}

// The first frame also resolves a tiny frame into the window (to have the driver compile its
// resolve early); what is drawn after it (the status bar, the next frames) must still go into the
// frame's samples.
TEST_F(RenderTest, TheEarlyResolveLeavesTheFrameBuffersBound) {
    AddCamera(root_);
    GLint drawBefore = 0;
    GLint readBefore = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBefore);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBefore);
    ASSERT_NE(drawBefore, 0) << "the window draws into its offscreen frame";
    renderer_->Render(root_, *camera_, {0, 0, kSize, kSize}, buffer_);
    drawBuffer_->WarmResolve();
    GLint draw = 0;
    GLint read = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    EXPECT_EQ(draw, drawBefore);
    EXPECT_EQ(read, readBefore);
    buffer_.BackgroundColor = {0.0f, 1.0f, 0.0f, 1.0f};
    Draw(root_);
    EXPECT_TRUE(Near(Pixel(0, kSize - 1), {0, 255, 0, 255}));  // the corner the tiny frame went to
}

// Every new game loads the dinosaur's pictures anew and frees the old ones; their textures must
// not stay behind, or each game played keeps its own in the driver's memory.
TEST_F(RenderTest, TexturesOfFreedImagesAreLetGo) {
    render::TextureCache cache;
    const std::shared_ptr<const scene::Image> kept = SolidImage({255, 0, 0, 255});
    ASSERT_NE(cache.Get(kept, scene::MinFilter::Linear, scene::MagFilter::Linear), 0u);
    // Five games' pictures, alive together so that none takes another's address.
    std::vector<std::shared_ptr<const scene::Image>> games;
    for (int game = 0; game < 5; ++game) {
        games.push_back(SolidImage({0, 255, 0, 255}));
        ASSERT_NE(cache.Get(games.back(), scene::MinFilter::Linear, scene::MagFilter::Linear), 0u);
    }
    EXPECT_EQ(cache.Count(), 6u);
    games.clear();
    const std::shared_ptr<const scene::Image> next = SolidImage({0, 0, 255, 255});
    ASSERT_NE(cache.Get(next, scene::MinFilter::Linear, scene::MagFilter::Linear), 0u);
    EXPECT_EQ(cache.Count(), 2u) << "the living images' textures, and no others";
}

}  // namespace
}  // namespace rendertest
