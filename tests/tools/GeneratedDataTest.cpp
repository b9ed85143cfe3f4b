// The generated model data: the same bytes every run, meshes of the right size, shape and winding,
// every material and texture in place, and the lattice noise the textures tile by.
#include "platform/scene/ImageFile.h"
#include "tests/TestData.h"
#include "tools/datagen/MeshBuilder.h"
#include "tools/datagen/ModelData.h"
#include "tools/datagen/ModelMaterials.h"
#include "tools/datagen/Noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using datagen::ModelFile;
using datagen::Object3ds;
using datagen::Scene3ds;

std::map<std::string, std::vector<std::uint8_t>> FilesIn(const fs::path& folder) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = testdata::ReadBytes(entry.path());
    return files;
}

const std::vector<ModelFile>& Models() {
    static const std::vector<ModelFile> models = datagen::BuildModels();
    return models;
}

const Scene3ds& SceneOf(const std::string& file) {
    for (const ModelFile& m : Models()) {
        if (m.FileName == file) return m.Scene;
    }
    throw std::logic_error("no model " + file);
}

struct Face {
    glm::vec3 A, B, C;
    std::string Material;
    [[nodiscard]] glm::vec3 Normal() const { return glm::normalize(glm::cross(B - A, C - A)); }
    [[nodiscard]] glm::vec3 Centre() const { return (A + B + C) / 3.0f; }
    [[nodiscard]] float Area() const { return 0.5f * glm::length(glm::cross(B - A, C - A)); }
};

// Every face of the scene with the material its group names.
std::vector<Face> FacesOf(const Scene3ds& scene) {
    std::vector<Face> faces;
    for (const Object3ds& o : scene.Objects) {
        for (const auto& group : o.Materials) {
            for (const std::uint16_t i : group.Faces) {
                const auto& f = o.Faces[i];
                faces.push_back({o.Vertices[f[0]], o.Vertices[f[1]], o.Vertices[f[2]], group.MaterialName});
            }
        }
    }
    return faces;
}

struct Box {
    glm::vec3 Min{1e9f}, Max{-1e9f};
};

Box BoundsOf(const Scene3ds& scene) {
    Box box;
    for (const Object3ds& o : scene.Objects) {
        for (const glm::vec3& v : o.Vertices) {
            box.Min = glm::min(box.Min, v);
            box.Max = glm::max(box.Max, v);
        }
    }
    return box;
}

// Volume enclosed by the faces plus a flat lid closing the open bottom at the lowest z over the
// bounds' footprint. Positive and close to the solid's volume only when every face is wound
// outward and nothing is missing.
double ClosedVolume(const Scene3ds& scene) {
    double sixfold = 0.0;
    for (const Face& f : FacesOf(scene))
        sixfold += glm::dot(glm::dvec3(f.A), glm::cross(glm::dvec3(f.B), glm::dvec3(f.C)));
    const Box box = BoundsOf(scene);
    const double lid = static_cast<double>(box.Max.x - box.Min.x) * (box.Max.y - box.Min.y);
    return sixfold / 6.0 - static_cast<double>(box.Min.z) * lid / 3.0;
}

// --- The files ---

// The meshes the game loads, and the textures they name: nothing missing, nothing extra.
std::set<std::string> ExpectedFiles() {
    std::set<std::string> expected{"Tile0.3ds", "Tile1.3ds", "Tile2.3ds", "Tile3.3ds", "Mush.3ds"};
    for (const ModelFile& m : Models()) {
        for (const auto& material : m.Scene.Materials) expected.insert(material.TextureFile);
    }
    return expected;
}

