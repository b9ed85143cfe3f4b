// The SMD reader: bones, frames and skinned triangles as the file gives them, Source-style weights,
// and every kind of broken file refused with its line, never a crash.
#include "platform/scene/LoadError.h"
#include "platform/scene/SmdReader.h"
#include "tests/ChildRun.h"
#include "tests/ExpectLoadError.h"
#include "tests/TestData.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

using scene::SmdContent;

// Ids out of order and not from 0, a quoted name with a blank, a parent listed after its child.
const std::string kMesh = R"(version 1
nodes
5 "root" -1
9 "left leg" 2
2 "spine" 5
end
skeleton
time 0
5 0 0 0 0 0 0
9 1.5 0 -2 0.25 0 0
2 0 0 10 0 0 1.5
end
triangles
skin.png
9 1 2 3 0 0 1 0.25 0.75
5 4 5 6 0 1 0 1 0
2 7 8 9 1 0 0 0.5 1
null.bmp
5 0 0 0 0 0 1 0 0
5 1 0 0 0 0 1 1 0
5 0 1 0 0 0 1 0 1
skin.png
2 -1 -2 -3 0 0 -1 0 0 1 9 1
2 -4 -5 -6 0 0 -1 1 0 2 9 0.5 5 0.5
2 -7 -8 -9 0 0 -1 0 1 0
end
)";

// Parses text from memory under a fixed name, which is the name that errors must then carry.
scene::SmdFile Read(const std::string& text, SmdContent content = SmdContent::MeshAndSkeleton) {
    return scene::ReadSmd(text, "d_body.smd", content);
}

// Changes the first match only. A pattern that is not found fails the test, since the caller would
// otherwise go on with an unchanged file and prove nothing.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Bones keep the order of their node lines, and parents and vertices refer to them by that
// position, not by the file's id. Here the ids 5, 9 and 2 become 0, 1 and 2.
TEST(SmdReaderTest, ReadsBonesFramesAndTrianglesAsWritten) {
    const scene::SmdFile f = Read(kMesh);
    ASSERT_EQ(f.Bones.size(), 3u);
    EXPECT_EQ(f.Bones[0].Name, "root");
    EXPECT_EQ(f.Bones[1].Name, "left leg");
    EXPECT_EQ(f.Bones[0].Parent, -1);
    EXPECT_EQ(f.Bones[1].Parent, 2);  // id 2 is the third node
    EXPECT_EQ(f.Bones[2].Parent, 0);
    // Lines count from 1, and the first two hold the version and the block keyword.
    EXPECT_EQ(f.BoneLines, (std::vector<std::size_t>{3, 4, 5}));
    ASSERT_EQ(f.FrameCount(), 1u);
    // Frames is one flat list, with all bones of frame 0 first, so entry 1 is the second bone of
    // the only frame.
    EXPECT_EQ(f.Frames[1].Position, glm::vec3(1.5f, 0.0f, -2.0f));

    ASSERT_EQ(f.Mesh.FaceGroups.size(), 2u);  // one group per material, in order of first use
    EXPECT_EQ(f.Mesh.FaceGroups[0].MaterialName, "skin.png");
    EXPECT_EQ(f.Mesh.FaceGroups[1].MaterialName, "null.bmp");
    // Vertices stay in file order, three per triangle. The first and third triangles share a
    // material, so its group holds 0 to 2 and 6 to 8, and the triangle between them goes to the
    // other group.
    EXPECT_EQ(f.Mesh.FaceGroups[0].Indices, (std::vector<std::uint32_t>{0, 1, 2, 6, 7, 8}));
    EXPECT_EQ(f.Mesh.FaceGroups[1].Indices, (std::vector<std::uint32_t>{3, 4, 5}));
    ASSERT_EQ(f.Mesh.Vertices.size(), 9u);
    const scene::SkinnedVertex& v = f.Mesh.Vertices[0];
    EXPECT_EQ(v.Position, glm::vec3(1, 2, 3));
    EXPECT_EQ(v.Normal, glm::vec3(0, 0, 1));
    EXPECT_EQ(v.TexCoord, glm::vec2(0.25f, 0.75f));
    EXPECT_EQ(v.Bones, glm::u16vec4(1, 0, 0, 0));  // id 9 is the second node
    EXPECT_EQ(v.Weights, glm::vec4(1, 0, 0, 0));
    EXPECT_EQ(f.Mesh.Vertices[2].Bones[0], 2);
}

