// The generated dinosaur: SMD text as written, the same bytes every run, one skeleton and frame count
// for body and head, a body of the game's size standing on its feet, cycles that loop, feet that
// stay on the ground, and files the game's own actor loads with equal frame ranges.
#include "platform/scene/Actor.h"
#include "platform/scene/ImageFile.h"
#include "platform/scene/MaterialLibrary.h"
#include "platform/scene/Skeleton.h"
#include "tests/TestData.h"
#include "tools/datagen/DinoData.h"
#include "tools/datagen/SmdPose.h"
#include "tools/datagen/SmdWriter.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace smd = datagen::smd;

// Height of the ground plane in model space, where z points up. The height checks below are
// offsets from it.
constexpr float kGround = -42.0f;
// Two meshes first, then four animations. Generated parses each of these, and the file listing
// test accepts nothing in the folder beyond them and the body's textures.
const std::vector<std::string> kSmdFiles{"d_body.smd", "d_head.smd", "walk.smd", "run.smd", "action.smd", "charge.smd"};

// A minimal reader of our own, strict about the form the generator promises: numbered nodes with
// earlier parents, every frame posing every bone once, plain one-bone vertex lines.
struct Smd {
    // Parent is an index into Nodes, or -1 for a root.
    struct Node {
        std::string Name;
        int Parent;
    };
    // Relative to the parent bone, with the rotation as x, y and z angles in radians.
    struct Pose {
        glm::vec3 Position, Rotation;
    };
    // Bone is an index into Nodes. Position and Normal are in model space for the reference pose,
    // so they need a Skinner before they can be compared with an animation frame.
    struct Corner {
        int Bone;
        glm::vec3 Position, Normal;
        glm::vec2 TexCoord;
    };
    struct Triangle {
        std::string Material;
        std::array<Corner, 3> Corners;
    };
    // A node's position in Nodes is its bone number, and Frames[f][b] is the pose of bone b in
    // frame f.
    std::vector<Node> Nodes;
    std::vector<std::vector<Pose>> Frames;
    std::vector<Triangle> Triangles;
};

