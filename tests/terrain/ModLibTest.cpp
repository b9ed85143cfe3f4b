// Material codes read from names, and the shared meshes loaded from the generated data.
#include "terrain/u_ModLib.h"

#include "terrain/MaterialCode.h"

#include "tests/ExpectLoadError.h"
#include "tests/TestData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using scene::BlendMode;
using scene::TexMode;

// A material's name and the two modes that must be read from it.
struct CodeCase {
    std::string name;
    BlendMode blending;
    TexMode texture;
};

// After a small "a", the first digit picks the blending and the second the texture mode, so "a25"
// is Transparency and Add. A digit that is missing or not in the table falls back to Custom or
// Replace: "a2" keeps its blending, "a8x" loses both. Whatever follows the two digits is ignored,
// as in "a1299", and a capital "A" is no code at all.
TEST(ApplyMaterialCodes, NameTable) {
    const std::vector<CodeCase> cases = {
        {"a25", BlendMode::Transparency, TexMode::Add},
        {"a41grass", BlendMode::AlphaTest50, TexMode::Decal},
        {"a2", BlendMode::Transparency, TexMode::Replace},
        {"a", BlendMode::Custom, TexMode::Replace},
        {"a0", BlendMode::Custom, TexMode::Replace},
        {"A25", BlendMode::Custom, TexMode::Replace},
        {"grass", BlendMode::Custom, TexMode::Replace},
        {"", BlendMode::Custom, TexMode::Replace},
        {"a12", BlendMode::Opaque, TexMode::Modulate},
        {"a33", BlendMode::Additive, TexMode::Blend},
        {"a54", BlendMode::AlphaTest100, TexMode::Replace},
        {"a61", BlendMode::Modulate, TexMode::Decal},
        {"a72", BlendMode::Custom, TexMode::Modulate},
        {"a8x", BlendMode::Custom, TexMode::Replace},
        {"a1299", BlendMode::Opaque, TexMode::Modulate},
    };
    scene::MaterialLibrary lib;
    for (const auto& c : cases) {
        auto& m = lib.Add(c.name);
        // Start from the opposite of what the code should give.
        m.BlendingMode = BlendMode::Opaque;
        m.Texture.TextureMode = TexMode::Decal;
        // "a12" expects Opaque, the value just set, so it would pass even if its name were not
        // read; starting it from Additive rules that out. The next line does the same for Decal.
        if (c.blending == BlendMode::Opaque) m.BlendingMode = BlendMode::Additive;
        if (c.texture == TexMode::Decal) m.Texture.TextureMode = TexMode::Add;
    }
    ApplyMaterialCodes(lib);
    // ASSERT, because the loop below indexes the library by the table's positions.
    ASSERT_EQ(lib.Count(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(lib[i].Name, cases[i].name);
        EXPECT_EQ(lib[i].BlendingMode, cases[i].blending) << '"' << cases[i].name << '"';
        EXPECT_EQ(lib[i].Texture.TextureMode, cases[i].texture) << '"' << cases[i].name << '"';
    }
}

// Whatever look the data generator asks for in a name, the library reads back from it.
TEST(ApplyMaterialCodes, EveryCodedNameReadsBackAsItsModes) {
    // Goes through the whole product of blending and texture digits, so an entry added to either
    // table is covered without touching this test. The word after the code shows that the rest of
    // a name does not disturb the reading.
    std::vector<MaterialCode> codes;
    for (const auto& blending : BlendingDigits) {
        for (const auto& texture : TextureDigits) codes.push_back({blending.Picks, texture.Picks});
    }
    scene::MaterialLibrary lib;
    for (const MaterialCode& code : codes) lib.Add(CodedMaterialName(code, "stone"));
    ApplyMaterialCodes(lib);
    ASSERT_EQ(lib.Count(), codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(lib[i].BlendingMode, codes[i].Blending) << lib[i].Name;
        EXPECT_EQ(lib[i].Texture.TextureMode, codes[i].Texture) << lib[i].Name;
    }
}

class LoadModelsTest : public ::testing::Test {
protected:
    // The loaded meshes are globals and outlive the test's body. TearDown runs even when an ASSERT
    // has left the test early, so the next test does not start with meshes from this one.
    void TearDown() override { UnloadModels(); }
};

TEST_F(LoadModelsTest, LoadsTheGeneratedMeshesAndCodesTheirMaterials) {
    scene::MaterialLibrary lib;
    {
        // By the folder's path, from a current folder that holds nothing: the meshes' pictures
        // are found beside them.
        testdata::TempDir empty;
        // Declared after the empty folder and therefore destroyed before it. The inner block ends
        // both before the checks, which work on what is already loaded.
        testdata::CurrentDir elsewhere(empty.Path());
        LoadModels(lib, testdata::DataDir());
    }
    for (const auto& model : TileModels) {
        ASSERT_NE(model, nullptr);
        EXPECT_GT(scene::TriangleCount(model->MeshObjects), 0u);
        EXPECT_EQ(model->MaterialLibrary, &lib);
    }
    ASSERT_NE(MushModel, nullptr);
    EXPECT_GT(scene::TriangleCount(MushModel->MeshObjects), 0u);

    // Every face group draws with a library material that has its picture, coded by its name.
    scene::MaterialLibrary coded;
    // The mushroom and the tile meshes go into one list so that the material checks treat them
    // alike.
    std::vector<const scene::FreeForm*> all{MushModel.get()};
    for (const auto& m : TileModels) all.push_back(m.get());
    for (const scene::FreeForm* model : all) {
        for (const auto& object : model->MeshObjects) {
            for (const auto& group : object.FaceGroups) {
                const scene::LibMaterial* m = lib.Find(group.MaterialName);
                // The pointer is used on the following lines, so a group whose material is absent
                // has to stop the test here.
                ASSERT_NE(m, nullptr) << group.MaterialName;
                ASSERT_NE(m->Texture.Image, nullptr) << group.MaterialName;
                EXPECT_FALSE(m->Texture.Disabled) << group.MaterialName;
                // Takes over the name alone. Coding this second library then yields the modes the
                // names ask for, and the loaded materials are compared with those, so the test
                // holds no list of expected looks.
                coded.Add(m->Name);
            }
        }
    }
    ApplyMaterialCodes(coded);
    for (std::size_t i = 0; i < coded.Count(); ++i) {
        // Looked up by name, because the second library follows the order of the face groups and
        // not that of the loaded one.
        const scene::LibMaterial* m = lib.Find(coded[i].Name);
        EXPECT_EQ(m->BlendingMode, coded[i].BlendingMode) << m->Name;
        EXPECT_EQ(m->Texture.TextureMode, coded[i].Texture.TextureMode) << m->Name;
    }
}

TEST_F(LoadModelsTest, TilesKeepTheirZUpExtents) {
    scene::MaterialLibrary lib;
    testdata::CurrentDir inData(testdata::DataDir());
    LoadModels(lib);
    for (const auto& model : TileModels) {
        const scene::Bounds b = scene::BoundsOf(model->MeshObjects);
        // These are the mesh's own axes, with Z up. A width of exactly 100, scaled by 4 on the
        // map, fills the 400 step of the grid, so neighbouring tiles meet without gap or overlap.
        EXPECT_FLOAT_EQ(b.Min.x, -50);
        EXPECT_FLOAT_EQ(b.Max.x, 50);
        EXPECT_FLOAT_EQ(b.Min.y, -50);
        EXPECT_FLOAT_EQ(b.Max.y, 50);
        EXPECT_LT(b.Min.z, -50) << "skirts reach well below the top";
        EXPECT_GE(b.Max.z, 0);
    }
    // With the ground's top at 0, a tile's Height is also the height of the surface that is walked
    // on.
    EXPECT_FLOAT_EQ(scene::BoundsOf(TileModels[0]->MeshObjects).Max.z, 0) << "walkers stand on the ground's top";
    for (const int wall : {1, 2}) {
        // The mesh is scaled by 4 on the map, so its top has to lie above 31 to pass 77 + 47 =
        // 124.
        EXPECT_GT(scene::BoundsOf(TileModels[wall]->MeshObjects).Max.z * 4, 77 + 47) << "walls stand above the eye";
    }
    const scene::Bounds mush = scene::BoundsOf(MushModel->MeshObjects);
    // The foot is at 0, so a mushroom placed at ground height rests on it instead of sinking in or
    // floating.
    EXPECT_FLOAT_EQ(mush.Min.z, 0);
    EXPECT_GE(mush.Max.z, 20);
    EXPECT_LE(mush.Max.z, 30);
}

TEST_F(LoadModelsTest, MaterialsAddedAfterwardsAreNotCoded) {
    scene::MaterialLibrary lib;
    testdata::CurrentDir inData(testdata::DataDir());
    LoadModels(lib);
    // Its name asks for Transparency and Add, but the codes were applied at load time only.
    const scene::LibMaterial& later = lib.AddTextureMaterial("a25later", "grass.bmp");
    // Opaque and Modulate are what a newly added texture material has here. Code that adds
    // materials after LoadModels must set their modes itself, whatever the name says.
    EXPECT_EQ(later.BlendingMode, BlendMode::Opaque);
    EXPECT_EQ(later.Texture.TextureMode, TexMode::Modulate);
}

TEST_F(LoadModelsTest, MissingTileFileNamesIt) {
    testdata::TempDir empty;
    testdata::CurrentDir inEmpty(empty.Path());
    scene::MaterialLibrary lib;
    // The first tile's file is the one reported, by its bare name. The library must stay empty, so
    // a failed load leaves no materials behind. TearDown still calls UnloadModels afterwards,
    // which therefore has to cope with a load that did not finish.
    EXPECT_EQ(testdata::ExpectLoadError([&] { LoadModels(lib); }, "loaded from an empty folder").File, "Tile0.3ds");
    EXPECT_EQ(lib.Count(), 0u);
}

}  // namespace