// The plain file is the reference. Its last vertex is compared as well as the count, which shows
// that each variant was read through to the end.
TEST(SmdReaderTest, LineEndingsBlankLinesAndCommentsDoNotMatter) {
    const scene::SmdFile unix = Read(kMesh);
    std::string crlf, cr;
    // Builds the same text with CR LF and with a lone CR at each line's end.
    for (const char c : kMesh) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cr += c == '\n' ? '\r' : c;
    }
    // The comment after the keyword stands where a material name is expected, so it has to be
    // skipped there too and not taken for the name.
    const std::string commented = "// exported by hand\n\n" + Replace(kMesh, "triangles\n", "\t\ntriangles  \n// skin\n");
    for (const std::string& text : {crlf, cr, commented}) {
        const scene::SmdFile f = Read(text);
        ASSERT_EQ(f.Mesh.Vertices.size(), unix.Mesh.Vertices.size());
        EXPECT_EQ(f.Mesh.Vertices[8].Position, unix.Mesh.Vertices[8].Position);
        EXPECT_EQ(f.Mesh.FaceGroups[0].MaterialName, "skin.png");
        EXPECT_EQ(f.Bones[1].Name, "left leg");
    }
}

const std::string kTwoBones = "version 1\nnodes\n0 \"a\" -1\n1 \"b\" 0\nend\n";

TEST(SmdReaderTest, LaterFramesKeepTheBonesTheyLeaveOutAndSkippedNumbersRepeatAFrame) {
    const scene::SmdFile f = Read(kTwoBones +
                                  "skeleton\n"
                                  "time 0\n0 1 0 0 0 0 0\n1 2 0 0 0 0 0\n"
                                  "time 1\n1 3 0 0 0 0 0\n"  // bone 0 left out
                                  "time 3\n0 4 0 0 0 0 0\n"  // time 2 skipped
                                  "end\n",
                                  SmdContent::SkeletonOnly);
    // Three time lines give four frames, because the numbers run from 0 to 3 and the missing 2 is
    // filled in.
    ASSERT_EQ(f.FrameCount(), 4u);
    // Frame 1 sets only bone 1, so bone 0 stays at 1. Frame 2 repeats 1 and 3, and frame 3 moves
    // bone 0 to 4 while bone 1 stays at 3.
    const std::vector<float> x{1, 2, 1, 3, 1, 3, 4, 3};  // bone 0, bone 1 of each frame
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_EQ(f.Frames[i].Position.x, x[i]) << "transform " << i;
}

TEST(SmdReaderTest, SkeletonOnlyChecksTrianglesButDropsThem) {
    const scene::SmdFile f = Read(kMesh, SmdContent::SkeletonOnly);
    EXPECT_EQ(f.Bones.size(), 3u);
    EXPECT_TRUE(f.Mesh.Vertices.empty());
    EXPECT_TRUE(f.Mesh.FaceGroups.empty());
    // No node has id 7, so the vertex line is broken. It must be refused even though its triangle
    // would not be kept.
    EXPECT_THROW((void)Read(Replace(kMesh, "9 1 2 3", "7 1 2 3"), SmdContent::SkeletonOnly), scene::LoadError);
}