// Splits at any whitespace and ignores quotes, so a node name with a space would give four tokens
// and be refused by Parse. A blank line gives an empty list.
std::vector<std::string> Tokens(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

// Reads the version line, then blocks in whatever order they come. A broken rule throws with the
// file's name in front, and std::stoi and std::stof throw by themselves on text that is no number.
Smd Parse(const std::string& text, const std::string& name) {
    const auto fail = [&](const std::string& what) { throw std::runtime_error(name + ": " + what); };
    std::istringstream in(text);
    std::string line;
    // Leaves the raw text in `line` for the error messages and refuses blank lines, so callers may
    // look at t[0] without checking.
    const auto next = [&]() {
        if (!std::getline(in, line)) fail("ends early");
        std::vector<std::string> t = Tokens(line);
        if (t.empty()) fail("blank line");
        return t;
    };
    if (next() != std::vector<std::string>{"version", "1"}) fail("no version line");
    Smd smd;
    for (std::string block; std::getline(in, block);) {
        if (block == "nodes") {
            for (auto t = next(); t[0] != "end"; t = next()) {
                // The number on the line must equal the count of nodes read so far, which rules
                // out gaps, duplicates and reordering.
                if (t.size() != 3 || std::stoi(t[0]) != static_cast<int>(smd.Nodes.size())) fail("bad node line " + line);
                const int parent = std::stoi(t[2]);
                // Node 2 may name -1, 0 or 1 as its parent. Posed relies on this to build the
                // matrices in one forward pass.
                if (parent < -1 || parent >= static_cast<int>(smd.Nodes.size())) fail("parent after child: " + line);
                // Drops the first and last character of the token, which are the quotes around the
                // name.
                smd.Nodes.push_back({t[1].substr(1, t[1].size() - 2), parent});
            }
        } else if (block == "skeleton") {
            auto t = next();
            // The inner loop stops on the next "time" or "end" line and leaves it in t, so this
            // loop must not read another line before testing it.
            while (t[0] != "end") {
                if (t.size() != 2 || t[0] != "time" || std::stoi(t[1]) != static_cast<int>(smd.Frames.size())) fail("bad time " + line);
                std::vector<Smd::Pose> frame;
                for (t = next(); t[0] != "end" && t[0] != "time"; t = next()) {
                    if (t.size() != 7 || std::stoi(t[0]) != static_cast<int>(frame.size())) fail("bad bone line " + line);
                    frame.push_back({{std::stof(t[1]), std::stof(t[2]), std::stof(t[3])}, {std::stof(t[4]), std::stof(t[5]), std::stof(t[6])}});
                }
                // Each bone line had to carry the next number in turn, so an equal count means
                // that each bone was posed exactly once.
                if (frame.size() != smd.Nodes.size()) fail("a frame does not pose every bone");
                smd.Frames.push_back(frame);
            }
        } else if (block == "triangles") {
            // The material line is taken whole rather than split, so a name may contain spaces.
            // The condition looks only for "end", which is why the body has to test the stream for
            // running out.
            for (std::getline(in, line); line != "end"; std::getline(in, line)) {
                if (!in) fail("triangles without end");
                Smd::Triangle tri{line, {}};
                for (Smd::Corner& c : tri.Corners) {
                    const auto v = next();
                    // One bone, three position, three normal and two texture numbers make nine. A
                    // line that goes on to list several bone weights is longer and is refused.
                    if (v.size() != 9) fail("not a one-bone vertex line: " + line);
                    c.Bone = std::stoi(v[0]);
                    // Skinner and Posed index by bone without a check of their own, so a bad
                    // number has to stop here. It also means the nodes block must come before the
                    // triangles.
                    if (c.Bone < 0 || c.Bone >= static_cast<int>(smd.Nodes.size())) fail("vertex names no bone: " + line);
                    c.Position = {std::stof(v[1]), std::stof(v[2]), std::stof(v[3])};
                    c.Normal = {std::stof(v[4]), std::stof(v[5]), std::stof(v[6])};
                    c.TexCoord = {std::stof(v[7]), std::stof(v[8])};
                }
                smd.Triangles.push_back(tri);
            }
        } else if (!block.empty()) {
            // Blank lines between blocks are let through, unlike those inside a block.
            fail("unknown block " + block);
        }
    }
    return smd;
}

// Model-space bone matrices of a frame: translate * Rz * Ry * Rx down the parent chain.
std::vector<glm::mat4> Posed(const Smd& skeleton, const std::vector<Smd::Pose>& frame) {
    std::vector<glm::mat4> out(skeleton.Nodes.size());
    // One pass is enough because a parent has a lower index than its child, so out[parent] is
    // finished when the child needs it.
    for (std::size_t b = 0; b < out.size(); ++b) {
        const Smd::Pose& p = frame[b];
        glm::mat4 local = glm::translate(glm::mat4(1.0f), p.Position);
        // glm::rotate multiplies on the right, so the calls run z, y, x while a point is turned
        // about x first. Another order gives different poses as soon as two angles are non-zero.
        local = glm::rotate(local, p.Rotation.z, glm::vec3(0, 0, 1));
        local = glm::rotate(local, p.Rotation.y, glm::vec3(0, 1, 0));
        local = glm::rotate(local, p.Rotation.x, glm::vec3(1, 0, 0));
        const int parent = skeleton.Nodes[b].Parent;
        out[b] = parent < 0 ? local : out[static_cast<std::size_t>(parent)] * local;
    }
    return out;
}

// Moves reference-pose vertices with the bones from the reference frame to `frame`.
struct Skinner {
    // One matrix per bone, taking model space in the reference pose to model space in the chosen
    // frame.
    std::vector<glm::mat4> Move;
    // `mesh` gives the parents and the reference pose, `frame` may come from another file. Both
    // must list the same bones in the same order, which BodyHeadAndAnimationsShareOneSkeleton
    // checks.
    Skinner(const Smd& mesh, const std::vector<Smd::Pose>& frame) {
        const std::vector<glm::mat4> rest = Posed(mesh, mesh.Frames.at(0)), now = Posed(mesh, frame);
        // The inverse of the rest matrix brings a vertex into the bone's own space, and the new
        // matrix carries it out again. For the reference frame itself the product is the identity,
        // up to rounding.
        for (std::size_t b = 0; b < rest.size(); ++b) Move.push_back(now[b] * glm::inverse(rest[b]));
    }
    [[nodiscard]] glm::vec3 Point(const Smd::Corner& c) const { return glm::vec3(Move[c.Bone] * glm::vec4(c.Position, 1.0f)); }
    // The 3x3 part leaves out the translation, which must not act on a direction. The bones only
    // rotate and move, so normals keep their length and need no inverse transpose.
    [[nodiscard]] glm::vec3 Normal(const Smd::Corner& c) const { return glm::mat3(Move[c.Bone]) * c.Normal; }
};

// Throws instead of returning -1, so callers can use the result as an index straight away.
int BoneIndex(const Smd& smd, const std::string& name) {
    for (std::size_t i = 0; i < smd.Nodes.size(); ++i) {
        if (smd.Nodes[i].Name == name) return static_cast<int>(i);
    }
    throw std::runtime_error("no bone " + name);
}

// The data generated once into a scratch folder, with every SMD file read back.
struct Generated {
    // Kept as a member so that the folder lasts as long as the parsed data. Several tests go back
    // to it for the textures or let the game's actor load from it.
    testdata::TempDir Dir;
    std::map<std::string, Smd> Files;
    // Parsing happens here, so a malformed file throws in whichever test asks for the data first.
    Generated() {
        datagen::GenerateDinoData(Dir.Path().string());
        for (const std::string& name : kSmdFiles) {
            const std::vector<std::uint8_t> bytes = testdata::ReadBytes(Dir / name);
            Files[name] = Parse(std::string(bytes.begin(), bytes.end()), name);
        }
    }
    // Uses at(), so a mistyped file name throws instead of yielding an empty Smd that many loops
    // would pass over silently.
    [[nodiscard]] const Smd& operator[](const std::string& name) const { return Files.at(name); }
};

// Built on the first call and shared by the tests after that, which must therefore leave the
// folder unchanged. If construction throws, the next call tries again.
const Generated& Data() {
    static const Generated data;
    return data;
}

// Keyed by name because directory iteration has no fixed order, so two folders can be compared
// entry by entry.
std::map<std::string, std::vector<std::uint8_t>> FilesIn(const fs::path& folder) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename().string()] = testdata::ReadBytes(entry.path());
    return files;
}

std::set<std::string> MaterialsOf(const Smd& smd) {
    std::set<std::string> out;
    for (const Smd::Triangle& t : smd.Triangles) out.insert(t.Material);
    return out;
}

