// Loading 3DS meshes into a FreeForm: coordinates exactly as stored, materials by exact name, and
// broken files refused without touching the mesh or the library.
#include "platform/scene/Format3ds.h"
#include "platform/scene/FreeForm.h"
#include "platform/scene/ImageFile.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/MaterialLibrary.h"
#include "platform/scene/Mesh3dsReader.h"
#include "tests/ExpectLoadError.h"
#include "tests/TestData.h"
#include "tools/datagen/Writer3ds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace f = scene::format3ds;
using Bytes = std::vector<std::uint8_t>;

// Corners with no symmetry and values that are not exact in binary, so any turn, scale or rounding
// of a coordinate shows.
datagen::Scene3ds SampleScene() {
    datagen::Scene3ds s;
    s.Materials = {
        {"a25x", glm::vec3(0.1f, 0.2f, 0.3f), glm::vec3(0.9f, 0.5f, 0.2f), glm::vec3(0.4f), "wall.png"},
        {"A41grass", glm::vec3(0.2f), glm::vec3(0.3f, 0.8f, 0.1f), glm::vec3(0.0f), "grass.png"},
        {"Stone", glm::vec3(0.3f), glm::vec3(0.6f, 0.6f, 0.7f), glm::vec3(0.1f), ""},
    };
    // The materials interleave: faces 0 and 2 use one, face 1 the other. Grouping by material
    // therefore has to reorder the faces, and a loader that only cut the list into runs would be
    // caught.
    datagen::Object3ds slab;
    slab.Name = "Slab";
    slab.Vertices = {
        {1.5f, 2.25f, 3.125f}, {-4.0f, 0.1f, 7.3f}, {10.0f, -20.0f, 0.3f}, {0.7f, 0.6f, -0.5f}, {3.3f, -1.1f, 9.9f}};
    slab.TexCoords = {{0.0f, 0.0f}, {1.0f, 0.25f}, {0.5f, 1.0f}, {0.125f, 0.75f}, {0.3f, 0.9f}};
    slab.Faces = {{0, 1, 2}, {0, 2, 3}, {1, 4, 2}};
    slab.Materials = {{"a25x", {0, 2}}, {"A41grass", {1}}};
    datagen::Object3ds post;
    post.Name = "Post";
    // This object has no texture coordinates, so the tests also cover a mesh without them.
    post.Vertices = {{-1.0f, -2.0f, 0.0f}, {1.0f, -2.0f, 0.0f}, {1.0f, -2.0f, 30.5f}, {-1.0f, -2.0f, 30.5f}};
    post.Faces = {{0, 1, 2}, {0, 2, 3}};
    post.Materials = {{"Stone", {0}}};  // face 1 names no material
    s.Objects = {slab, post};
    return s;
}

// The values at a face group's triangle corners, in order.
template <class T>
std::vector<T> Corners(const std::vector<T>& values, const scene::FaceGroup& g) {
    // at() throws on an index past the array, so a bad index from the loader fails the test and
    // does not read foreign memory.
    std::vector<T> corners;
    for (const std::uint32_t i : g.Indices) corners.push_back(values.at(i));
    return corners;
}
// The same corners taken from the scene that was written, for the chosen faces in the given order.
// Comparing corner by corner leaves the loader free to split, merge or renumber vertices. For the
// slab's faces 0 and 2 the corners are vertices 0, 1, 2, 1, 4, 2.
template <class T>
std::vector<T> FileCorners(const datagen::Object3ds& o, const std::vector<T>& values,
                           const std::vector<std::uint16_t>& faces) {
    std::vector<T> corners;
    for (const std::uint16_t face : faces) {
        for (const std::uint16_t i : o.Faces[face]) corners.push_back(values[i]);
    }
    return corners;
}