// Source-style links: weights normalised, the rest of 1 goes to the vertex's own bone, the same
// bone twice adds up, and of more than four only the strongest four stay.
TEST(SmdReaderTest, SourceStyleLinksBecomeUpToFourNormalisedWeights) {
    struct Case {
        std::string links;  // after "bone x y z nx ny nz u v", with bone = 0
        glm::u16vec4 bones;
        glm::vec4 weights;
    };
    // Slots are ordered strongest first. Weights 1 and 3 sum to 4 and become 0.25 and 0.75; a lone
    // 0.4 leaves 0.6 to the vertex's own bone 0. Of the five links the 0.1 is dropped, and the
    // others are divided by their sum of 0.9. Links that are all zero leave the whole weight on
    // the own bone.
    const std::vector<Case> cases{
        {"0", {0, 0, 0, 0}, {1, 0, 0, 0}},
        {"1 3 1", {3, 0, 0, 0}, {1, 0, 0, 0}},
        {"2 1 0.25 2 0.75", {2, 1, 0, 0}, {0.75f, 0.25f, 0, 0}},
        {"2 1 1 2 3", {2, 1, 0, 0}, {0.75f, 0.25f, 0, 0}},
        {"1 2 0.4", {0, 2, 0, 0}, {0.6f, 0.4f, 0, 0}},
        {"2 1 0.333333 2 0.666666", {2, 1, 0, 0}, {0.666667f, 0.333333f, 0, 0}},
        {"3 1 0.2 1 0.2 2 0.6", {2, 1, 0, 0}, {0.6f, 0.4f, 0, 0}},
        {"5 1 0.1 2 0.3 3 0.2 4 0.25 5 0.15", {2, 4, 3, 5}, glm::vec4(0.3f, 0.25f, 0.2f, 0.15f) / 0.9f},
        {"2 1 0 2 0", {0, 0, 0, 0}, {1, 0, 0, 0}},
    };
    // Six bones in a chain, each the child of the one before and the first with parent -1, so that
    // every link id up to 5 names a real bone.
    std::string nodes = "version 1\nnodes\n";
    for (int i = 0; i < 6; ++i) nodes += std::to_string(i) + " \"b" + std::to_string(i) + "\" " + std::to_string(i - 1) + "\n";
    nodes += "end\nskeleton\ntime 0\n";
    for (int i = 0; i < 6; ++i) nodes += std::to_string(i) + " 0 0 0 0 0 0\n";
    nodes += "end\n";
    for (const Case& c : cases) {
        const std::string vertex = "0 1 2 3 0 0 1 0 0 " + c.links + "\n";
        // A triangle needs three corners, so the same vertex line is used three times and only the
        // first is examined.
        const scene::SmdFile f = Read(nodes + "triangles\nm\n" + vertex + vertex + vertex + "end\n");
        const scene::SkinnedVertex& v = f.Mesh.Vertices.at(0);
        // Bones are compared exactly, which also fixes the order of the slots and requires bone 0
        // in the unused ones.
        EXPECT_EQ(v.Bones, c.bones) << c.links;
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(v.Weights[k], c.weights[k], 1e-6) << c.links << " slot " << k;
    }
}

// One broken text with the complaint it must cause. The words need only occur somewhere in the
// message, but the line has to match exactly and counts from 1.
struct BadCase {
    const char* what;
    std::string text;
    std::string words;  // expected in the message
    int line;
};

std::string NodesOf(int count) {
    std::string s = "version 1\nnodes\n";
    for (int i = 0; i < count; ++i) s += std::to_string(i) + " \"b\" -1\n";
    return s + "end\n";
}

const std::string kPose = "skeleton\ntime 0\n0 0 0 0 0 0 0\n1 0 0 0 0 0 0\nend\n";
// Its corners name bones 0 and 1, so it is valid after kTwoBones and leaves the skeleton as the
// only thing lacking.
const std::string kTri = "triangles\nm\n0 0 0 0 0 0 1 0 0\n1 0 0 0 0 0 1 0 0\n0 0 0 0 0 0 1 0 0\nend\n";