// ---- The writer ----

TEST(SmdWriter, WritesTheTextAsTheReadersExpectIt) {
    smd::File file;
    file.Nodes = {{"root", -1}, {"jaw bone", 0}};
    // The tiny negative y would print as "-0.000000" if formatted directly. The expected text
    // below has a plain zero there.
    file.Frames = {smd::Frame{{{{0.0f, -0.0000001f, 42.0f}, {0.0f, 0.0f, 0.0f}}, {{1.5f, -2.25f, 0.0f}, {0.1f, -0.2f, 3.0f}}}}};
    smd::Triangle t;
    t.Material = "skin.png";
    t.Corners = {smd::Vertex{0, {0, 0, 0}, {0, 0, 1}, {0, 0}}, smd::Vertex{1, {1, 0, 0}, {0, 0, 1}, {1, 0}},
                 smd::Vertex{1, {0, 1, 0}, {0, 0, 1}, {0, 1}}};
    file.Triangles = {t};
    EXPECT_EQ(smd::FormatSmd(file),
              "version 1\n"
              "nodes\n0 \"root\" -1\n1 \"jaw bone\" 0\nend\n"
              "skeleton\ntime 0\n"
              "0 0.000000 0.000000 42.000000 0.000000 0.000000 0.000000\n"
              "1 1.500000 -2.250000 0.000000 0.100000 -0.200000 3.000000\n"
              "end\n"
              "triangles\nskin.png\n"
              "0 0.000000 0.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000\n"
              "1 1.000000 0.000000 0.000000 0.000000 0.000000 1.000000 1.000000 0.000000\n"
              "1 0.000000 1.000000 0.000000 0.000000 0.000000 1.000000 0.000000 1.000000\n"
              "end\n");

    // An animation: no triangles, so no triangles block at all.
    file.Triangles.clear();
    const std::string animation = smd::FormatSmd(file);
    EXPECT_EQ(animation.find("triangles"), std::string::npos);
    // The last rotation value followed directly by "end" shows that nothing comes after the
    // skeleton block.
    EXPECT_TRUE(animation.ends_with("3.000000\nend\n"));
}

TEST(SmdWriter, RefusesDataItCannotWriteFaithfully) {
    // Builds a new file for each fault, so that one spoiled field never carries over into the next
    // case.
    const auto valid = [] {
        smd::File f;
        f.Nodes = {{"root", -1}, {"child", 0}};
        f.Frames = {smd::Frame{{{}, {}}}};
        smd::Triangle t;
        t.Material = "a.png";
        t.Corners = {smd::Vertex{1}, smd::Vertex{0}, smd::Vertex{1}};
        f.Triangles = {t};
        return f;
    };
    // If the unspoiled file were refused too, the cases below would throw for the wrong reason and
    // prove nothing.
    ASSERT_NO_THROW((void)smd::FormatSmd(valid()));
    // Each entry spoils one thing in a valid file. The file has nodes 0 and 1, so vertex bone 2 is
    // the first number out of range.
    const std::vector<std::pair<const char*, void (*)(smd::File&)>> faults{
        {"frame short of a bone", [](smd::File& f) { f.Frames[0].Bones.pop_back(); }},
        {"parent after child", [](smd::File& f) { f.Nodes[0].Parent = 1; }},
        {"vertex bone past the nodes", [](smd::File& f) { f.Triangles[0].Corners[2].Bone = 2; }},
        {"negative vertex bone", [](smd::File& f) { f.Triangles[0].Corners[0].Bone = -1; }},
        {"material breaking the line", [](smd::File& f) { f.Triangles[0].Material = "a.png\nend"; }},
        {"quote in a node name", [](smd::File& f) { f.Nodes[1].Name = "ch\"ild"; }},
        {"empty node name", [](smd::File& f) { f.Nodes[1].Name.clear(); }},
    };
    for (const auto& [what, spoil] : faults) {
        smd::File f = valid();
        spoil(f);
        EXPECT_THROW((void)smd::FormatSmd(f), std::invalid_argument) << what;
    }
}

TEST(SmdPose, RotationsFollowTheReadersOrderAndTurnBackIntoTheirAngles) {
    // No turn, each axis alone, then mixtures. The last has y at 1.5, close to the quarter turn of
    // about 1.571 where x and z begin to turn about the same axis and angles are hardest to
    // recover.
    const std::vector<glm::vec3> angles{{0.0f, 0.0f, 0.0f},    {0.7f, 0.0f, 0.0f},   {0.0f, -1.1f, 0.0f}, {0.0f, 0.0f, 2.5f},
                                        {0.3f, -0.4f, 0.5f},   {-2.9f, 1.2f, -0.8f}, {1.0f, 1.5f, 0.2f}};
    for (const glm::vec3& a : angles) {
        // The game's reader builds the same rotation from the same three numbers.
        const glm::mat3 game = glm::mat3_cast(scene::BoneFromEuler(glm::vec3(0.0f), a).Rotation);
        const glm::mat3 ours = smd::RotationOf(a);
        // Compares matrices and not angles, because different angle triples can describe the same
        // rotation.
        const glm::mat3 back = smd::RotationOf(smd::EulerOf(ours));
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 3; ++r) {
                // glm stores columns first, so c is the column and r the row. The round trip below
                // gets a looser limit since it passes through the trigonometry twice.
                EXPECT_NEAR(ours[c][r], game[c][r], 1e-5f) << a.x << " " << a.y << " " << a.z;
                EXPECT_NEAR(back[c][r], ours[c][r], 1e-4f) << a.x << " " << a.y << " " << a.z;
            }
        }
    }
}