// Both runs write the meshes and exactly the textures they name, byte for byte alike.
TEST(GeneratedData, TwoRunsWriteTheSameFiles) {
    const testdata::TempDir first, second;
    datagen::GenerateModelData(first.Path());
    datagen::GenerateModelData(second.Path() / "Data");  // created when missing
    const auto a = FilesIn(first.Path());
    const auto b = FilesIn(second.Path() / "Data");
    std::set<std::string> written;
    for (const auto& [name, bytes] : a) written.insert(name);
    EXPECT_EQ(written, ExpectedFiles());
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.contains(name)) << name;
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between runs";
        EXPECT_FALSE(bytes.empty()) << name;
    }
}

TEST(GeneratedData, BuildDataFolderHoldsEveryMeshAndTexture) {
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(testdata::DataDir())) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".3ds") || name.ends_with(".bmp")) written.insert(name);
    }
    // The build's Data folder may hold more (the sky, the dinosaur), but all of these.
    for (const std::string& name : ExpectedFiles())
        EXPECT_TRUE(written.contains(name)) << name << " missing from " << testdata::DataDir();
}

TEST(GeneratedData, UnwritableFolderThrowsNamingIt) {
    const testdata::TempDir dir;
    testdata::WriteBytes(dir / "Data", {1, 2, 3});  // a file where the folder should be
    try {
        datagen::GenerateModelData(dir / "Data");
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Data"), std::string::npos) << e.what();
    }
}

// --- Materials and textures ---

TEST(GeneratedData, MaterialsCarryLookCodesAndTheirTextures) {
    std::map<std::string, datagen::Material3ds> byName;
    for (const ModelFile& m : Models()) {
        for (const auto& material : m.Scene.Materials) {
            SCOPED_TRACE(m.FileName + " " + material.Name);
            const std::string& name = material.Name;
            ASSERT_GE(name.size(), 3u);
            EXPECT_LE(name.size(), 16u);
            EXPECT_EQ(name[0], 'a');
            // Opaque or alpha-blended, and lit (texture mode Modulate).
            EXPECT_TRUE(name[1] == '1' || name[1] == '2');
            EXPECT_EQ(name[2], '2');
            EXPECT_EQ(name[1] == '2', name == "a22water") << "only the water is see-through";
            const std::string& file = material.TextureFile;
            EXPECT_TRUE(file.ends_with(".bmp")) << file;
            EXPECT_TRUE(std::none_of(file.begin(), file.end(), [](unsigned char ch) { return std::isupper(ch); }))
                << file;
            // Two files may share a material only if it is the same one, since the game's library
            // keeps the first it loads under a name.
            const auto [it, fresh] = byName.emplace(name, material);
            if (!fresh) {
                EXPECT_EQ(it->second.TextureFile, file);
                EXPECT_EQ(it->second.Diffuse, material.Diffuse);
                EXPECT_EQ(it->second.Ambient, material.Ambient);
            }
        }
    }
    std::set<std::string> files;
    for (const auto& [name, material] : byName)
        EXPECT_TRUE(files.insert(material.TextureFile).second) << "two materials share " << material.TextureFile;
}

TEST(GeneratedData, TexturesAreSquarePowersOfTwoAndOnlyTheWaterIsTranslucent) {
    for (const datagen::ModelTexture& texture : datagen::ModelTextures()) {
        SCOPED_TRACE(texture.FileName);
        const scene::Image image = scene::LoadImageFile((testdata::DataDir() / texture.FileName).string());
        EXPECT_EQ(image.Width, image.Height);
        EXPECT_TRUE(image.Width == 256 || image.Width == 512) << image.Width;
        double alpha = 0.0;
        std::uint8_t lowest = 255;
        for (std::size_t i = 3; i < image.Pixels.size(); i += 4) {
            alpha += image.Pixels[i];
            lowest = std::min(lowest, image.Pixels[i]);
        }
        alpha /= 255.0 * image.Width * image.Height;
        if (texture.FileName == "water.bmp") {
            EXPECT_GT(alpha, 0.55);
            EXPECT_LT(alpha, 0.7);
        } else {
            EXPECT_EQ(lowest, 255);
        }
    }
}

// --- Meshes ---