// Each text breaks one rule, and the line tells where the reader has to notice it. What is lacking
// at the end of the text is reported on the last line, a bone without a pose on its frame's time
// line, and a cycle on the node line of the first bone caught in it.
std::vector<BadCase> BadCases() {
    // Skipped frame numbers are filled with copies, so a single short line asking for frame
    // 2000000000 would demand an enormous list. It has to be refused at that line.
    return {
        {"empty", "", "empty", 1},
        {"blank only", "\n\n  \n", "empty", 1},
        {"no version", "nodes\n0 \"a\" -1\nend\n", "does not start with \"version 1\"", 1},
        {"wrong version", "version 2\n", "version 2 is not read", 1},
        {"version not a number", "version one\n", "\"one\" is not a whole number", 1},
        {"unknown block", kTwoBones + "bones\n", "unknown block \"bones\"", 6},
        {"flex block", kTwoBones + kPose + "vertexanimation\n", "unknown block \"vertexanimation\"", 11},
        {"block keyword with text", kTwoBones + "skeleton 1\n", "unexpected text after \"skeleton\"", 6},
        {"nodes not ended", "version 1\nnodes\n0 \"a\" -1\n", "ends inside the \"nodes\" block begun on line 2", 3},
        {"skeleton not ended", kTwoBones + "skeleton\ntime 0\n0 0 0 0 0 0 0\n", "ends inside the \"skeleton\" block", 8},
        {"triangle cut short", kTwoBones + kPose + "triangles\nm\n0 0 0 0 0 0 1 0 0\n", "ends inside the \"triangles\"", 13},
        {"triangle closed early", kTwoBones + kPose + "triangles\nm\n0 0 0 0 0 0 1 0 0\nend\n", "fewer than 3 corners", 14},
        {"text after end", kTwoBones + "skeleton\ntime 0\n0 0 0 0 0 0 0\n1 0 0 0 0 0 0\nend x\n", "unexpected text after \"end\"", 10},
        {"no nodes block", "version 1\n", "no \"nodes\" block", 1},
        {"no skeleton block", kTwoBones + kTri, "no \"skeleton\" block", 11},
        {"skeleton first", "version 1\nskeleton\n", "comes before the \"nodes\" block", 2},
        {"triangles first", "version 1\ntriangles\n", "comes before the \"nodes\" block", 2},
        {"second nodes", kTwoBones + "nodes\n", "a second \"nodes\" block", 6},
        {"empty nodes", "version 1\nnodes\nend\n", "lists no bones", 3},
        {"empty skeleton", kTwoBones + "skeleton\nend\n", "has no frames", 7},
        {"node line short", "version 1\nnodes\n0 \"a\"\nend\n", "a node line is", 3},
        {"node id not a number", "version 1\nnodes\nx \"a\" -1\nend\n", "node id \"x\" is not a whole number", 3},
        {"node id twice", "version 1\nnodes\n0 \"a\" -1\n0 \"b\" 0\nend\n", "node id 0 is given twice", 4},
        {"negative node id", "version 1\nnodes\n-3 \"a\" -1\nend\n", "node id -3 is negative", 3},
        {"quote not closed", "version 1\nnodes\n0 \"a -1\nend\n", "quoted name is not closed", 3},
        {"parent out of range", "version 1\nnodes\n0 \"a\" -1\n1 \"b\" 7\nend\n", "parent 7 is not a bone", 4},
        {"parent below -1", "version 1\nnodes\n0 \"a\" -2\nend\n", "parent id -2", 3},
        {"own parent", "version 1\nnodes\n0 \"a\" -1\n1 \"b\" 1\nend\n", "\"b\" is its own ancestor", 4},
        {"cycle", "version 1\nnodes\n0 \"r\" -1\n1 \"a\" 3\n2 \"b\" 1\n3 \"c\" 2\nend\n", "\"a\" is its own ancestor", 4},
        {"pose before time", kTwoBones + "skeleton\n0 0 0 0 0 0 0\nend\n", "before the first \"time\"", 7},
        {"time without number", kTwoBones + "skeleton\ntime\n", "a frame line is", 7},
        {"negative time", kTwoBones + "skeleton\ntime -1\n", "frame number -1 is negative", 7},
        {"frames out of order", kTwoBones + "skeleton\ntime 1\n0 0 0 0 0 0 0\n1 0 0 0 0 0 0\ntime 0\nend\n", "frame number 0 after 1", 10},
        {"frame twice", kTwoBones + "skeleton\ntime 0\n0 0 0 0 0 0 0\n1 0 0 0 0 0 0\ntime 0\nend\n", "must increase", 10},
        {"first frame misses a bone", kTwoBones + "skeleton\ntime 0\n0 0 0 0 0 0 0\ntime 1\nend\n", "no pose for bone 1 \"b\"", 7},
        {"only frame misses a bone", kTwoBones + "skeleton\ntime 4\n1 0 0 0 0 0 0\nend\n", "no pose for bone 0 \"a\"", 7},
        {"pose twice in a frame", kTwoBones + "skeleton\ntime 0\n0 0 0 0 0 0 0\n0 0 0 0 0 0 0\n", "given twice in one frame", 9},
        {"pose line short", kTwoBones + "skeleton\ntime 0\n0 0 0 0 0 0\n", "a bone pose line is", 8},
        {"pose bone out of range", kTwoBones + "skeleton\ntime 0\n2 0 0 0 0 0 0\n", "pose names bone 2, but the file has 2 bones", 8},
        {"bad number", kTwoBones + "skeleton\ntime 0\n0 0 0 1.5x 0 0 0\n", "position \"1.5x\" is not a finite number", 8},
        {"not finite", kTwoBones + "skeleton\ntime 0\n0 0 0 0 nan 0 0\n", "rotation \"nan\" is not a finite number", 8},
        {"too large", kTwoBones + "skeleton\ntime 0\n0 1e39 0 0 0 0 0\n", "\"1e39\" is not a finite number", 8},
        {"vertex bone out of range", kTwoBones + kPose + "triangles\nm\n9 0 0 0 0 0 1 0 0\n",
         "vertex names bone 9, but the file has 2 bones", 13},
        {"vertex bone not an id", "version 1\nnodes\n3 \"a\" -1\nend\nskeleton\ntime 0\n3 0 0 0 0 0 0\nend\ntriangles\nm\n0 0 0 0 0 0 1 0 0\n",
         "vertex names bone 0, which is not one of the file's 1 bones", 11},
        {"vertex line short", kTwoBones + kPose + "triangles\nm\n0 0 0 0 0 0 1 0\n", "a vertex line is", 13},
        {"bad texture coordinate", kTwoBones + kPose + "triangles\nm\n0 0 0 0 0 0 1 0 -\n", "texture coordinate \"-\"", 13},
        {"links too few", kTwoBones + kPose + "triangles\nm\n0 0 0 0 0 0 1 0 0 2 1 0.5\n", "link count 2 but 2 values", 13},
        {"links negative", kTwoBones + kPose + "triangles\nm\n0 0 0 0 0 0 1 0 0 -1\n", "link count -1", 13},
        {"link bone out of range", kTwoBones + kPose + "triangles\nm\n0 0 0 0 0 0 1 0 0 1 5 1\n", "vertex link names bone 5", 13},
        {"negative weight", kTwoBones + kPose + "triangles\nm\n0 0 0 0 0 0 1 0 0 1 1 -0.5\n", "weight -0.5 is negative", 13},
        {"too many bones", NodesOf(257), "more than 256 bones", 259},
        {"too many frames", kTwoBones + "skeleton\ntime 0\n0 0 0 0 0 0 0\n1 0 0 0 0 0 0\ntime 2000000000\n", "too many frames", 10},
        {"line of garbage", kTwoBones + "skeleton\ntime 0\n" + std::string(2000, '1') + std::string(600, ' ') + "\n",
         "a bone pose line is", 8},
        {"too many values", kTwoBones + "skeleton\ntime 0\n" + [] {
             std::string s;
             // Each value is a valid number, so only their count can be what is wrong with the
             // line.
             for (int i = 0; i < 600; ++i) s += "0 ";
             return s;
         }() + "\n", "too many values on one line", 8},
    };
}