// ---- The files ----

TEST(DinoData, GeneratesTheSameBytesEveryTime) {
    // A second folder, so that the new run is compared with the shared data and does not overwrite
    // it.
    testdata::TempDir again;
    datagen::GenerateDinoData(again.Path().string());
    const auto first = FilesIn(Data().Dir.Path()), second = FilesIn(again.Path());
    // Equal counts, together with finding each first name in the second set, mean that both runs
    // wrote the same names.
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        ASSERT_TRUE(second.contains(name)) << name;
        EXPECT_TRUE(bytes == second.at(name)) << name << " differs between two runs";
    }
}

TEST(DinoData, WritesTheGamesFilesAndEveryTextureTheyName) {
    std::set<std::string> expected(kSmdFiles.begin(), kSmdFiles.end());
    const std::set<std::string> materials = MaterialsOf(Data()["d_body.smd"]);
    expected.insert(materials.begin(), materials.end());
    std::set<std::string> written;
    for (const auto& [name, bytes] : FilesIn(Data().Dir.Path())) written.insert(name);
    // Comparing whole sets catches a texture that was not written as well as a stray file that no
    // triangle names.
    EXPECT_EQ(written, expected);
    EXPECT_LE(materials.size(), 2u);
    for (const std::string& m : materials) {
        EXPECT_TRUE(m.ends_with(".bmp")) << m;
        const scene::Image image = scene::LoadImageFile((Data().Dir / m).string());
        // The textures must be square and at least 256 pixels a side.
        EXPECT_EQ(image.Width, image.Height) << m;
        EXPECT_GE(image.Width, 256) << m;
    }
    // Animations carry no mesh.
    for (const char* anim : {"walk.smd", "run.smd", "action.smd", "charge.smd"}) {
        EXPECT_TRUE(Data()[anim].Triangles.empty()) << anim;
    }
}

TEST(DinoData, BodyHeadAndAnimationsShareOneSkeleton) {
    const Smd& body = Data()["d_body.smd"];
    ASSERT_GE(body.Nodes.size(), 20u);
    for (const std::string& name : kSmdFiles) {
        const Smd& f = Data()[name];
        // Fatal, because the loop below indexes both node lists with one counter.
        ASSERT_EQ(f.Nodes.size(), body.Nodes.size()) << name;
        for (std::size_t i = 0; i < f.Nodes.size(); ++i) {
            EXPECT_EQ(f.Nodes[i].Name, body.Nodes[i].Name) << name;
            EXPECT_EQ(f.Nodes[i].Parent, body.Nodes[i].Parent) << name;
        }
    }
    // One reference frame each, the same numbers, so appended animations get equal frame ranges.
    const Smd& head = Data()["d_head.smd"];
    ASSERT_EQ(body.Frames.size(), 1u);
    ASSERT_EQ(head.Frames.size(), body.Frames.size());
    for (std::size_t b = 0; b < body.Nodes.size(); ++b) {
        // Exact comparison of floats is fine here, since both were parsed from text and equal text
        // gives equal values.
        EXPECT_EQ(head.Frames[0][b].Position, body.Frames[0][b].Position);
        EXPECT_EQ(head.Frames[0][b].Rotation, body.Frames[0][b].Rotation);
    }
}

TEST(DinoData, HeadHoldsOnlyHeadAndJawWithTheBodysMaterials) {
    const Smd& body = Data()["d_body.smd"];
    const Smd& head = Data()["d_head.smd"];
    const int headBone = BoneIndex(head, "head"), jawBone = BoneIndex(head, "jaw");
    std::set<int> headBones, bodyBones;
    for (const Smd::Triangle& t : head.Triangles) {
        for (const Smd::Corner& c : t.Corners) headBones.insert(c.Bone);
    }
    for (const Smd::Triangle& t : body.Triangles) {
        for (const Smd::Corner& c : t.Corners) bodyBones.insert(c.Bone);
    }
    // Equality demands both directions: head and jaw each carry skin, and no other bone appears in
    // the head mesh.
    EXPECT_EQ(headBones, (std::set<int>{headBone, jawBone}));
    EXPECT_FALSE(bodyBones.contains(jawBone));  // the body holds no part of the mouth
    EXPECT_GE(bodyBones.size(), 20u);           // every limb and tail bone carries skin

    const std::set<std::string> bodyMaterials = MaterialsOf(body), headMaterials = MaterialsOf(head);
    // std::includes needs sorted ranges, which std::set provides.
    EXPECT_TRUE(std::includes(bodyMaterials.begin(), bodyMaterials.end(), headMaterials.begin(), headMaterials.end()));
    EXPECT_FALSE(headMaterials.empty());
}