TEST(GeneratedData, EveryFaceIsValidAndInExactlyOneMaterialGroup) {
    for (const ModelFile& m : Models()) {
        SCOPED_TRACE(m.FileName);
        std::set<std::string> materials;
        for (const auto& material : m.Scene.Materials) materials.insert(material.Name);
        ASSERT_FALSE(m.Scene.Objects.empty());
        for (const Object3ds& o : m.Scene.Objects) {
            EXPECT_LT(o.Vertices.size(), 65535u);
            EXPECT_EQ(o.TexCoords.size(), o.Vertices.size());
            EXPECT_EQ(o.SmoothGroups.size(), o.Faces.size());
            for (const auto& face : o.Faces) {
                for (const std::uint16_t i : face) ASSERT_LT(i, o.Vertices.size());
            }
            std::vector<int> uses(o.Faces.size(), 0);
            for (const auto& group : o.Materials) {
                EXPECT_TRUE(materials.contains(group.MaterialName)) << group.MaterialName;
                for (const std::uint16_t i : group.Faces) {
                    ASSERT_LT(i, o.Faces.size());
                    ++uses[i];
                }
            }
            EXPECT_TRUE(std::all_of(uses.begin(), uses.end(), [](int n) { return n == 1; }));
        }
        for (const Face& f : FacesOf(m.Scene)) EXPECT_GT(f.Area(), 1e-4f) << "degenerate face";
        const std::size_t faces = FacesOf(m.Scene).size();
        EXPECT_GE(faces, 200u);
        EXPECT_LE(faces, 2500u);
    }
}

struct ShapeCase {
    const char* File;
    float MinZ, MaxZLow, MaxZHigh;  // lowest point, and the range the highest must lie in
    float Half;                     // footprint: x and y from -Half to Half
    bool FullFootprint;
    double VolumeLow, VolumeHigh;  // share of the bounding box the solid fills
};

// Walls stand far above the eye (77 world units = 19.25 mesh units over the feet, and walls rise
// only 8 to 12 mesh units above their neighbours); skirts reach well below every top.
const ShapeCase kShapes[] = {
    {"Tile0.3ds", -100.0f, 0.0f, 0.0f, 50.0f, true, 0.999, 1.001},
    {"Tile1.3ds", -100.0f, 50.0f, 60.0f, 50.0f, true, 0.99, 1.0},
    {"Tile2.3ds", -100.0f, 50.0f, 60.0f, 50.0f, true, 0.8, 0.95},
    {"Tile3.3ds", -100.0f, 1.0f, 6.0f, 50.0f, true, 0.99, 1.001},  // the bank stands a little inside
    {"Mush.3ds", 0.0f, 20.0f, 30.0f, 15.0f, false, 0.2, 0.32},
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.File; }

class ModelShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(ModelShape, HasItsBoundsAndEnclosesItsVolumeFacingOut) {
    const ShapeCase& c = GetParam();
    const Scene3ds& scene = SceneOf(c.File);
    const Box box = BoundsOf(scene);
    EXPECT_FLOAT_EQ(box.Min.z, c.MinZ);
    EXPECT_GE(box.Max.z, c.MaxZLow);
    EXPECT_LE(box.Max.z, c.MaxZHigh);
    for (int axis = 0; axis < 2; ++axis) {
        if (c.FullFootprint) {
            EXPECT_FLOAT_EQ(box.Min[axis], -c.Half);
            EXPECT_FLOAT_EQ(box.Max[axis], c.Half);
        } else {
            EXPECT_GE(box.Min[axis], -c.Half);
            EXPECT_LE(box.Max[axis], c.Half);
        }
    }
    const double boxVolume =
        static_cast<double>(box.Max.x - box.Min.x) * (box.Max.y - box.Min.y) * (box.Max.z - box.Min.z);
    const double share = ClosedVolume(scene) / boxVolume;
    EXPECT_GE(share, c.VolumeLow);
    EXPECT_LE(share, c.VolumeHigh);
}