// Takes the number from the "line N: " that opens a reason. Without such an opening it gives -1,
// which no case expects, so the comparison fails and names the case.
int LineOf(const std::string& reason) {
    std::smatch m;
    return std::regex_search(reason, m, std::regex("^line ([0-9]+): ")) ? std::stoi(m[1]) : -1;
}

TEST(SmdReaderTest, BrokenFilesNameTheLineAndWhatIsWrong) {
    for (const BadCase& c : BadCases()) {
        // The second argument is the text for a case that loads without an error. The returned
        // error is then checked in parts: the file, the words and the line.
        const auto error = testdata::ExpectLoadError([&] { (void)Read(c.text); }, std::string(c.what) + ": loaded");
        EXPECT_EQ(error.File, "d_body.smd") << c.what;
        EXPECT_NE(error.Reason.find(c.words), std::string::npos) << c.what << ": " << error.What;
        EXPECT_EQ(LineOf(error.Reason), c.line) << c.what << ": " << error.What;
    }
}

// Passes the limit by as little as whole triangles allow, then reads the same text as an
// animation.
TEST(SmdReaderTest, TheVertexCapHolds) {
    std::string text = kTwoBones + kPose + "triangles\n";
    const std::string triangle = "m\n0 0 0 0 0 0 1 0 0\n0 0 0 0 0 0 1 0 0\n0 0 0 0 0 0 1 0 0\n";
    // The text grows to about 19.6 million bytes, 56 for each triangle. Reserving them at once
    // avoids repeated copying, and the + 1 matches the loop below, which runs up to and including
    // the quotient.
    text.reserve(text.size() + triangle.size() * (scene::kMaxSmdVertices / 3 + 1));
    // 1048576 / 3 is 349525 whole triangles with 1048575 vertices, still within the limit. The <=
    // adds one more triangle and reaches 1048578.
    for (std::size_t i = 0; i <= scene::kMaxSmdVertices / 3; ++i) text += triangle;
    const auto error = testdata::ExpectLoadError([&] { (void)Read(text + "end\n"); }, "loaded");
    EXPECT_NE(error.Reason.find("more than 1048576 vertices"), std::string::npos) << error.What;
    // The same triangles in an animation file are not kept, so they are not counted either.
    EXPECT_NO_THROW((void)Read(text + "end\n", SmdContent::SkeletonOnly));
}