TEST(DinoData, StandsOnItsFeetAtTheGamesSize) {
    // Start values far outside the model, so that the first corner replaces both. They end as the
    // box around body and head together.
    glm::vec3 low(1e9f), high(-1e9f);
    float headLow = 1e9f;
    for (const char* name : {"d_body.smd", "d_head.smd"}) {
        for (const Smd::Triangle& t : Data()[name].Triangles) {
            for (const Smd::Corner& c : t.Corners) {
                low = glm::min(low, c.Position);
                high = glm::max(high, c.Position);
                if (std::string(name) == "d_head.smd") headLow = std::min(headLow, c.Position.z);
            }
        }
    }
    EXPECT_NEAR(low.z, kGround, 0.05f);  // feet on the plane 42 below the origin
    // The lowest point of the head mesh must lie above z = 58, which is -42 + 100.
    EXPECT_GT(headLow, kGround + 100.0f);
    // Length runs along y. The head's height is measured from the ground and not from the origin,
    // so a top at z = 120 counts as 162.
    const float length = high.y - low.y, headTop = high.z - kGround;
    EXPECT_GE(length, 250.0f);
    EXPECT_LE(length, 320.0f);
    EXPECT_GE(headTop, 150.0f);
    EXPECT_LE(headTop, 190.0f);
    EXPECT_LT(high.x - low.x, 0.5f * length);  // a long animal, not a wide one
    EXPECT_NEAR(high.x, -low.x, 0.01f);        // and symmetric
    // Facing -y: the head is the -y end.
    const Smd& head = Data()["d_head.smd"];
    // Starts at 0 and only moves towards -y. With the head at the +y end it would stay at 0 and
    // miss low.y by far.
    float headY = 0.0f;
    for (const Smd::Triangle& t : head.Triangles) headY = std::min(headY, t.Corners[0].Position.y);
    EXPECT_NEAR(headY, low.y, 1.0f);

    // Everything low enough to touch the ground stands inside the 140 x 140 footprint.
    for (const Smd::Triangle& t : Data()["d_body.smd"].Triangles) {
        for (const Smd::Corner& c : t.Corners) {
            // Corners above z = -12 are passed over, so the body, tail and neck may reach beyond
            // the footprint.
            if (c.Position.z > kGround + 30.0f) continue;
            EXPECT_LT(std::abs(c.Position.x), 70.0f);
            EXPECT_LT(std::abs(c.Position.y), 70.0f);
        }
    }
}

TEST(DinoData, SurfacesFaceOutwardWithMatchingNormals) {
    for (const char* name : {"d_body.smd", "d_head.smd"}) {
        double volume = 0.0;
        int disagreeing = 0;
        for (const Smd::Triangle& t : Data()[name].Triangles) {
            const glm::vec3 a = t.Corners[0].Position, b = t.Corners[1].Position, c = t.Corners[2].Position;
            const glm::vec3 face = glm::cross(b - a, c - a);
            // Signed volume of the tetrahedron from the origin to this triangle. Over a closed
            // surface the parts outside the mesh cancel and the sum is the enclosed volume,
            // positive when the triangles wind counter-clockwise seen from outside.
            volume += glm::dot(a, glm::cross(b, c)) / 6.0;
            for (const Smd::Corner& k : t.Corners) {
                EXPECT_NEAR(glm::length(k.Normal), 1.0f, 1e-3f);
                // Only the sign matters, so the face normal is not scaled to length 1. A triangle
                // without area gives 0 and is counted as disagreeing.
                if (glm::dot(face, k.Normal) <= 0.0f) ++disagreeing;
                EXPECT_GE(k.TexCoord.x, 0.0f);
                EXPECT_LE(k.TexCoord.x, 1.0f);
                EXPECT_GE(k.TexCoord.y, 0.0f);
                EXPECT_LE(k.TexCoord.y, 1.0f);
            }
        }
        // Counter-clockwise seen from outside encloses a positive volume; the normals agree.
        EXPECT_GT(volume, 0.0) << name;
        EXPECT_EQ(disagreeing, 0) << name;
    }
}

// ---- The animations ----

struct Cycle {
    // The frame limits are inclusive on both ends.
    const char* File;
    int MinFrames, MaxFrames;
};
const std::vector<Cycle> kCycles{
    {"walk.smd", 30, 40}, {"run.smd", 20, 24}, {"action.smd", 20, 30}, {"charge.smd", 20, 24}};

// Model-space joint positions of every frame.
std::vector<std::vector<glm::vec3>> JointTracks(const Smd& anim) {
    std::vector<std::vector<glm::vec3>> out;
    for (const auto& frame : anim.Frames) {
        std::vector<glm::vec3> joints;
        // The fourth column of a bone matrix is its translation, which is where the joint lies in
        // model space.
        for (const glm::mat4& m : Posed(anim, frame)) joints.emplace_back(m[3]);
        out.push_back(joints);
    }
    return out;
}

// The largest distance a single joint travels between two poses. Both lists must have the same
// length, because a's size drives the index into b.
float LargestMove(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
    float most = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i) most = std::max(most, glm::length(a[i] - b[i]));
    return most;
}

TEST(DinoData, CyclesLoopWithoutAJump) {
    for (const Cycle& cycle : kCycles) {
        const auto tracks = JointTracks(Data()[cycle.File]);
        const int n = static_cast<int>(tracks.size());
        EXPECT_GE(n, cycle.MinFrames) << cycle.File;
        EXPECT_LE(n, cycle.MaxFrames) << cycle.File;
        float steady = 0.0f;
        // The fastest joint movement between neighbouring frames, leaving out the step from the
        // last frame back to the first, which is measured separately as wrap.
        for (int f = 0; f + 1 < n; ++f) steady = std::max(steady, LargestMove(tracks[f], tracks[f + 1]));
        const float wrap = LargestMove(tracks[n - 1], tracks[0]);
        EXPECT_GT(steady, 1.0f) << cycle.File << " hardly moves";
        // The loop step is judged against the cycle's own speed. If the fastest step is 5 units,
        // the step back to the first frame may be at most 6 and must exceed 0.25.
        EXPECT_LE(wrap, 1.2f * steady) << cycle.File << " jumps from its last frame to its first";
        // ... and the last frame is not a copy of the first either.
        EXPECT_GT(wrap, 0.05f * steady) << cycle.File;
    }
}