// Reads four bytes, lowest first, with no bounds check, so at + 4 must lie within the data. The
// top byte is widened to unsigned before its shift because a byte of 0x80 or more, promoted to
// int, would reach the sign bit.
std::uint32_t Le32At(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}
void SetLe32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The offset of the first chunk `id`, searched through the containers the writer makes.
std::size_t FindChunk(const Bytes& b, std::uint16_t id, std::size_t begin = 6, std::size_t end = 0) {
    // An end of 0 means the whole file: bytes 2 to 5 hold the main chunk's length, and the default
    // begin of 6 steps over its header.
    if (end == 0) end = Le32At(b, 2);
    // A chunk is a 2-byte id, a 4-byte length and its data. The length counts the 6 header bytes
    // too, so adding it leads to the next sibling. The walk depends on correct lengths; a length
    // of 0 would keep it in place forever.
    for (std::size_t at = begin; at + 6 <= end; at += Le32At(b, at + 2)) {
        const std::uint16_t here = static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
        if (here == id) return at;
        std::size_t inner = at + 6;
        // An object's name and its terminating zero stand before its inner chunks.
        if (here == f::kObject) inner += std::strlen(reinterpret_cast<const char*>(&b[inner])) + 1;
        // A face array starts with a 2-byte count and 8 bytes per face, and its inner chunks
        // follow. With the slab's 3 faces that is 2 + 24 = 26 bytes to skip.
        if (here == f::kFaceArray) inner += 2 + 8 * (b[inner] | b[inner + 1] << 8);
        // Only these ids are entered. The data of other chunks is plain values, which could look
        // like chunk headers by chance.
        const bool container = here == f::kEditor || here == f::kObject || here == f::kTriMesh ||
                               here == f::kFaceArray || here == f::kMaterial;
        if (container) {
            // The inner search ends where this container ends, and since that end is not 0 it is
            // not mistaken for the whole file.
            const std::size_t found = FindChunk(b, id, inner, at + Le32At(b, at + 2));
            if (found != 0) return found;
        }
    }
    // 0 can mean "not found" because the search starts at offset 6 and no inner chunk lies before
    // that. Callers use the result as an offset without a check, so the id asked for must be
    // present.
    return 0;
}