TEST(SmdReaderTest, MissingAndOversizedFilesAreRefused) {
    const testdata::TempDir dir;
    EXPECT_THROW((void)scene::ReadSmdFile((dir / "none.smd").string(), SmdContent::MeshAndSkeleton), scene::LoadError);
    const std::filesystem::path big = dir / "big.smd";
    testdata::WriteBytes(big, {});
    // Stretches the empty file to one byte over the limit without writing any content. The size
    // alone has to cause the refusal.
    std::filesystem::resize_file(big, scene::kMaxSmdFileBytes + 1);
    const auto error =
        testdata::ExpectLoadError([&] { (void)scene::ReadSmdFile(big.string(), SmdContent::MeshAndSkeleton); }, "loaded");
    // Here the error carries the path that was passed in, not a bare file name.
    EXPECT_EQ(error.File, big.string());
    EXPECT_NE(error.Reason.find("too large"), std::string::npos) << error.What;
}

// Out of memory while a file is read, the message says so and names the file, instead of
// "std::bad_alloc". The address-space limit that provokes it does not go with a sanitizer's
// shadow memory, so those builds skip it.
TEST(SmdReaderTest, OutOfMemorySaysWhichFile) {
    GRALLOW_SKIP_WITH_ADDRESS_SANITIZER();
    const testdata::TempDir dir;
    const std::filesystem::path file = dir / "d_body.smd";
    testdata::WriteBytes(file, {});
    // The size, 48 MiB, has to stay below kMaxSmdFileBytes, or the file would be refused as too
    // large before memory runs out. It also has to exceed what the child may still allocate.
    std::filesystem::resize_file(file, 48u << 20);
    // The limit applies to a whole process, so the read happens in a child and the tests that
    // follow keep their memory.
    const testdata::ChildOutcome run = testdata::RunInChild(
        [&file] {
            // Set inside the child and just before the read, so that little else is affected by
            // it.
            testdata::LimitAddressSpaceGrowth(16 << 10);
            try {
                (void)scene::ReadSmdFile(file.string(), SmdContent::MeshAndSkeleton);
            } catch (const scene::LoadError& e) {
                // The whole message is compared, not a part of it, and the outcome leaves the
                // child as its exit code. Only LoadError is caught, so a bare std::bad_alloc does
                // not count as the right answer.
                return std::string(e.what()) == "out of memory while reading " + file.string() ? 0 : 2;
            }
            return 1;
        },
        30);
    EXPECT_TRUE(run.Finished);
    EXPECT_EQ(run.ExitCode, 0) << "the right message (0), loaded (1), another message (2)";
}