// The lowest point of each foot (toes and claws) in every frame of an animation.
std::vector<std::array<float, 2>> FootLows(const Smd& anim) {
    // Animations have no triangles, so the body mesh supplies the vertices and the animation only
    // the poses.
    const Smd& body = Data()["d_body.smd"];
    const int toes[2] = {BoneIndex(body, "toe_l"), BoneIndex(body, "toe_r")};
    std::vector<std::array<float, 2>> out;
    for (const auto& frame : anim.Frames) {
        const Skinner skin(body, frame);
        std::array<float, 2> low{1e9f, 1e9f};
        // Lowest point of the whole body mesh, feet included. It is checked in each frame, so a
        // test calling FootLows also checks that the body stays above the ground.
        float anything = 1e9f;
        for (const Smd::Triangle& t : body.Triangles) {
            for (const Smd::Corner& c : t.Corners) {
                const float z = skin.Point(c).z;
                anything = std::min(anything, z);
                for (int side = 0; side < 2; ++side) {
                    // Counts only corners bound to the toe bone itself. Skin on the rest of the
                    // leg affects `anything` but not the foot heights.
                    if (c.Bone == toes[side]) low[static_cast<std::size_t>(side)] = std::min(low[static_cast<std::size_t>(side)], z);
                }
            }
        }
        EXPECT_GE(anything, kGround - 0.1f) << "a part sinks into the ground";
        out.push_back(low);
    }
    return out;
}

TEST(DinoData, FeetKeepToTheGround) {
    // Only an upper limit, at z = -41.9. FootLows has already reported anything that goes too far
    // below the plane.
    const auto onGround = [](float z) { return z < kGround + 0.1f; };
    {
        // Walk: each foot down for more than half the cycle, never both in the air.
        const auto lows = FootLows(Data()["walk.smd"]);
        int down[2] = {0, 0};
        for (const auto& low : lows) {
            EXPECT_TRUE(onGround(low[0]) || onGround(low[1]));
            for (int s = 0; s < 2; ++s) down[s] += onGround(low[static_cast<std::size_t>(s)]) ? 1 : 0;
        }
        // Doubling avoids integer division: of 32 frames a foot needs at least 17 on the ground,
        // as 16 would be exactly half.
        for (int s = 0; s < 2; ++s) EXPECT_GT(2 * down[s], static_cast<int>(lows.size()));
        // The feet take turns: half a cycle apart.
        const std::size_t half = lows.size() / 2;
        // The left foot now must match the right foot half a cycle later, wrapping at the end.
        // With 32 frames, frame 20 is compared with frame (20 + 16) % 32 = 4.
        for (std::size_t f = 0; f < lows.size(); ++f) EXPECT_NEAR(lows[f][0], lows[(f + half) % lows.size()][1], 0.05f);
    }
    for (const char* file : {"run.smd", "charge.smd"}) {
        SCOPED_TRACE(file);
        // Run: each foot lifts well clear, and there is a moment with both feet in the air.
        const auto lows = FootLows(Data()[file]);
        bool flight = false;
        float highest[2] = {kGround, kGround};
        for (const auto& low : lows) {
            // Stays true once a single frame has both feet off the ground.
            flight = flight || (!onGround(low[0]) && !onGround(low[1]));
            for (int s = 0; s < 2; ++s) highest[s] = std::max(highest[s], low[static_cast<std::size_t>(s)]);
        }
        EXPECT_TRUE(flight);
        // The foot's lowest point must rise above z = -34 at some frame, so lifting the heel alone
        // is not enough.
        for (const float h : highest) EXPECT_GT(h, kGround + 8.0f);
    }
    // Bite: both feet stay down throughout.
    for (const auto& low : FootLows(Data()["action.smd"])) {
        EXPECT_TRUE(onGround(low[0]) && onGround(low[1]));
    }
}

TEST(DinoData, NoTriangleTurnsInsideOut) {
    for (const char* mesh : {"d_body.smd", "d_head.smd"}) {
        const Smd& m = Data()[mesh];
        for (const Cycle& cycle : kCycles) {
            // Counted over the whole cycle and reported once, so a bad pose does not print a line
            // for each triangle.
            int flipped = 0;
            for (const auto& frame : Data()[cycle.File].Frames) {
                const Skinner skin(m, frame);
                for (const Smd::Triangle& t : m.Triangles) {
                    const glm::vec3 a = skin.Point(t.Corners[0]), b = skin.Point(t.Corners[1]), c = skin.Point(t.Corners[2]);
                    const glm::vec3 face = glm::cross(b - a, c - a);
                    // A triangle whose corners hang on different bones can be pulled through
                    // itself when a joint bends. The three moved normals together tell which side
                    // should face out, even where they differ.
                    const glm::vec3 normals = skin.Normal(t.Corners[0]) + skin.Normal(t.Corners[1]) + skin.Normal(t.Corners[2]);
                    // A triangle squeezed to zero area at a joint is tolerated here, so the
                    // comparison is strict, unlike the one for the reference pose.
                    if (glm::dot(face, normals) < 0.0f) ++flipped;
                }
            }
            EXPECT_EQ(flipped, 0) << mesh << " in " << cycle.File;
        }
    }
}