INSTANTIATE_TEST_SUITE_P(GeneratedData, ModelShape, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<ShapeCase>& info) {
                             std::string name = info.param.File;
                             return name.substr(0, name.find('.'));
                         });

TEST(GeneratedData, TileSidesFaceAwayFromTheTileAndTopsFaceUp) {
    for (const char* file : {"Tile0.3ds", "Tile1.3ds", "Tile2.3ds", "Tile3.3ds"}) {
        SCOPED_TRACE(file);
        std::vector<Face> faces = FacesOf(SceneOf(file));
        // Below every top (the rock's crest may slope either way) the sides face out.
        for (const Face& f : faces) {
            const glm::vec3 n = f.Normal(), c = f.Centre();
            if (c.z < 40.0f && std::abs(n.z) < 0.9f) {
                EXPECT_GT(n.x * c.x + n.y * c.y, 0.0f) << "side face at " << c.x << " " << c.y << " " << c.z;
            }
        }
        std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.Centre().z > b.Centre().z; });
        for (std::size_t i = 0; i < 10; ++i) EXPECT_GT(faces[i].Normal().z, 0.5f) << "the highest faces face up";
    }
}

// Walkers stand at z = 0: the grass and the pool's floor lie flat there over the whole footprint,
// and the water's surface covers the pool a little above it.
TEST(GeneratedData, WalkableSurfacesAreFlatAtTheirHeightOverTheWholeTile) {
    const struct {
        const char* File;
        std::string Material;
        float Z;
    } surfaces[] = {
        {"Tile0.3ds", datagen::materials::kGrass, 0.0f},
        {"Tile3.3ds", datagen::materials::kMud, 0.0f},
        {"Tile3.3ds", datagen::materials::kWater, 3.0f},
    };
    for (const auto& s : surfaces) {
        SCOPED_TRACE(std::string(s.File) + " " + s.Material);
        float area = 0.0f;
        for (const Face& f : FacesOf(SceneOf(s.File))) {
            if (f.Material != s.Material) continue;
            EXPECT_EQ(f.A.z, s.Z);
            EXPECT_EQ(f.B.z, s.Z);
            EXPECT_EQ(f.C.z, s.Z);
            EXPECT_GT(f.Normal().z, 0.999f);
            area += f.Area();
        }
        EXPECT_NEAR(area, 100.0f * 100.0f, 0.5f);
    }
}

// A wall's roll angle must show: its four sides do not all look alike.
TEST(GeneratedData, EachWallHasOneSideUnlikeTheOthers) {
    for (const char* file : {"Tile1.3ds", "Tile2.3ds"}) {
        SCOPED_TRACE(file);
        std::map<int, std::set<std::string>> materialsBySide;  // side 0..3: +x, +y, -x, -y
        for (const Face& f : FacesOf(SceneOf(file))) {
            const glm::vec3 n = f.Normal();
            if (std::abs(n.z) > 0.5f) continue;
            const int side = std::abs(n.x) > std::abs(n.y) ? (n.x > 0 ? 0 : 2) : (n.y > 0 ? 1 : 3);
            materialsBySide[side].insert(f.Material);
        }
        ASSERT_EQ(materialsBySide.size(), 4u);
        std::set<std::set<std::string>> distinct;
        for (const auto& [side, materials] : materialsBySide) distinct.insert(materials);
        EXPECT_GE(distinct.size(), 2u);
    }
}

TEST(MeshBuilder, RefusesMoreVerticesThanThreeDsCounts) {
    datagen::MeshBuilder mesh("Big");
    // Every point the same, so the grids add vertices but no faces.
    const auto flat = [](float, float) { return datagen::SurfacePoint{}; };
    mesh.AddGrid("m", 1u, 254, 254, flat);  // 65025 vertices
    mesh.AddGrid("m", 1u, 254, 1, flat);    // 510 more: exactly the most 3DS can count
    EXPECT_EQ(mesh.Object().Vertices.size(), 65535u);
    EXPECT_THROW(mesh.AddGrid("m", 1u, 1, 1, flat), std::length_error);
    EXPECT_EQ(mesh.Object().Vertices.size(), 65535u);  // nothing of the refused grid was added
}