// Every prefix of a good file either loads or is refused with a LoadError. Only cuts just after an
// "end" load: after the skeleton's without triangles (they are optional), after the last whole.
TEST(SmdReaderTest, EveryCutOfAFileLoadsOrIsRefused) {
    // The search includes the next keyword to hit the skeleton's end and not the one that closes
    // the nodes. Adding 3, the length of "end", gives the length of the shortest prefix that holds
    // the whole block.
    const std::size_t skeletonEnd = kMesh.find("end\ntriangles") + 3;
    const std::size_t lastEnd = kMesh.rfind("end") + 3;
    // As an animation the file reads from the end of its skeleton on; as a mesh it needs its
    // triangles.
    std::vector<std::size_t> animations;
    // n is the length of the prefix and runs up to the full size, so the empty text and the whole
    // file are both tried. Only LoadError is caught; any other exception fails the test.
    for (std::size_t n = 0; n <= kMesh.size(); ++n) {
        try {
            (void)Read(kMesh.substr(0, n), SmdContent::SkeletonOnly);
            animations.push_back(n);
        } catch (const scene::LoadError&) {
        }
    }
    // Each end loads with and without its line break. One character further, the "t" of the next
    // keyword already starts an unknown block, and from there on every cut is refused until the
    // triangles are closed.
    EXPECT_EQ(animations, (std::vector<std::size_t>{skeletonEnd, skeletonEnd + 1, lastEnd, lastEnd + 1}));
    std::vector<std::size_t> loaded;
    for (std::size_t n = 0; n <= kMesh.size(); ++n) {
        try {
            const scene::SmdFile f = Read(kMesh.substr(0, n));
            loaded.push_back(n);
            // A cut file must not pass as a smaller mesh: whatever loads has all three triangles.
            EXPECT_EQ(f.Mesh.Vertices.size(), 9u) << n;
        } catch (const scene::LoadError&) {
        }
    }
    // The two cuts after the skeleton are gone from this list, because a mesh without triangles is
    // refused.
    EXPECT_EQ(loaded, (std::vector<std::size_t>{lastEnd, lastEnd + 1}));
}

// Nothing is expected of the result, since a damaged file may still be a good one. The test passes
// when each read either returns or throws a LoadError.
TEST(SmdReaderTest, GarbageNeverCrashes) {
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        // The length varies with the seed and stays below 900 bytes.
        const std::vector<std::uint8_t> noise = testdata::RandomBytes(seed * 7 % 900, seed);
        const std::string bytes(noise.begin(), noise.end());
        // The same noise is fed in at three depths: as the whole file, where a block keyword is
        // expected, and inside a triangles block after a valid skeleton. Otherwise most noise
        // would get no further than the version check.
        for (const std::string& text : {bytes, "version 1\n" + bytes, kTwoBones + kPose + "triangles\n" + bytes}) {
            try {
                (void)Read(text);
            } catch (const scene::LoadError&) {
            }
        }
        // A good file with four bytes changed.
        const std::vector<std::uint8_t> change = testdata::RandomBytes(12, seed + 1000);
        std::string damaged = kMesh;
        // Three random bytes make one change: two give the place and the third the new value.
        // Bytes 1, 4 and 65 write an "A" at 1 * 256 + 4 = 260. The remainder keeps the place
        // inside the text, and two changes may fall on the same one.
        for (std::size_t k = 0; k < 12; k += 3) {
            damaged[(change[k] * 256u + change[k + 1]) % damaged.size()] = static_cast<char>(change[k + 2]);
        }
        try {
            (void)Read(damaged);
        } catch (const scene::LoadError&) {
        }
    }
}

}  // namespace