TEST(DinoData, BiteOpensTheJawAndLungesTheHead) {
    const Smd& body = Data()["d_body.smd"];
    const int jaw = BoneIndex(body, "jaw"), head = BoneIndex(body, "head");
    // One row per animation. A lower limit of 0 asks for nothing, so the walk may keep its mouth
    // shut and only the bite has to lunge.
    struct Expect {
        const char* File;
        float JawAtLeast, JawAtMost;  // widest opening, radians
        float LungeAtLeast;           // how far the head comes forward of where the cycle starts
    };
    for (const Expect& e : {Expect{"walk.smd", 0.0f, 0.1f, 0.0f}, Expect{"run.smd", 0.05f, 0.3f, 0.0f},
                            Expect{"action.smd", 0.5f, 0.9f, 15.0f}, Expect{"charge.smd", 0.2f, 0.45f, 0.0f}}) {
        const Smd& anim = Data()[e.File];
        float widest = 0.0f, forward = 0.0f;
        for (const auto& frame : anim.Frames) {
            // Taken straight from the pose, relative to the jaw's parent, so a nod of the whole
            // head does not count as opening the mouth.
            const float open = frame[static_cast<std::size_t>(jaw)].Rotation.x;
            EXPECT_GE(open, 0.0f) << e.File << ": the jaw closes through the skull";
            widest = std::max(widest, open);
        }
        const auto tracks = JointTracks(anim);
        const float startY = tracks.front()[static_cast<std::size_t>(head)].y;
        // The animal faces -y, so moving forward lowers y. A head that starts at y = -90 and
        // reaches -110 has come 20 forward.
        for (const auto& joints : tracks) forward = std::max(forward, startY - joints[static_cast<std::size_t>(head)].y);
        EXPECT_GE(widest, e.JawAtLeast) << e.File;
        EXPECT_LE(widest, e.JawAtMost) << e.File;
        EXPECT_GE(forward, e.LungeAtLeast) << e.File;
    }
}

// The game bites a hero whose eye stands just inside reach (119 ahead of the origin, along -y) and
// 77 above the ground the dinosaur rests 2.5 units into. Walking, the head rides far above and past
// such an eye; biting, the jaws must come at it from in front, close enough to fill the view.
TEST(DinoData, BiteComesAtTheEyeFromInFront) {
    constexpr float kEyeY = -110.0f;  // the nearest a hero stands when the bite starts, about
    // -42 + 2.5 + 77 = 37.5 in model space. The 2.5 is there because the dinosaur's ground plane
    // lies that far below the real ground.
    constexpr float kEyeZ = kGround + 2.5f + 77.0f;
    for (const auto& frame : Data()["action.smd"].Frames) {
        glm::vec3 low(1e9f), high(-1e9f);
        for (const char* mesh : {"d_body.smd", "d_head.smd"}) {
            const Skinner skin(Data()[mesh], frame);
            for (const Smd::Triangle& t : Data()[mesh].Triangles) {
                for (const Smd::Corner& c : t.Corners) {
                    const glm::vec3 p = skin.Point(c);
                    // The box covers the head mesh alone, while the limit on reaching past the eye
                    // applies to the body as well.
                    if (std::string(mesh) == "d_head.smd") {
                        low = glm::min(low, p);
                        high = glm::max(high, p);
                    }
                    // Smaller y is further forward, so no vertex may come beyond y = -100, 10
                    // units short of the eye.
                    EXPECT_GT(p.y, kEyeY + 10.0f) << mesh << ": reaches through the eye";
                }
            }
        }
        // With the limit above, the foremost point of the head lies between y = -100 and y = -60
        // in each frame of the bite, the first and last included.
        EXPECT_LT(low.y, kEyeY + 50.0f) << "the snout stays far from the eye";
        EXPECT_LT(low.z, kEyeZ) << "the head stays above the eye";
        // Together with the check before it, the head must span the eye's height of 37.5, with
        // part of it below and part above.
        EXPECT_GT(high.z, kEyeZ) << "the head drops below the eye";
    }
}

// ---- Through the game's own actor ----

