// The sky's five materials read from the generated images, after the models' materials and
// without touching them, and what a missing image leaves behind.
#include "terrain/u_Sky.h"

#include "platform/scene/ImageFile.h"
#include "terrain/u_ModLib.h"

#include "tests/ExpectLoadError.h"
#include "tests/TestData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using scene::BlendMode;
using scene::TexMode;

// Both tests take the source images from here. LoadSky itself gets only a library, so the tests
// make a folder the current directory before calling it.
fs::path SkyDir() { return testdata::DataDir() / "Sky4"; }

// Numbers start at 1, so BoxFile(3) is "box_3.JPG". The capital extension has to match the files
// where file names are case-sensitive.
std::string BoxFile(int n) { return "box_" + std::to_string(n) + ".JPG"; }

class LoadSkyTest : public ::testing::Test {
protected:
    // LoadModels fills models that outlive the fixture, and this runs even when an ASSERT leaves a
    // test early. It also runs after the test that loads no models.
    void TearDown() override { UnloadModels(); }
};

TEST_F(LoadSkyTest, AddsFiveUnlitFacesAfterTheModelsAndLeavesThemAlone) {
    scene::MaterialLibrary lib;
    {
        testdata::CurrentDir inData(testdata::DataDir());
        LoadModels(lib);
    }
    // Copies, not references, because LoadSky adds to the same library and the comparison needs
    // the values from before that.
    struct Modes {
        std::string Name;
        BlendMode Blending;
        TexMode Texture;
        bool Disabled;
    };
    std::vector<Modes> before;
    for (std::size_t i = 0; i < lib.Count(); ++i)
        before.push_back({lib[i].Name, lib[i].BlendingMode, lib[i].Texture.TextureMode, lib[i].Texture.Disabled});
    // With no models loaded, the comparison loop below would pass without checking anything.
    ASSERT_FALSE(before.empty());
    {
        testdata::CurrentDir inSky(SkyDir());
        LoadSky(lib);
    }

    // Fatal on mismatch, because the loops below index up to before.size() + 4.
    ASSERT_EQ(lib.Count(), before.size() + 5);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(lib[i].Name, before[i].Name);
        EXPECT_EQ(lib[i].BlendingMode, before[i].Blending) << before[i].Name;
        EXPECT_EQ(lib[i].Texture.TextureMode, before[i].Texture) << before[i].Name;
        EXPECT_EQ(lib[i].Texture.Disabled, before[i].Disabled) << before[i].Name;
    }
    for (int n = 1; n <= 5; ++n) {
        // Face 1 sits at before.size() and face 5 at before.size() + 4, straight after the models.
        const scene::LibMaterial& m = lib[before.size() + static_cast<std::size_t>(n) - 1];
        EXPECT_EQ(m.Name, "Sky" + std::to_string(n));
        EXPECT_EQ(m.BlendingMode, BlendMode::Opaque) << m.Name;
        EXPECT_EQ(m.Texture.TextureMode, TexMode::Replace) << m.Name;
        EXPECT_FALSE(m.Texture.Disabled) << m.Name;
        EXPECT_EQ(m.Texture.MinFilter, scene::MinFilter::LinearMipmapLinear) << m.Name;
        EXPECT_EQ(m.Texture.MagFilter, scene::MagFilter::Linear) << m.Name;
        EXPECT_EQ(m.Texture.ImageFile, BoxFile(n)) << m.Name;
        // The faces differ, so equal pixels show the material got its own file.
        ASSERT_NE(m.Texture.Image, nullptr) << m.Name;
        const scene::Image file = scene::LoadImageFile((SkyDir() / BoxFile(n)).string());
        EXPECT_EQ(m.Texture.Image->Width, file.Width) << m.Name;
        EXPECT_EQ(m.Texture.Image->Height, file.Height) << m.Name;
        EXPECT_TRUE(m.Texture.Image->Pixels == file.Pixels) << m.Name << " is not " << BoxFile(n);
    }
}

TEST_F(LoadSkyTest, MissingImageStopsAtItWithTheEarlierFacesAdded) {
    // The first, a middle and the last face: 0, 2 and 4 faces are expected to be added.
    for (const int missing : {1, 3, 5}) {
        const testdata::TempDir dir;
        for (int n = 1; n <= 5; ++n) {
            if (n != missing) fs::copy_file(SkyDir() / BoxFile(n), dir / BoxFile(n));
        }
        scene::MaterialLibrary lib;
        // One entry already present shows that a failed load keeps earlier materials. It also
        // makes the expected count equal `missing`: without box_3.JPG that is "earlier", Sky1 and
        // Sky2, so 3.
        lib.Add("earlier");
        // Declared after dir and so destroyed before it, which means the temporary folder is no
        // longer the current directory when dir goes.
        const testdata::CurrentDir inDir(dir.Path());
        EXPECT_EQ(testdata::ExpectLoadError([&] { LoadSky(lib); }, "loaded without " + BoxFile(missing)).File,
                  BoxFile(missing));
        // Faces are added one by one in order, and each image is read before its material is
        // added, so everything before the missing one is there and nothing from it on.
        ASSERT_EQ(lib.Count(), static_cast<std::size_t>(missing)) << "without " << BoxFile(missing);
        EXPECT_EQ(lib[0].Name, "earlier");
        for (int n = 1; n < missing; ++n) {
            EXPECT_EQ(lib[static_cast<std::size_t>(n)].Name, "Sky" + std::to_string(n));
            EXPECT_EQ(lib[static_cast<std::size_t>(n)].Texture.TextureMode, TexMode::Replace);
        }
        EXPECT_EQ(lib.Find("Sky" + std::to_string(missing)), nullptr);
    }
}

}  // namespace
