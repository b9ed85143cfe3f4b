// Model files written by other programs (tests/data/foreign, rebuilt by its make.sh): 3DS from
// assimp's exporter and from lib3ds, SMD in the plain and in Source's vertex form. Each loads with
// its objects, materials and skeleton, and textures named in another letter case than the file on
// disk are found, as on the file system the models were made on.
#include "platform/scene/Actor.h"
#include "platform/scene/FindFileIgnoringCase.h"
#include "platform/scene/FreeForm.h"
#include "platform/scene/ImageFile.h"
#include "platform/scene/MaterialLibrary.h"
#include "platform/scene/Mesh3dsReader.h"
#include "platform/scene/SmdReader.h"
#include "tests/ExpectLoadError.h"
#include "tests/TestData.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kForeign = GRALLOW_FOREIGN_DIR;

using Rgba = std::array<int, 4>;

Rgba Texel(const scene::Image& image, int x, int y) {
    const std::uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// ---- 3DS ----

struct ObjectCase {
    std::string Name;
    std::size_t Vertices;
    std::size_t Triangles;
    bool TexCoords;
    std::vector<std::string> Materials;  // of its face groups, sorted
    scene::Bounds Box;                   // where the point array puts it
};

struct MaterialCase {
    std::string Name;
    glm::vec3 Ambient;
    glm::vec3 Diffuse;
    std::string Texture;       // as the file names it; empty: none
    std::optional<Rgba> Texel;  // the top left pixel of the picture read for it
};

struct MeshFileCase {
    std::string File;
    std::vector<ObjectCase> Objects;
    std::vector<MaterialCase> Materials;  // in the library's order
};

const Rgba kCrateTop{255, 0, 0, 255};
const Rgba kBrick{150, 75, 30, 255};

// The assimp files come from OBJ sources: the exporter adds a grey "DefaultMaterial_0" first,
// numbers every material name and writes each material of an object as an object of its own.
// lib3ds writes materials and objects sorted by name, colours in 24 bits, and a keyframer node.
const std::vector<MeshFileCase> kMeshFiles{
    {"crate-assimp.3ds",
     {{"Crate_Crate_0", 4, 2, true, {"Crate_1"}, {{-20, -20, 0}, {20, 20, 0}}}},
     {{"DefaultMaterial_0", glm::vec3(0.0f), glm::vec3(0.6f), "", std::nullopt},
      {"Crate_1", glm::vec3(0.2f), glm::vec3(1.0f), "CRATE.PNG", kCrateTop}}},
    {"shapes-assimp.3ds",
     {{"Red_Red_0", 3, 1, false, {"Red_1"}, {{0, 0, 0}, {1, 1, 0}}},
      {"Duo_Duo_1", 3, 1, true, {"Green_2"}, {{2, 0, 0}, {3, 1, 0}}},
      {"Duo_Brick_2", 4, 2, true, {"Brick_3"}, {{2, 0, 0}, {3, 2, 0}}}},
     {{"DefaultMaterial_0", glm::vec3(0.0f), glm::vec3(0.6f), "", std::nullopt},
      {"Red_1", {0.1f, 0.0f, 0.0f}, {0.8f, 0.1f, 0.1f}, "", std::nullopt},
      {"Green_2", glm::vec3(0.0f), {0.1f, 0.7f, 0.2f}, "", std::nullopt},
      {"Brick_3", glm::vec3(0.0f), glm::vec3(1.0f), "Maps/Brick.BMP", kBrick}}},
    {"fold-lib3ds.3ds",
     {{"ROUND", 4, 2, false, {"PAINT"}, {{0, 0, 0}, {10, 10, 10}}},
      // The mesh matrix and the keyframer place it at x = 100: neither moves its points.
      {"SHARP", 6, 2, true, {"PAINT", "WOOD"}, {{0, 0, 0}, {10, 10, 10}}}},
     {{"PAINT", {0.05f, 0.1f, 0.225f}, {0.2f, 0.4f, 0.9f}, "", std::nullopt},
      {"WOOD", glm::vec3(0.25f), glm::vec3(1.0f), "Crate.png", kCrateTop}}},
};

TEST(Foreign3dsTest, EachFileLoadsWithItsObjectsMaterialsAndTextures) {
    const testdata::CurrentDir here(kForeign);
    constexpr float kColour = 1.0f / 255;  // 24-bit colours
    for (const MeshFileCase& c : kMeshFiles) {
        SCOPED_TRACE(c.File);
        scene::MaterialLibrary library;
        scene::FreeForm mesh;
        mesh.MaterialLibrary = &library;
        ASSERT_NO_THROW(mesh.LoadFromFile(c.File));

        ASSERT_EQ(mesh.MeshObjects.size(), c.Objects.size());
        for (std::size_t i = 0; i < c.Objects.size(); ++i) {
            const ObjectCase& expected = c.Objects[i];
            const scene::MeshObject& o = mesh.MeshObjects[i];
            SCOPED_TRACE(expected.Name);
            EXPECT_EQ(o.Name, expected.Name);
            EXPECT_EQ(o.Vertices.size(), expected.Vertices);
            EXPECT_EQ(o.Normals.size(), o.Vertices.size());
            EXPECT_EQ(o.TexCoords.size(), expected.TexCoords ? o.Vertices.size() : 0u);
            EXPECT_EQ(scene::TriangleCount({o}), expected.Triangles);
            std::vector<std::string> materials;
            for (const scene::FaceGroup& g : o.FaceGroups) materials.push_back(g.MaterialName);
            std::sort(materials.begin(), materials.end());
            EXPECT_EQ(materials, expected.Materials);
            const scene::Bounds box = scene::BoundsOf({o});
            ExpectNear(box.Min, expected.Box.Min, 1e-6f, "lowest corner");
            ExpectNear(box.Max, expected.Box.Max, 1e-6f, "highest corner");
        }

        ASSERT_EQ(library.Count(), c.Materials.size());
        for (std::size_t i = 0; i < c.Materials.size(); ++i) {
            const MaterialCase& expected = c.Materials[i];
            const scene::LibMaterial& m = library[i];
            SCOPED_TRACE(expected.Name);
            EXPECT_EQ(m.Name, expected.Name);
            ExpectNear(glm::vec3(m.Ambient), expected.Ambient, kColour, "ambient");
            ExpectNear(glm::vec3(m.Diffuse), expected.Diffuse, kColour, "diffuse");
            EXPECT_EQ(m.Texture.ImageFile, expected.Texture);
            EXPECT_EQ(m.Texture.Disabled, expected.Texture.empty());
            ASSERT_EQ(m.Texture.Image != nullptr, expected.Texel.has_value());
            if (expected.Texel) {
                EXPECT_EQ(Texel(*m.Texture.Image, 0, 0), *expected.Texel);
            }
        }
    }
}

TEST(Foreign3dsTest, Lib3dsSmoothingGroupsDecideWhichCornersShareANormal) {
    const scene::MeshFile file = scene::Read3dsFile((kForeign / "fold-lib3ds.3ds").string());
    ASSERT_EQ(file.Objects.size(), 2u);
    const float half = std::sqrt(0.5f);
    // Both objects fold two triangles a quarter along the edge from the origin to (0, 10, 0): one in
    // the XY plane (normal +Z), one in the YZ plane (normal +X).
    const auto inXyPlane = [](const glm::vec3& p) { return p.z == 0.0f; };
    const auto onFold = [](const glm::vec3& p) { return p.x == 0.0f && p.z == 0.0f; };

    // ROUND's faces share smoothing group 1: the corners on the fold get the mean of both normals.
    const scene::MeshObject& round = file.Objects[0];
    ASSERT_EQ(round.Name, "ROUND");
    for (std::size_t i = 0; i < round.Vertices.size(); ++i) {
        const glm::vec3& p = round.Vertices[i];
        const glm::vec3 expected = onFold(p)      ? glm::vec3(half, 0, half)
                                   : inXyPlane(p) ? glm::vec3(0, 0, 1)
                                                  : glm::vec3(1, 0, 0);
        ExpectNear(round.Normals[i], expected, 1e-5f, "ROUND vertex " + std::to_string(i));
    }

    // SHARP's faces lie in groups 1 and 2: the fold's corners are split, each keeps its face's normal.
    const scene::MeshObject& sharp = file.Objects[1];
    ASSERT_EQ(sharp.Name, "SHARP");
    for (const scene::FaceGroup& g : sharp.FaceGroups) {
        const glm::vec3 expected = g.MaterialName == "WOOD" ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        for (const std::uint32_t i : g.Indices) {
            ExpectNear(sharp.Normals.at(i), expected, 1e-5f, "SHARP " + g.MaterialName);
        }
    }
}

// ---- letter case of the names that model files give ----

TEST(FindFileIgnoringCaseTest, TheExactNameFirstThenTheOneMatchIgnoringCase) {
    const testdata::TempDir dir;
    const testdata::CurrentDir here(dir.Path());
    std::filesystem::create_directories("Maps/deep");
    for (const char* file :
         {"crate.png", "Maps/brick.bmp", "Maps/deep/Moss.jpg", "twin.png", "TWIN.png", "Both.PNG", "both.png"}) {
        testdata::WriteBytes(file, {1});
    }
    const std::string absolute = (dir.Path() / "maps/BRICK.BMP").string();
    struct Case {
        std::string Name;
        std::string Found;
    };
    const std::vector<Case> cases{
        {"crate.png", "crate.png"},
        {"CRATE.PNG", "crate.png"},
        {"Crate.png", "crate.png"},
        {"maps/BRICK.BMP", "Maps/brick.bmp"},  // folders too
        {"MAPS/DEEP/moss.JPG", "Maps/deep/Moss.jpg"},
        {"./maps/../Maps/Brick.bmp", "./Maps/../Maps/brick.bmp"},
        {absolute, (dir.Path() / "Maps/brick.bmp").string()},
        {"both.png", "both.png"},  // exact wins over another case
        {"Both.PNG", "Both.PNG"},
        {"Twin.png", "Twin.png"},  // two matches: none is picked
        {"missing.png", "missing.png"},
        {"Maps/missing.png", "Maps/missing.png"},
        {"crate.png/x", "crate.png/x"},  // a file is no folder
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(scene::FindFileIgnoringCase(c.Name), c.Found) << c.Name;
}

TEST(FindFileIgnoringCaseTest, OnlyNamesFromModelFilesFallBack) {
    const testdata::TempDir dir;
    const testdata::CurrentDir here(dir.Path());
    scene::SaveImagePng({1, 1, {9, 8, 7, 255}}, "box_1.png");
    // The game's own data paths keep their exact names.
    scene::MaterialLibrary library;
    const auto exact = testdata::ExpectLoadError([&] { library.AddTextureMaterial("Sky1", "BOX_1.PNG"); });
    EXPECT_EQ(exact.File, "BOX_1.PNG");
    EXPECT_EQ(exact.Reason, "file not found");
    EXPECT_EQ(library.Count(), 0u);

    // A model's texture with two matches is not found, and the error names it as the model does.
    testdata::WriteBytes("a.smd", testdata::ReadBytes(kForeign / "critter-plain.smd"));
    for (const char* twin : {"Hide.bmp", "hide.BMP"}) scene::SaveImagePng({1, 1, {1, 2, 3, 255}}, twin);
    scene::Actor actor;
    actor.MaterialLibrary = &library;
    const auto twins = testdata::ExpectLoadError([&] { actor.LoadFromFile("a.smd"); });
    EXPECT_EQ(twins.File, "HIDE.BMP");
    EXPECT_NE(twins.Reason.find("file not found"), std::string::npos) << twins.Reason;
    EXPECT_EQ(library.Count(), 0u);
}

// ---- SMD ----

struct Binding {
    std::size_t Vertex;  // in file order, three per triangle
    std::vector<std::uint16_t> Bones;
    std::vector<float> Weights;
};

struct SmdCase {
    std::string File;
    std::vector<std::string> Materials;
    std::vector<Binding> Bindings;
};

// Both files hold the same critter: a spine quad (vertices 0-5), a head quad (6-11) and a tail
// triangle (12-14). The plain form binds each vertex to one bone; in Source's form the spine
// blends root, spine and head, a link count of 0 binds to the vertex's own bone, and the tail's tip
// gets what its single 0.4 link leaves (0.6) on its own bone.
const std::vector<SmdCase> kReferenceFiles{
    {"critter-plain.smd",
     {"HIDE.BMP", "NULL.BMP"},
     {{0, {1}, {1}}, {2, {1}, {1}}, {8, {2}, {1}}, {12, {3}, {1}}, {13, {3}, {1}}}},
    {"critter-source.smd",
     {"Hide.bmp", "null.bmp"},
     {{0, {0, 1}, {0.5f, 0.5f}},
      {2, {1, 2}, {0.75f, 0.25f}},
      {8, {2}, {1}},
      {12, {3}, {1}},
      {13, {3, 0}, {0.6f, 0.4f}}}},
};

TEST(ForeignSmdTest, BothVertexFormsGiveTheSkeletonMeshAndWeights) {
    const std::vector<scene::SkeletonBone> bones{
        {"Bip01", -1}, {"Bip01 Spine", 0}, {"Bip01 Head", 1}, {"Bip01 Tail", 0}};
    for (const SmdCase& c : kReferenceFiles) {
        SCOPED_TRACE(c.File);
        const scene::SmdFile file =
            scene::ReadSmdFile((kForeign / c.File).string(), scene::SmdContent::MeshAndSkeleton);
        ASSERT_EQ(file.Bones.size(), bones.size());
        for (std::size_t i = 0; i < bones.size(); ++i) {
            EXPECT_EQ(file.Bones[i].Name, bones[i].Name);
            EXPECT_EQ(file.Bones[i].Parent, bones[i].Parent) << bones[i].Name;
        }
        ASSERT_EQ(file.FrameCount(), 1u);
        // The root stands turned a quarter about Z, so the head's offset along its parent's X
        // points up the model's Y.
        const glm::mat4 head = scene::LocalMatrix(file.Frames[0]) * scene::LocalMatrix(file.Frames[1]) *
                               scene::LocalMatrix(file.Frames[2]);
        ExpectNear(glm::vec3(head[3]), {0, 20, 0}, 1e-5f, "head joint");

        ASSERT_EQ(file.Mesh.Vertices.size(), 15u);
        ASSERT_EQ(file.Mesh.FaceGroups.size(), 2u);
        EXPECT_EQ(file.Mesh.FaceGroups[0].MaterialName, c.Materials[0]);
        EXPECT_EQ(file.Mesh.FaceGroups[0].Indices.size(), 12u);
        EXPECT_EQ(file.Mesh.FaceGroups[1].MaterialName, c.Materials[1]);
        EXPECT_EQ(file.Mesh.FaceGroups[1].Indices.size(), 3u);
        ExpectNear(file.Mesh.Vertices[8].Position, {10, 40, 1}, 0, "head corner");
        EXPECT_EQ(file.Mesh.Vertices[13].TexCoord, glm::vec2(0.5f, 0.0f));

        for (const Binding& b : c.Bindings) {
            const scene::SkinnedVertex& v = file.Mesh.Vertices.at(b.Vertex);
            for (std::size_t k = 0; k < 4; ++k) {
                const int slot = static_cast<int>(k);
                const std::string what = "vertex " + std::to_string(b.Vertex) + " link " + std::to_string(k);
                EXPECT_NEAR(v.Weights[slot], k < b.Weights.size() ? b.Weights[k] : 0.0f, 1e-6f) << what;
                if (k < b.Bones.size()) {
                    EXPECT_EQ(v.Bones[slot], b.Bones[k]) << what;
                }
            }
        }
    }
}

glm::vec3 Skinned(const scene::Actor& actor, std::size_t vertex) {
    std::vector<glm::mat4> matrices;
    actor.ComputeBoneMatrices(matrices);
    const scene::SkinnedVertex& v = actor.Mesh().Vertices.at(vertex);
    glm::vec3 moved(0.0f);
    for (int k = 0; k < 4; ++k) {
        moved += v.Weights[k] * glm::vec3(matrices.at(v.Bones[k]) * glm::vec4(v.Position, 1.0f));
    }
    return moved;
}

// Where `p` goes when turned by `radians` about Z through `pivot`.
glm::vec3 TurnedAboutZ(const glm::vec3& p, float radians, const glm::vec3& pivot) {
    return pivot + glm::vec3(glm::rotate(glm::mat4(1.0f), radians, glm::vec3(0, 0, 1)) * glm::vec4(p - pivot, 1.0f));
}

TEST(ForeignSmdTest, ActorsPlayTheAnimationFileOnEitherForm) {
    const testdata::CurrentDir here(kForeign);
    const glm::vec3 neck(0, 20, 0);
    const glm::vec3 hip(0, -20, 0);
    const glm::vec3 spineTop(5, 20, 0);
    const glm::vec3 headCorner(10, 40, 1);
    const glm::vec3 tailTip(0, -40, 0);
    const glm::vec3 tailTurned = TurnedAboutZ(tailTip, -0.5f, hip);
    struct Case {
        std::string File;
        int Frame;  // of the actor: 0 the reference, 1-3 the wag's
        std::size_t Vertex;
        glm::vec3 Expected;
    };
    // Wag frame 1 turns the head a quarter and the tail by -0.5 radians; frame 2 moves the root 10
    // along X with the head back in place. Vertices shared by bones follow each by its weight.
    const std::vector<Case> cases{
        {"critter-plain.smd", 0, 8, headCorner},
        {"critter-plain.smd", 2, 8, TurnedAboutZ(headCorner, 1.5707963f, neck)},
        {"critter-plain.smd", 2, 2, spineTop},
        {"critter-plain.smd", 2, 13, tailTurned},
        {"critter-plain.smd", 3, 8, headCorner + glm::vec3(10, 0, 0)},
        {"critter-source.smd", 0, 2, spineTop},
        {"critter-source.smd", 2, 8, TurnedAboutZ(headCorner, 1.5707963f, neck)},
        {"critter-source.smd", 2, 2, 0.75f * spineTop + 0.25f * TurnedAboutZ(spineTop, 1.5707963f, neck)},
        {"critter-source.smd", 2, 13, 0.6f * tailTurned + 0.4f * tailTip},
        {"critter-source.smd", 3, 13, tailTip + glm::vec3(10, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File + " frame " + std::to_string(c.Frame) + " vertex " + std::to_string(c.Vertex));
        scene::Actor actor;
        actor.LoadFromFile(c.File);
        actor.AddDataFromFile("critter-wag.smd");
        ASSERT_EQ(actor.FrameCount(), 4u);
        const scene::ActorAnimation* wag = actor.Animations.FindName("critter-wag");
        ASSERT_NE(wag, nullptr);
        EXPECT_EQ(wag->StartFrame, 1);
        EXPECT_EQ(wag->EndFrame, 3);
        actor.SwitchToAnimation(wag);
        actor.SetCurrentFrame(c.Frame);
        ExpectNear(Skinned(actor, c.Vertex), c.Expected, 1e-4f, "skinned");
    }
}

TEST(ForeignSmdTest, MaterialsFindTheirPicturesInAnotherLetterCase) {
    const testdata::CurrentDir here(kForeign);
    for (const SmdCase& c : kReferenceFiles) {
        SCOPED_TRACE(c.File);
        scene::MaterialLibrary library;
        scene::Actor actor;
        actor.MaterialLibrary = &library;
        ASSERT_NO_THROW(actor.LoadFromFile(c.File));
        ASSERT_EQ(library.Count(), 2u);
        // hide.bmp on disk: an 8-bit palette picture, as Half-Life's tools want them.
        const scene::LibMaterial& hide = library[0];
        EXPECT_EQ(hide.Name, c.Materials[0]);
        EXPECT_EQ(hide.Texture.ImageFile, c.Materials[0]);
        ASSERT_NE(hide.Texture.Image, nullptr);
        EXPECT_EQ(Texel(*hide.Texture.Image, 1, 1), (Rgba{255, 128, 0, 255}));
        // "null.bmp" is the format's word for no texture, in any letter case.
        EXPECT_EQ(library[1].Name, c.Materials[1]);
        EXPECT_EQ(library[1].Texture.Image, nullptr);
    }
}

}  // namespace