// A hero who faces the charge (eye 77 above the ground, looking level along +y at the dinosaur,
// 45 degrees across an 800 x 567 view: 16.4 degrees up and down) keeps its head in view from 300
// units to the bite; the run's head, riding high, leaves the top of the view on the way.
TEST(DinoData, TheChargeKeepsTheHeadInTheViewOfAHeroAhead) {
    constexpr float kEyeZ = kGround + 2.5f + 77.0f;
    // Half the view's height at a distance of 1. The 45 degrees span the width, so the tangent is
    // scaled by 567 / 800: 0.414 * 0.709 is about 0.294.
    const float halfView = std::tan(22.5f * 3.14159265f / 180.0f) * 567.0f / 800.0f;
    // True only if the centre of the head's box is in view in each frame of the cycle. The edges
    // of the head may still be cut off.
    const auto inView = [&](const char* file, float distance) {
        for (const auto& frame : Data()[file].Frames) {
            const Skinner skin(Data()["d_head.smd"], frame);
            glm::vec3 low(1e9f), high(-1e9f);
            for (const Smd::Triangle& t : Data()["d_head.smd"].Triangles) {
                for (const Smd::Corner& c : t.Corners) {
                    low = glm::min(low, skin.Point(c));
                    high = glm::max(high, skin.Point(c));
                }
            }
            const glm::vec3 centre = 0.5f * (low + high);
            // At distance 150 with the head's centre at y = -100, it is 50 ahead of the hero, and
            // the view reaches about 14.7 up and down there. The same head height is therefore
            // harder to keep in view as the animal comes closer.
            const float ahead = distance + centre.y;  // the dinosaur faces -y, the hero stands at y = -distance
            if (ahead <= 0 || std::abs(centre.z - kEyeZ) > halfView * ahead) return false;
        }
        return true;
    };
    for (const float distance : {300.0f, 250.0f, 200.0f, 150.0f, 125.0f}) {
        EXPECT_TRUE(inView("charge.smd", distance)) << distance;
    }
    // A single frame out of view is enough for this. It shows that the check can tell the two
    // gaits apart.
    EXPECT_FALSE(inView("run.smd", 150.0f)) << "the run alone would show the belly";
}

TEST(DinoData, GameActorsLoadBodyAndHeadWithEqualFrameRanges) {
    // The actors are given bare file names, which resolve against the current directory.
    const testdata::CurrentDir here(Data().Dir.Path());
    scene::MaterialLibrary library;
    scene::Actor body, head;
    // The body has the library before it loads, the head gets it only afterwards. The textures
    // therefore come in through the body, and the count at the end shows that the head added none.
    body.MaterialLibrary = &library;
    body.LoadFromFile("d_body.smd");
    head.LoadFromFile("d_head.smd");
    head.MaterialLibrary = &library;
    // Each file is appended behind the frames already there, so both actors must take them in the
    // same order for one frame number to mean the same pose in both.
    for (const char* anim : {"walk.smd", "run.smd", "action.smd"}) {
        body.AddDataFromFile(anim);
        head.AddDataFromFile(anim);
    }
    const std::vector<std::string> bodyNames{"d_body", "walk", "run", "action"};
    const std::vector<std::string> headNames{"d_head", "walk", "run", "action"};
    // The mesh's own reference frame counts as the first animation, ahead of the three added ones.
    ASSERT_EQ(body.Animations.Count(), 4u);
    ASSERT_EQ(head.Animations.Count(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(body.Animations[i].Name, bodyNames[i]);
        EXPECT_EQ(head.Animations[i].Name, headNames[i]);
        EXPECT_EQ(body.Animations[i].StartFrame, head.Animations[i].StartFrame) << bodyNames[i];
        EXPECT_EQ(body.Animations[i].EndFrame, head.Animations[i].EndFrame) << bodyNames[i];
    }
    EXPECT_EQ(body.FrameCount(), head.FrameCount());
    // Frame 0 is the reference pose. A walk of 32 frames would fill 1 to 32, and the run would
    // begin at 33.
    EXPECT_EQ(body.Animations[1].StartFrame, 1);
    // EndFrame is inclusive, so the last one plus 1 is the total number of frames.
    EXPECT_EQ(body.Animations[3].EndFrame + 1, static_cast<int>(body.FrameCount()));

    // The body's load brought both textures in; the head's faces find theirs there.
    for (const std::string& m : MaterialsOf(Data()["d_head.smd"])) EXPECT_NE(library.Find(m), nullptr) << m;
    // Equal to the number of different materials in the body, so none was added twice.
    EXPECT_EQ(library.Count(), MaterialsOf(Data()["d_body.smd"]).size());
}

TEST(DinoData, GameActorPosesTheFeetAsWritten) {
    const testdata::CurrentDir here(Data().Dir.Path());
    scene::Actor body;
    body.LoadFromFile("d_body.smd");
    body.AddDataFromFile("walk.smd");
    const scene::ActorAnimation* walk = body.Animations.FindName("walk");
    ASSERT_NE(walk, nullptr);
    // The test picks the frames itself with SetCurrentFrame and does not let time advance them.
    body.AnimationMode = scene::AnimationMode::aamExternal;
    body.SwitchToAnimation(walk);
    // The same heights worked out by this file's own reader and skinning, so the two
    // implementations check each other.
    const auto ours = FootLows(Data()["walk.smd"]);
    std::vector<glm::mat4> bones;
    const scene::SkinnedMesh& mesh = body.Mesh();
    for (int f = walk->StartFrame; f <= walk->EndFrame; ++f) {
        body.SetCurrentFrame(f);
        body.ComputeBoneMatrices(bones);
        float low = 1e9f;
        // The first bone is enough, because Parse accepts only vertex lines bound to a single
        // bone.
        for (const scene::SkinnedVertex& v : mesh.Vertices) low = std::min(low, (bones[v.Bones[0]] * glm::vec4(v.Position, 1.0f)).z);
        // The actor's numbering counts the reference frame, this list does not: the walk's first
        // frame is 1 there and index 0 here.
        const auto& expected = ours[static_cast<std::size_t>(f - walk->StartFrame)];
        // The actor's value is the lowest point of the whole body, so this also relies on a foot
        // being the lowest part in each frame of the walk.
        EXPECT_NEAR(low, std::min(expected[0], expected[1]), 0.02f) << "frame " << f;
    }
}

}  // namespace
