// The material library: unique names in exact case, order of addition, texture material settings.
#include "platform/scene/ImageFile.h"
#include "platform/scene/MaterialLibrary.h"
#include "tests/ExpectLoadError.h"
#include "tests/TestData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two RGBA pixels, 2 x 1 x 4 = 8 bytes, all of them different. A swapped channel or a changed
// alpha therefore shows when the loaded pixels are compared with these.
scene::Image Small() { return {2, 1, {1, 2, 3, 4, 5, 6, 7, 8}}; }

TEST(MaterialLibraryTest, AddReusesExactNamesOnly) {
    scene::MaterialLibrary library;
    scene::LibMaterial& first = library.Add("a25");
    // The mark shows that a second Add of the name hands back the entry as it stands; one that
    // reset the material would lose it.
    first.BlendingMode = scene::BlendMode::Additive;
    EXPECT_EQ(&library.Add("a25"), &first);
    EXPECT_EQ(library.Add("a25").BlendingMode, scene::BlendMode::Additive);
    scene::LibMaterial& upper = library.Add("A25");
    EXPECT_NE(&upper, &first);
    EXPECT_EQ(library.Count(), 2u);
    EXPECT_EQ(library.Find("a25"), &first);
    EXPECT_EQ(library.Find("A25"), &upper);
    // "a2" is the beginning of a stored name and must still not match. The empty name was not
    // added either, so it also gives null.
    EXPECT_EQ(library.Find("a2"), nullptr);
    EXPECT_EQ(library.Find(""), nullptr);
}

TEST(MaterialLibraryTest, EnumeratesInOrderOfAdditionAndKeepsReferences) {
    scene::MaterialLibrary library;
    scene::LibMaterial& b = library.Add("b");
    library.Add("a");
    library.Add("c");
    for (int i = 0; i < 100; ++i) library.Add("more" + std::to_string(i));
    // Adding a known name neither appends nor moves it: the count stays 3 + 100 = 103, "a" stays
    // at index 1 and "more99" is last at 102.
    library.Add("a");
    ASSERT_EQ(library.Count(), 103u);
    EXPECT_EQ(library[0].Name, "b");
    EXPECT_EQ(library[1].Name, "a");
    EXPECT_EQ(library[2].Name, "c");
    EXPECT_EQ(library[102].Name, "more99");
    EXPECT_EQ(&library[0], &b);  // still valid after the library grew
}

// here_ is built from dir_.Path(), so dir_ has to be declared first. Members are destroyed in
// reverse order, so here_ goes before the directory it refers to. SetUp runs once both exist,
// which is why it can use a relative file name.
class TextureMaterialTest : public ::testing::Test {
protected:
    void SetUp() override { scene::SaveImagePng(Small(), "box_1.png"); }
    testdata::TempDir dir_;
    testdata::CurrentDir here_{dir_.Path()};
};

TEST_F(TextureMaterialTest, NewTextureMaterialDefaults) {
    scene::MaterialLibrary library;
    const scene::LibMaterial& m = library.AddTextureMaterial("Sky1", "box_1.png");
    EXPECT_EQ(library.Find("Sky1"), &m);
    EXPECT_EQ(m.BlendingMode, scene::BlendMode::Opaque);
    EXPECT_EQ(m.Texture.TextureMode, scene::TexMode::Modulate);
    EXPECT_FALSE(m.Texture.Disabled);
    EXPECT_EQ(m.Texture.MinFilter, scene::MinFilter::LinearMipmapLinear);
    EXPECT_EQ(m.Texture.MagFilter, scene::MagFilter::Linear);
    EXPECT_EQ(m.Texture.ImageFile, "box_1.png");
    // An ASSERT, since the next line dereferences the image; a failed EXPECT would go on into a
    // null pointer.
    ASSERT_NE(m.Texture.Image, nullptr);
    EXPECT_EQ(m.Texture.Image->Pixels, Small().Pixels);
}

TEST_F(TextureMaterialTest, ExistingNameKeepsItsPlaceAndGetsTheNewSettings) {
    scene::MaterialLibrary library;
    library.Add("first");
    scene::LibMaterial& sky = library.Add("Sky1");
    // Both values differ from what AddTextureMaterial sets, so the checks below show that it
    // overwrites the settings of an existing entry. The address stays the same, so references held
    // elsewhere see the new settings.
    sky.BlendingMode = scene::BlendMode::Additive;
    sky.Texture.TextureMode = scene::TexMode::Replace;
    EXPECT_EQ(&library.AddTextureMaterial("Sky1", "box_1.png"), &sky);
    EXPECT_EQ(library.Count(), 2u);
    EXPECT_EQ(sky.BlendingMode, scene::BlendMode::Opaque);
    EXPECT_EQ(sky.Texture.TextureMode, scene::TexMode::Modulate);
    EXPECT_FALSE(sky.Texture.Disabled);
}

TEST_F(TextureMaterialTest, FailedReadLeavesTheLibraryAsItWas) {
    scene::MaterialLibrary library;
    scene::LibMaterial& sky = library.Add("Sky1");
    sky.BlendingMode = scene::BlendMode::Additive;
    // The two names take different paths: "Sky1" exists and must keep its settings, "Sky2" is new
    // and must not stay behind as a half-made entry. Both hold only if the picture is read before
    // the library is changed.
    for (const std::string name : {"Sky1", "Sky2"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(testdata::ExpectLoadError([&] { library.AddTextureMaterial(name, "missing.JPG"); }).File, "missing.JPG");
    }
    EXPECT_EQ(library.Count(), 1u);
    EXPECT_EQ(library.Find("Sky2"), nullptr);
    EXPECT_EQ(sky.BlendingMode, scene::BlendMode::Additive);
    // A material made by plain Add starts with its texture disabled and no image, and the failed
    // read must not change that.
    EXPECT_TRUE(sky.Texture.Disabled);
    EXPECT_EQ(sky.Texture.Image, nullptr);
}

// All textures together stay within the library's budget: the image that would pass it is refused
// from its header, named, and the library keeps what it had. An image shared by two materials
// counts once.
TEST_F(TextureMaterialTest, TexturesStayWithinTheBudget) {
    scene::Image big{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 200)};
    scene::SaveImagePng(big, "big.png");
    scene::MaterialLibrary library;
    library.TextureBudget = 40 << 10;  // room for two 16 KiB images, not three
    EXPECT_EQ(library.TextureRoom().Left, 40u << 10);
    library.AddTextureMaterial("a", "big.png");
    // This passes the image already loaded for "a", so a third material appears but no further 16
    // KiB is charged.
    library.SetTextureMaterial("a again", library.Find("a")->Texture.Image, "big.png");
    library.AddTextureMaterial("b", "big.png");
    // 40 KiB less two images of 64 x 64 x 4 bytes = 16 KiB each leaves 8 KiB. Charging the shared
    // image once per material would come to 48 KiB and pass the budget.
    EXPECT_EQ(library.TextureRoom().Left, 8u << 10);
    const auto error = testdata::ExpectLoadError([&] { library.AddTextureMaterial("c", "big.png"); });
    EXPECT_EQ(error.File, "big.png");
    EXPECT_EQ(error.Reason, "no room for this 64 x 64 texture (16 KiB decoded): 8 KiB of the 40 KiB all textures "
                            "together may take is left");
    // The three are "a", "a again" and "b"; the refused "c" leaves no entry.
    EXPECT_EQ(library.Count(), 3u);
    EXPECT_EQ(library.Find("c"), nullptr);
    EXPECT_EQ(scene::MaterialLibrary().TextureBudget, 128u << 20);
}

}  // namespace