TEST(MeshBuilder, LeavesOutTrianglesThatCollapseAtAPole) {
    datagen::MeshBuilder mesh("Cone");
    // A cone: the top row of the grid is one point, so each top cell keeps a single triangle.
    mesh.AddGrid("m", 1u, 4, 1, [](float s, float t) {
        const float r = 1.0f - t;
        const glm::vec3 around[5] = {{r, 0, 0}, {0, r, 0}, {-r, 0, 0}, {0, -r, 0}, {r, 0, 0}};
        return datagen::SurfacePoint{around[static_cast<int>(s * 4.0f + 0.5f)] + glm::vec3(0, 0, t), {s, t}};
    });
    const Object3ds o = mesh.Take();
    EXPECT_EQ(o.Faces.size(), 4u);
    for (const auto& f : o.Faces) {
        const glm::vec3 n = glm::cross(o.Vertices[f[1]] - o.Vertices[f[0]], o.Vertices[f[2]] - o.Vertices[f[0]]);
        const glm::vec3 c = (o.Vertices[f[0]] + o.Vertices[f[1]] + o.Vertices[f[2]]) / 3.0f;
        EXPECT_GT(n.x * c.x + n.y * c.y, 0.0f) << "faces outward";
    }
}

// --- Noise: tileable textures need every function to repeat with its period ---

TEST(Noise, RepeatsWithItsPeriodOnEachAxis) {
    const glm::ivec2 period(5, 3);
    for (const glm::vec2 p : {glm::vec2(0.3f, 0.7f), glm::vec2(4.9f, 2.2f), glm::vec2(-1.25f, 0.5f)}) {
        for (const glm::vec2 shift : {glm::vec2(5.0f, 0.0f), glm::vec2(0.0f, 3.0f), glm::vec2(-10.0f, 6.0f)}) {
            SCOPED_TRACE(testing::Message() << p.x << "," << p.y << " + " << shift.x << "," << shift.y);
            EXPECT_NEAR(datagen::noise::Value(p, period, 7), datagen::noise::Value(p + shift, period, 7), 1e-5f);
            EXPECT_NEAR(datagen::noise::Gradient(p, period, 7), datagen::noise::Gradient(p + shift, period, 7), 1e-5f);
            EXPECT_NEAR(datagen::noise::Fbm(p, period, 4, 7), datagen::noise::Fbm(p + shift, period, 4, 7), 1e-4f);
            const auto a = datagen::noise::Cells(p, period, 1.0f, 7);
            const auto b = datagen::noise::Cells(p + shift, period, 1.0f, 7);
            EXPECT_NEAR(a.F1, b.F1, 1e-4f);
            EXPECT_NEAR(a.F2, b.F2, 1e-4f);
            EXPECT_EQ(a.Id, b.Id);
        }
    }
}

TEST(Noise, StaysInRangeAndDependsOnTheSeed) {
    int differ = 0;
    for (int i = 0; i < 400; ++i) {
        const glm::vec2 p(0.173f * i, 0.291f * i);
        const float v = datagen::noise::Value(p, {64, 64}, 1);
        const float g = datagen::noise::Gradient(p, {64, 64}, 1);
        const float f = datagen::noise::Fbm(p, {64, 64}, 5, 1);
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        EXPECT_LE(std::abs(g), 1.01f);
        EXPECT_LE(std::abs(f), 1.0f);
        const auto c = datagen::noise::Cells(p, {64, 64}, 1.0f, 1);
        EXPECT_LE(c.F1, c.F2);
        if (datagen::noise::Value(p, {64, 64}, 2) != v) ++differ;
    }
    EXPECT_GT(differ, 390);
}

}  // namespace