// Chunk building for what the writer does not make: a keyframer.
void Put(Bytes& b, std::initializer_list<float> values) {
    for (const float v : values) {
        std::uint32_t bits;
        // memcpy takes the float's bits without breaking the aliasing rules, and the shifts below
        // write them lowest byte first whatever the machine's own order.
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
}
Bytes Chunk(std::uint16_t id, const Bytes& data) {
    // The four zeros hold the place of the length, which the next line fills in as 6 plus the
    // data. Twelve bytes of data give a length of 18.
    Bytes b{static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), 0, 0, 0, 0};
    SetLe32(b, 2, static_cast<std::uint32_t>(6 + data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// What 3ds Max writes: the object's mesh matrix and a keyframer that places it, with a pivot.
// Neither may move a vertex away from where the point array stores it.
Bytes WithKeyframerAndMeshMatrix(Bytes b) {
    const std::size_t matrix = FindChunk(b, f::kMeshMatrix);
    Bytes turned;
    // The first nine values are a quarter turn about Z, the last three a shift by (5, 6, 7). A
    // loader that applied the matrix or its inverse would visibly move the points.
    Put(turned, {0, 1, 0, -1, 0, 0, 0, 0, 1, 5, 6, 7});
    // The 12 floats overwrite the 48 data bytes behind the 6-byte header in place, so no chunk
    // length changes here.
    std::copy(turned.begin(), turned.end(), b.begin() + static_cast<std::ptrdiff_t>(matrix + 6));

    Bytes header{'S', 'l', 'a', 'b', 0, 0, 0, 0, 0, 0xFF, 0xFF};
    Bytes pivot;
    Put(pivot, {0.5f, -0.25f, 2.0f});
    Bytes position(10, 0);
    position.insert(position.end(), {1, 0, 0, 0, 0, 0, 0, 0, 0, 0});  // one key at frame 0
    Put(position, {5, 6, 7});
    // The keyframer is built from the inside out, because Chunk takes its length from the data it
    // is given: a node must be complete before it is wrapped.
    Bytes node = Chunk(0xB010, header);
    for (const Bytes& sub : {Chunk(0xB013, pivot), Chunk(0xB020, position)}) {
        node.insert(node.end(), sub.begin(), sub.end());
    }
    const Bytes keyframer = Chunk(f::kKeyframer, Chunk(0xB002, node));
    b.insert(b.end(), keyframer.begin(), keyframer.end());
    // The keyframer is appended behind the editor chunk and directly inside the main one, so only
    // the main length has to grow. It covers the whole file.
    SetLe32(b, 2, static_cast<std::uint32_t>(b.size()));
    return b;
}

// Objects that hold a camera and a light, as 3ds Max writes them beside the meshes.
Bytes WithCameraAndLight(Bytes b) {
    // An object's data is its zero-terminated name followed by inner chunks. Here the inner chunk
    // is a camera or a light where a mesh object has its triangle mesh.
    Bytes camera{'C', 'a', 'm', 0};
    Bytes view;
    Put(view, {0, -50, 10, 0, 0, 5, 0, 45});  // position, target, roll, lens angle
    const Bytes cameraChunk = Chunk(f::kCamera, view);
    camera.insert(camera.end(), cameraChunk.begin(), cameraChunk.end());
    Bytes light{'L', 'a', 'm', 'p', 0};
    Bytes place;
    Put(place, {3, 4, 100});
    const Bytes lightChunk = Chunk(f::kLight, place);
    light.insert(light.end(), lightChunk.begin(), lightChunk.end());

    const std::size_t editor = FindChunk(b, f::kEditor);
    Bytes objects = Chunk(f::kObject, camera);
    const Bytes lamp = Chunk(f::kObject, light);
    objects.insert(objects.end(), lamp.begin(), lamp.end());
    // The new objects go in at the end of the editor chunk, so this has to use the old length; had
    // the length been raised first, they would land too far on. The editor's own offset stays
    // valid because the bytes are inserted behind it.
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(editor + Le32At(b, editor + 2)), objects.begin(), objects.end());
    // Unlike the appended keyframer, these objects lie inside the editor chunk, so both its length
    // and the main chunk's must grow.
    SetLe32(b, editor + 2, Le32At(b, editor + 2) + static_cast<std::uint32_t>(objects.size()));
    SetLe32(b, 2, static_cast<std::uint32_t>(b.size()));
    return b;
}

class Mesh3dsTest : public ::testing::Test {
protected:
    // The sample scene names these two pictures as textures. A load with a library reads them, and
    // would fail if they were missing.
    void SetUp() override {
        scene::SaveImagePng({3, 1, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255}}, "wall.png");
        scene::SaveImagePng({1, 1, {0, 200, 0, 255}}, "grass.png");
    }
    static void Write(const std::string& file, const datagen::Scene3ds& s) {
        testdata::WriteBytes(file, datagen::Encode3ds(s));
    }

    testdata::TempDir dir_;
    testdata::CurrentDir here_{dir_.Path()};
    // gtest builds a new fixture for each test, so the library starts empty every time and counts
    // can be checked as absolute numbers.
    scene::MaterialLibrary library_;
};

TEST_F(Mesh3dsTest, VerticesAndTexCoordsComeOutExactlyAsStored) {
    datagen::Scene3ds scaled = SampleScene();
    // A loader that applied the master scale would turn the slab's first x of 1.5 into 3.81.
    scaled.MasterScale = 2.54f;
    const datagen::Scene3ds sample = SampleScene();
    struct Case {
        std::string name;
        Bytes bytes;
    };
    // All four files store the same points and differ only in the file name's case, the scale or
    // the added matrix and keyframer. One set of expectations, taken from the plain sample,
    // therefore serves them all.
    const std::vector<Case> cases{
        {"plain.3ds", datagen::Encode3ds(sample)},
        {"UPPER.3DS", datagen::Encode3ds(sample)},
        {"master-scale.3ds", datagen::Encode3ds(scaled)},
        {"keyframer.3ds", WithKeyframerAndMeshMatrix(datagen::Encode3ds(sample))},
    };
    const datagen::Object3ds& slab = sample.Objects[0];
    const datagen::Object3ds& post = sample.Objects[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testdata::WriteBytes(c.name, c.bytes);
        scene::FreeForm mesh;
        mesh.LoadFromFile(c.name);
        ASSERT_EQ(mesh.MeshObjects.size(), 2u);
        const scene::MeshObject& a = mesh.MeshObjects[0];
        const scene::MeshObject& b = mesh.MeshObjects[1];
        EXPECT_EQ(a.Name, "Slab");
        EXPECT_EQ(b.Name, "Post");
        ASSERT_EQ(a.FaceGroups.size(), 2u);
        EXPECT_EQ(a.FaceGroups[0].MaterialName, "a25x");
        EXPECT_EQ(a.FaceGroups[1].MaterialName, "A41grass");
        // The comparison is exact, with no tolerance: a coordinate that went through a transform
        // and back could differ in its last bit and would fail here.
        EXPECT_EQ(Corners(a.Vertices, a.FaceGroups[0]), FileCorners(slab, slab.Vertices, {0, 2}));
        EXPECT_EQ(Corners(a.Vertices, a.FaceGroups[1]), FileCorners(slab, slab.Vertices, {1}));
        EXPECT_EQ(Corners(a.TexCoords, a.FaceGroups[0]), FileCorners(slab, slab.TexCoords, {0, 2}));
        EXPECT_EQ(Corners(a.TexCoords, a.FaceGroups[1]), FileCorners(slab, slab.TexCoords, {1}));
        EXPECT_EQ(a.Normals.size(), a.Vertices.size());
        // Faces that name no material get a group without a name.
        ASSERT_EQ(b.FaceGroups.size(), 2u);
        EXPECT_EQ(b.FaceGroups[0].MaterialName, "Stone");
        EXPECT_EQ(b.FaceGroups[1].MaterialName, "");
        EXPECT_EQ(Corners(b.Vertices, b.FaceGroups[1]), FileCorners(post, post.Vertices, {1}));
        // Missing texture coordinates come out as an empty list, not as zeros for each vertex.
        EXPECT_TRUE(b.TexCoords.empty());
    }
}

// Cameras and lights are no mesh objects. A file with nothing else is refused, and the importer
// must not keep what it read of them (a leak the sanitizer build reports).
TEST_F(Mesh3dsTest, CamerasAndLightsAreNoMeshObjects) {
    // Read3ds works on bytes in memory. No file of this name is written; the name is only passed
    // along.
    const scene::MeshFile plain = scene::Read3ds(datagen::Encode3ds(SampleScene()), "plain.3ds");
    const scene::MeshFile lit = scene::Read3ds(WithCameraAndLight(datagen::Encode3ds(SampleScene())), "lit.3ds");
    ASSERT_EQ(lit.Objects.size(), plain.Objects.size());
    for (std::size_t i = 0; i < plain.Objects.size(); ++i) {
        EXPECT_EQ(lit.Objects[i].Name, plain.Objects[i].Name);
        EXPECT_EQ(lit.Objects[i].Vertices, plain.Objects[i].Vertices);
        EXPECT_EQ(lit.Objects[i].Normals, plain.Objects[i].Normals);
    }
    ASSERT_EQ(lit.Materials.size(), plain.Materials.size());

    // Materials alone do not make a mesh file: with the camera and the light as its only objects,
    // the file is refused.
    datagen::Scene3ds noMeshes;
    noMeshes.Materials = SampleScene().Materials;
    const auto error = testdata::ExpectLoadError(
        [&] { (void)scene::Read3ds(WithCameraAndLight(datagen::Encode3ds(noMeshes)), "lights-only.3ds"); });
    EXPECT_NE(error.Reason.find("3DS importer failed"), std::string::npos) << error.Reason;
}

TEST_F(Mesh3dsTest, NormalsStayInTheFilesZUpFrame) {
    datagen::Scene3ds s;
    datagen::Object3ds floor;
    floor.Name = "Floor";
    // With edges (4, 0, 0) and (4, 3, 0) the first face's cross product is (0, 0, 12), so its
    // normal is +Z. A loader that turned the scene to Y up would move that 1 into another
    // component.
    floor.Vertices = {{0, 0, 2}, {4, 0, 2}, {4, 3, 2}, {0, 3, 2}};
    floor.Faces = {{0, 1, 2}, {0, 2, 3}};  // counter-clockwise seen from +Z
    // Both faces share a smoothing group, so normals may be averaged across their common edge. The
    // faces are coplanar, so the average is still +Z.
    floor.SmoothGroups = {1, 1};
    s.Objects = {floor};
    Write("floor.3ds", s);
    scene::FreeForm mesh;
    mesh.LoadFromFile("floor.3ds");
    ASSERT_EQ(mesh.MeshObjects.size(), 1u);
    for (const glm::vec3& n : mesh.MeshObjects[0].Normals) {
        EXPECT_NEAR(n.x, 0.0f, 1e-6f);
        EXPECT_NEAR(n.y, 0.0f, 1e-6f);
        EXPECT_NEAR(n.z, 1.0f, 1e-6f);
    }
}

TEST_F(Mesh3dsTest, MaterialsAreAddedInFileOrderWithTheirTextures) {
    // An entry that is already there shows that the file's materials are appended behind it: 1 + 3
    // = 4, starting at index 1.
    library_.Add("Existing");
    Write("sample.3ds", SampleScene());
    scene::FreeForm mesh;
    mesh.MaterialLibrary = &library_;
    mesh.LoadFromFile("sample.3ds");

    ASSERT_EQ(library_.Count(), 4u);
    EXPECT_EQ(library_[1].Name, "a25x");
    EXPECT_EQ(library_[2].Name, "A41grass");
    EXPECT_EQ(library_[3].Name, "Stone");
    const scene::LibMaterial& wall = library_[1];
    EXPECT_FALSE(wall.Texture.Disabled);
    EXPECT_EQ(wall.Texture.ImageFile, "wall.png");
    ASSERT_NE(wall.Texture.Image, nullptr);
    EXPECT_EQ(wall.Texture.Image->Width, 3);
    // The third pixel of wall.png is pure blue, so channel 2 is 255; with red and blue swapped it
    // would be 0.
    EXPECT_EQ(wall.Texture.Image->At(2, 0)[2], 255);
    EXPECT_EQ(wall.BlendingMode, scene::BlendMode::Opaque);
    EXPECT_EQ(wall.Texture.TextureMode, scene::TexMode::Modulate);
    const glm::vec4 diffuse = wall.Diffuse;
    // The tolerance is one step of an 8-bit channel. For 0.5 both neighbours pass, 127/255 = 0.498
    // and 128/255 = 0.502.
    EXPECT_NEAR(diffuse.r, 0.9f, 1.0f / 255);
    EXPECT_NEAR(diffuse.g, 0.5f, 1.0f / 255);
    EXPECT_NEAR(diffuse.b, 0.2f, 1.0f / 255);
    // The sample's ambient, diffuse and specular values differ by far more than the tolerance in
    // the channels checked, so mixing up the three colours would show.
    EXPECT_NEAR(wall.Ambient.b, 0.3f, 1.0f / 255);
    EXPECT_NEAR(wall.Specular.g, 0.4f, 1.0f / 255);
    const scene::LibMaterial& stone = library_[3];
    // The material's texture name is empty in the file, so no picture is looked for and the
    // texture stays disabled.
    EXPECT_TRUE(stone.Texture.Disabled);
    EXPECT_EQ(stone.Texture.Image, nullptr);
    EXPECT_NEAR(stone.Diffuse.b, 0.7f, 1.0f / 255);
}

TEST_F(Mesh3dsTest, MeshesSharingAMaterialNameShareTheLibraryMaterial) {
    scene::FreeForm first;
    first.MaterialLibrary = &library_;
    Write("first.3ds", SampleScene());
    first.LoadFromFile("first.3ds");
    scene::LibMaterial& shared = *library_.Find("a25x");
    // These settings differ from what loading gives a new material, so a second load that set the
    // shared entry up again would be noticed.
    shared.BlendingMode = scene::BlendMode::Additive;
    shared.Texture.TextureMode = scene::TexMode::Replace;
    const auto image = shared.Texture.Image;
    const std::size_t count = library_.Count();

    // The second file gives "a25x" another look and a picture that does not exist: neither is used.
    datagen::Scene3ds other = SampleScene();
    other.Materials = {{"a25x", glm::vec3(1.0f), glm::vec3(0.0f), glm::vec3(1.0f), "not-there.png"}};
    // The new material list no longer has "A41grass" or "Stone", so the faces that named them must
    // be reassigned or left without a material.
    other.Objects[0].Materials = {{"a25x", {0, 1, 2}}};
    other.Objects[1].Materials = {};
    Write("second.3ds", other);
    scene::FreeForm second;
    second.MaterialLibrary = &library_;
    second.LoadFromFile("second.3ds");

    EXPECT_EQ(library_.Count(), count);
    EXPECT_EQ(library_.Find("a25x"), &shared);
    EXPECT_EQ(shared.BlendingMode, scene::BlendMode::Additive);
    EXPECT_EQ(shared.Texture.TextureMode, scene::TexMode::Replace);
    // This compares the pointers, so it also fails if an equal picture had been loaded afresh.
    EXPECT_EQ(shared.Texture.Image, image);
    // The first file's red of 0.9 stays, where the second file says 0.
    EXPECT_NEAR(shared.Diffuse.r, 0.9f, 1.0f / 255);
    EXPECT_EQ(second.MeshObjects[0].FaceGroups[0].MaterialName, "a25x");
}

TEST_F(Mesh3dsTest, MissingTextureLeavesLibraryAndMeshAsTheyWere) {
    scene::FreeForm mesh;
    mesh.MaterialLibrary = &library_;
    Write("good.3ds", SampleScene());
    mesh.LoadFromFile("good.3ds");
    // Copies, not references, so that the state before the failed load can be compared with the
    // state after it.
    const std::vector<std::string> names{library_[0].Name, library_[1].Name, library_[2].Name};
    const std::vector<glm::vec3> vertices = mesh.MeshObjects[0].Vertices;

    datagen::Scene3ds broken;
    // The first material's picture exists and the second's does not. A loader that registered
    // materials one by one would have added "b1new" before failing, so all pictures have to be
    // read before the library changes.
    broken.Materials = {{"b1new", glm::vec3(0.2f), glm::vec3(0.8f), glm::vec3(0.0f), "grass.png"},
                        {"b2new", glm::vec3(0.2f), glm::vec3(0.8f), glm::vec3(0.0f), "Missing.PNG"}};
    datagen::Object3ds o;
    o.Name = "Other";
    o.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    o.Faces = {{0, 1, 2}};
    o.Materials = {{"b2new", {0}}};
    broken.Objects = {o};
    Write("broken.3ds", broken);
    const auto error = testdata::ExpectLoadError([&] { mesh.LoadFromFile("broken.3ds"); });
    // File names the picture that is missing, while the full message also names the mesh that
    // asked for it.
    EXPECT_EQ(error.File, "Missing.PNG");
    EXPECT_NE(error.What.find("broken.3ds"), std::string::npos) << error.What;
    ASSERT_EQ(library_.Count(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(library_[i].Name, names[i]);
    ASSERT_EQ(mesh.MeshObjects.size(), 2u);
    EXPECT_EQ(mesh.MeshObjects[0].Vertices, vertices);

    // Without a library nothing is registered and no picture is read.
    mesh.MaterialLibrary = nullptr;
    mesh.LoadFromFile("broken.3ds");
    // The same file now loads, and its single object replaces the two from before; objects are not
    // added up over several loads.
    ASSERT_EQ(mesh.MeshObjects.size(), 1u);
    EXPECT_EQ(mesh.MeshObjects[0].FaceGroups[0].MaterialName, "b2new");
    EXPECT_EQ(library_.Count(), names.size());
}

TEST_F(Mesh3dsTest, BrokenFilesThrowAndChangeNothing) {
    const Bytes good = datagen::Encode3ds(SampleScene());
    // Each patch works on its own copy of the good file, so every case has just the one defect.
    const auto patched = [&](const std::function<void(Bytes&)>& patch) {
        Bytes b = good;
        patch(b);
        return b;
    };
    datagen::Scene3ds twoCases = SampleScene();
    // Names are matched in exact case elsewhere, but a single file holding both "a25x" and "A25X"
    // is refused.
    twoCases.Materials.push_back({"A25X", glm::vec3(0.2f), glm::vec3(0.8f), glm::vec3(0.0f), ""});
    datagen::Scene3ds noFaces;
    noFaces.Materials = SampleScene().Materials;

    struct Case {
        std::string file;
        std::optional<Bytes> bytes;  // none: the file does not exist
        std::string reason;
    };
    // Each patch breaks one rule. Raising the point count from 5 to 6 claims more points than the
    // chunk holds. Offset 8 of a face array, behind the header and the count, is the first vertex
    // index. A name chunk of 6 + 3 bytes ends before the name's zero. The last two cases hold good
    // bytes, so it is the file name's ending that decides: ".obj" and ".3ds.bak" are both refused.
    const std::vector<Case> cases{
        {"missing.3ds", std::nullopt, "file not found"},
        {"empty.3ds", Bytes{}, "not a 3DS file"},
        {"noise.3ds", testdata::RandomBytes(700, 5), "not a 3DS file"},
        {"magic.3ds", patched([](Bytes& b) { b[1] = 0x4E; }), "not a 3DS file"},
        {"cut.3ds", Bytes(good.begin(), good.begin() + 300), "truncated 3DS file: 300 of"},
        {"points.3ds", patched([](Bytes& b) { ++b[FindChunk(b, f::kPointArray) + 6]; }), "point array of 6 entries"},
        {"face.3ds", patched([](Bytes& b) { b[FindChunk(b, f::kFaceArray) + 8] = 99; }), "uses vertex 99 of 5"},
        {"nan.3ds",
         patched([](Bytes& b) {
             const float nan = std::numeric_limits<float>::quiet_NaN();
             // 6 header bytes and the 2-byte count come first, so offset 8 is the x of the first
             // point.
             std::memcpy(&b[FindChunk(b, f::kPointArray) + 8], &nan, sizeof nan);
         }),
         "not a finite number"},
        {"name.3ds", patched([](Bytes& b) { SetLe32(b, FindChunk(b, f::kMatName) + 2, 6 + 3); }), "not terminated"},
        {"inner.3ds", patched([](Bytes& b) { SetLe32(b, FindChunk(b, f::kTexVerts) + 2, 4000); }),
         "runs past its parent"},
        {"case.3ds", datagen::Encode3ds(twoCases), "\"a25x\" and \"A25X\" differ only in letter case"},
        {"nofaces.3ds", datagen::Encode3ds(noFaces), "3DS importer failed: "},
        {"sample.obj", good, "unknown mesh format"},
        {"sample.3ds.bak", good, "unknown mesh format"},
    };
    // One mesh and one library serve all cases, so anything a refused file left behind would also
    // show in the cases after it.
    scene::FreeForm mesh;
    mesh.MaterialLibrary = &library_;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.bytes) testdata::WriteBytes(c.file, *c.bytes);
        const auto error = testdata::ExpectLoadError([&] { mesh.LoadFromFile(c.file); });
        EXPECT_EQ(error.File, c.file);
        EXPECT_NE(error.Reason.find(c.reason), std::string::npos) << error.Reason;
        EXPECT_TRUE(mesh.MeshObjects.empty());
        EXPECT_EQ(library_.Count(), 0u);
    }
}

// A file cut anywhere must be refused: as it is (the main chunk claims more than there is), and
// with the main chunk's length mended to the cut, so that the inner chunks are the ones cut short.
TEST_F(Mesh3dsTest, EveryCutOfAFileIsRefused) {
    const Bytes good = WithKeyframerAndMeshMatrix(datagen::Encode3ds(SampleScene()));
    const std::size_t keyframer = FindChunk(good, f::kKeyframer);
    // The loop stops one byte short of the full length, since the uncut file is valid and would
    // load.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        Bytes bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW((void)scene::Read3ds(bytes, "cut.3ds"), scene::LoadError) << "cut at " << cut;
        // The length field takes up bytes 2 to 5, so a shorter cut has no complete field to mend.
        if (cut < 6) continue;
        SetLe32(bytes, 2, static_cast<std::uint32_t>(cut));
        // Cut before the keyframer (or inside its header, a tail too short to be a chunk), the file
        // is whole without it.
        if (cut >= keyframer && cut < keyframer + 6) continue;
        // What remains was cut inside the editor chunk or inside the keyframer's data, so an inner
        // chunk still claims more bytes than are left and must be refused.
        EXPECT_THROW((void)scene::Read3ds(bytes, "cut.3ds"), scene::LoadError) << "mended cut at " << cut;
    }
}

// Any single damaged byte either still loads or is refused with a LoadError; nothing may crash.
TEST_F(Mesh3dsTest, DamagedBytesNeverCrash) {
    const Bytes good = WithKeyframerAndMeshMatrix(datagen::Encode3ds(SampleScene()));
    for (std::size_t at = 0; at < good.size(); ++at) {
        // The masks change a byte in three ways: invert it, alter it by one, or flip its top bit.
        // A 0x05 becomes 0xFA, 0x04 and 0x85, so lengths and counts come out slightly wrong as
        // well as far too large.
        for (const std::uint8_t mask : {0xFF, 0x01, 0x80}) {
            // A fresh copy each time keeps the damage to a single byte.
            Bytes bytes = good;
            bytes[at] ^= mask;
            // Only LoadError is caught. An exception of another type, such as one for a huge
            // allocation, leaves the test body and gtest reports it as a failure.
            try {
                (void)scene::Read3ds(bytes, "damaged.3ds");
            } catch (const scene::LoadError&) {
            }
        }
    }
}

}  // namespace
