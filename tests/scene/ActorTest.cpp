// Actors from SMD files: animations named after files with the appended frame ranges, switching,
// advancing with the clock, skinning against the reference pose, and materials from the current
// directory, with every failure leaving actor and library as they were.
#include "platform/scene/Actor.h"
#include "platform/scene/ImageFile.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/MaterialLibrary.h"
#include "platform/scene/SceneProgress.h"
#include "tests/ExpectLoadError.h"
#include "tests/TestData.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Mode = scene::AnimationMode;

constexpr float kHalfPi = 1.5707963267948966f;

// root at the origin; spine 10 up, turned a quarter about Z; jaw on the spine, tilted about X.
const std::string kNodes = R"(version 1
nodes
0 "root" -1
1 "spine" 0
2 "jaw" 1
end
)";
const std::string kReferencePose = R"(0 0 0 0 0 0 0
1 0 0 10 0 0 1.5707963267948966
2 0 5 0 0.3 0 0
)";

// Two triangles on root and spine, one on the jaw, one shared by spine and jaw (Source-style links).
const std::string kBody = kNodes + "skeleton\ntime 0\n" + kReferencePose + R"(end
triangles
skin.png
0 1 0 0 0 0 1 0 0
0 2 0 0 0 0 1 1 0
0 1 1 0 0 0 1 1 1
skin.png
1 0.5 0 12 1 0 0 0 0
1 -0.5 0 12 1 0 0 1 0
1 0 1 14 1 0 0 1 1
null.bmp
2 -5 2 10 0 1 0 0 0
2 -6 3 10.5 0 1 0 1 0
2 -4 3 9.5 0 1 0 1 1
old.png
1 -3 1 10 0 0 1 0 0 2 1 0.25 2 0.75
1 -3 2 10 0 0 1 1 0 0
1 -3 1 11 0 0 1 1 1 1 2 1
end
)";

// Frame 1: the jaw opens by half a radian (the others are left out and keep their pose); frame 2:
// the whole body also moves 10 along X.
const std::string kWalk = kNodes + "skeleton\ntime 0\n" + kReferencePose + R"(time 1
2 0 5 0 0.8 0 0
time 2
0 10 0 0 0 0 0
end
triangles
ignored.png
0 0 0 0 0 0 1 0 0
0 0 0 0 0 0 1 0 0
0 0 0 0 0 0 1 0 0
end
)";
const std::string kRun = kNodes + "skeleton\ntime 0\n" + kReferencePose + "time 1\n0 0 0 1 0 0 0\nend\n";
const std::string kAction = kNodes + "skeleton\ntime 0\n" + kReferencePose + "time 1\ntime 2\ntime 3\nend\n";
const std::string kHead = kNodes + "skeleton\ntime 0\n" + kReferencePose +
                          "end\ntriangles\nskin.png\n2 0 0 0 0 0 1 0 0\n2 1 0 0 0 0 1 0 0\n2 0 1 0 0 0 1 0 0\nend\n";

void Write(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

glm::vec3 Skinned(const scene::SkinnedVertex& v, const std::vector<glm::mat4>& m) {
    glm::vec4 p(0.0f);
    for (int k = 0; k < 4; ++k) p += v.Weights[k] * (m.at(v.Bones[k]) * glm::vec4(v.Position, 1.0f));
    return glm::vec3(p);
}

// Where a jaw vertex goes when the jaw opens by `radians`: about the spine's Y turned by the quarter
// turn, i.e. model Y, through the jaw's pivot, which the spine's turn puts at (-5, 0, 10).
glm::vec3 JawOpened(const glm::vec3& p, float radians) {
    const glm::vec3 pivot(-5.0f, 0.0f, 10.0f);
    return pivot + glm::vec3(glm::rotate(glm::mat4(1.0f), radians, glm::vec3(0, 1, 0)) * glm::vec4(p - pivot, 1.0f));
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class ActorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write("d_body.smd", kBody);
        Write("walk.smd", kWalk);
        Write("run.smd", kRun);
        Write("action.smd", kAction);
        Write("d_head.smd", kHead);
        scene::SaveImagePng(scene::Image{2, 1, {1, 2, 3, 4, 5, 6, 7, 8}}, "skin.png");
    }

    // The dinosaur's body: mesh, then the three animations.
    void LoadBody(scene::Actor& actor) {
        actor.LoadFromFile("d_body.smd");
        for (const char* file : {"walk.smd", "run.smd", "action.smd"}) actor.AddDataFromFile(file);
    }

    testdata::TempDir dir_;
    testdata::CurrentDir here_{dir_.Path()};
};

TEST_F(ActorTest, AnimationsAreNamedAfterFilesWithTheAppendedRanges) {
    scene::Actor body;
    LoadBody(body);
    struct Expected {
        const char* name;
        int start, end;
    };
    const std::vector<Expected> expected{{"d_body", 0, 0}, {"walk", 1, 3}, {"run", 4, 5}, {"action", 6, 9}};
    ASSERT_EQ(body.Animations.Count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const scene::ActorAnimation& a = body.Animations[i];
        EXPECT_EQ(a.Name, expected[i].name);
        EXPECT_EQ(a.StartFrame, expected[i].start) << a.Name;
        EXPECT_EQ(a.EndFrame, expected[i].end) << a.Name;
        EXPECT_EQ(a.Reference, scene::AnimationReference::aarSkeleton) << a.Name;
    }
    EXPECT_EQ(body.FrameCount(), 10u);
    EXPECT_EQ(body.Animations.FindName("WALK"), &body.Animations[1]);
    EXPECT_EQ(body.Animations.FindName("Action"), &body.Animations[3]);
    EXPECT_EQ(body.Animations.FindName("jump"), nullptr);
    EXPECT_EQ(body.Animations.FindName("wal"), nullptr);
    EXPECT_EQ(body.Mesh().Vertices.size(), 12u);  // the walk file's triangle is not added

    // A name is the file's own name up to its first dot, whatever the folder.
    std::filesystem::create_directory("Sub.Dir");
    Write("Sub.Dir/Jump.Left.SMD", kRun);
    const scene::ActorAnimation* walk = body.Animations.FindName("walk");
    body.AddDataFromFile("Sub.Dir/Jump.Left.SMD");
    EXPECT_EQ(body.Animations[4].Name, "Jump");
    EXPECT_EQ(body.Animations.FindName("walk"), walk);  // entries keep their addresses

    body.LoadFromFile("d_head.smd");  // loading a mesh starts the list again
    ASSERT_EQ(body.Animations.Count(), 1u);
    EXPECT_EQ(body.Animations[0].Name, "d_head");
    EXPECT_EQ(body.FrameCount(), 1u);
}

TEST_F(ActorTest, SwitchingRestartsAtTheFirstFrameAndNullSwitchesNothing) {
    scene::Actor body;
    LoadBody(body);
    body.AnimationMode = Mode::aamLoop;
    body.Interval = 30;
    const scene::ActorAnimation* action = body.Animations.FindName("action");
    body.SwitchToAnimation(action);
    EXPECT_EQ(body.StartFrame(), 6);
    EXPECT_EQ(body.EndFrame(), 9);
    EXPECT_EQ(body.CurrentFrame(), 6);
    body.DoProgress(0.075);  // 2.5 frames
    EXPECT_EQ(body.CurrentFrame(), 8);
    body.SwitchToAnimation(action);  // switching to the same one restarts; the game guards against it
    EXPECT_EQ(body.CurrentFrame(), 6);
    body.DoProgress(0.075);
    body.SwitchToAnimation(nullptr);
    EXPECT_EQ(body.StartFrame(), 6);
    EXPECT_EQ(body.EndFrame(), 9);
    EXPECT_DOUBLE_EQ(body.FramePosition(), 8.5);

    // The head is switched with the body's animation objects.
    scene::Actor head;
    head.LoadFromFile("d_head.smd");
    for (const char* file : {"walk.smd", "run.smd", "action.smd"}) head.AddDataFromFile(file);
    head.SwitchToAnimation(body.Animations.FindName("run"));
    EXPECT_EQ(head.StartFrame(), 4);
    EXPECT_EQ(head.EndFrame(), 5);
    EXPECT_EQ(head.CurrentFrame(), 4);
}

TEST_F(ActorTest, AdvancingMovesIntervalFramesPerMillisecondAndWrapsInLoops) {
    scene::Actor body;
    LoadBody(body);
    body.Interval = 30;
    body.SwitchToAnimation(body.Animations.FindName("walk"));  // frames 1..3

    body.AnimationMode = Mode::aamLoop;
    body.DoProgress(0.045);
    EXPECT_DOUBLE_EQ(body.FramePosition(), 2.5);
    EXPECT_EQ(body.CurrentFrame(), 2);
    body.DoProgress(0.045);  // 4.0: past the last frame, on into the first
    EXPECT_NEAR(body.FramePosition(), 1.0, 1e-9);
    body.DoProgress(0.3);  // ten frames: three whole rounds and one
    EXPECT_NEAR(body.FramePosition(), 2.0, 1e-9);

    body.AnimationMode = Mode::aamPlayOnce;
    body.DoProgress(0.045);
    body.DoProgress(0.045);
    EXPECT_DOUBLE_EQ(body.FramePosition(), 3.0);

    body.SwitchToAnimation(body.Animations.FindName("walk"));
    body.AnimationMode = Mode::aamNone;
    body.DoProgress(0.045);
    EXPECT_DOUBLE_EQ(body.FramePosition(), 1.0);
    body.AnimationMode = Mode::aamLoop;
    body.DoProgress(-0.045);
    body.Interval = 0;
    body.DoProgress(0.045);
    EXPECT_DOUBLE_EQ(body.FramePosition(), 1.0);
}

TEST(AnimationPlaybackTest, BounceTurnsRoundAtTheEnds) {
    struct Case {
        Mode mode;
        double position, frames;
        double expected;
        Mode after;
    };
    const std::vector<Case> cases{
        {Mode::aamBounceForward, 2.0, 1.5, 3.5, Mode::aamBounceForward},
        {Mode::aamBounceForward, 2.0, 3.0, 3.0, Mode::aamBounceBackward},
        {Mode::aamBounceForward, 3.0, 2.5, 2.5, Mode::aamBounceBackward},
        {Mode::aamBounceBackward, 2.0, 1.0, 1.0, Mode::aamBounceForward},
        {Mode::aamBounceBackward, 2.0, 2.0, 2.0, Mode::aamBounceForward},
        {Mode::aamLoopBackward, 1.5, 1.0, 4.5, Mode::aamLoopBackward},
    };
    for (const Case& c : cases) {
        scene::AnimationPlayback p{1, 4, scene::AnimationReference::aarSkeleton, c.position};
        Mode mode = c.mode;
        scene::Advance(p, mode, c.frames);
        EXPECT_DOUBLE_EQ(p.Position, c.expected) << int(c.mode) << " from " << c.position;
        EXPECT_EQ(mode, c.after) << int(c.mode) << " from " << c.position;
    }
}

TEST(AnimationPlaybackTest, SamplesBlendIntoTheNextFrameOfTheRange) {
    struct Case {
        double position;
        Mode mode;
        int start, end;
        std::size_t frameCount;
        std::size_t frame, next;
        float blend;
    };
    const std::vector<Case> cases{
        {2.25, Mode::aamLoop, 1, 3, 10, 2, 3, 0.25f},
        {3.5, Mode::aamLoop, 1, 3, 10, 3, 1, 0.5f},  // the last frame leads into the first
        {3.5, Mode::aamLoopBackward, 1, 3, 10, 3, 1, 0.5f},
        {3.0, Mode::aamPlayOnce, 1, 3, 10, 3, 3, 0.0f},
        {3.5, Mode::aamNone, 1, 3, 10, 3, 3, 0.5f},  // holds the last frame
        {7.5, Mode::aamLoop, 6, 9, 1, 0, 0, 0.0f},   // a range past the actor's frames reads its last
        {5.0, Mode::aamLoop, 5, 2, 10, 5, 5, 0.0f},  // a range ending before it starts
    };
    for (const Case& c : cases) {
        const scene::AnimationPlayback p{c.start, c.end, scene::AnimationReference::aarSkeleton, c.position};
        const scene::FrameSample s = scene::SampleAt(p, c.mode, c.frameCount);
        EXPECT_EQ(s.Frame, c.frame) << c.position;
        EXPECT_EQ(s.Next, c.next) << c.position;
        EXPECT_FLOAT_EQ(s.Blend, c.blend) << c.position;
    }
}

TEST_F(ActorTest, ProgressSceneAdvancesEveryActorOfTheSubtree) {
    scene::Node root;
    scene::Node& group = root.Add<scene::Node>();
    scene::Actor& hidden = group.Add<scene::Actor>();
    scene::Actor& inner = hidden.Add<scene::Actor>();
    for (scene::Actor* a : {&hidden, &inner}) {
        LoadBody(*a);
        a->AnimationMode = Mode::aamLoop;
        a->Interval = 30;
        a->SwitchToAnimation(a->Animations.FindName("action"));
    }
    hidden.Visible = false;
    scene::ProgressScene(root, 0.045);
    EXPECT_DOUBLE_EQ(hidden.FramePosition(), 7.5);
    EXPECT_DOUBLE_EQ(inner.FramePosition(), 7.5);
}

// SMD angles turn about X, then Y, then Z (R = Rz Ry Rx): each case tells the orders apart.
TEST(SkeletonTest, EulerAnglesApplyXThenYThenZ) {
    struct Case {
        glm::vec3 radians, in, out;
    };
    const std::vector<Case> cases{
        {{kHalfPi, kHalfPi, 0}, {0, 1, 0}, {1, 0, 0}},
        {{kHalfPi, 0, kHalfPi}, {0, 1, 0}, {0, 0, 1}},
        {{0, kHalfPi, kHalfPi}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, kHalfPi}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const scene::BoneTransform b = scene::BoneFromEuler(glm::vec3(7, 8, 9), c.radians);
        const glm::mat4 m = scene::LocalMatrix(b);
        ExpectNear(glm::vec3(m * glm::vec4(c.in, 0.0f)), c.out, 1e-6f, "turned");
        ExpectNear(glm::vec3(m[3]), glm::vec3(7, 8, 9), 0.0f, "moved");
    }
}

TEST_F(ActorTest, TheReferencePoseGivesBackTheFilesVertices) {
    scene::Actor body;
    LoadBody(body);
    std::vector<glm::mat4> m;
    body.ComputeBoneMatrices(m);
    ASSERT_EQ(m.size(), 3u);
    const auto& vertices = body.Mesh().Vertices;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        ExpectNear(Skinned(vertices[i], m), vertices[i].Position, 1e-5f, "vertex " + std::to_string(i));
    }
    // Frame 1, the walk's first, repeats the reference pose.
    body.SwitchToAnimation(body.Animations.FindName("walk"));
    body.ComputeBoneMatrices(m);
    for (const auto& v : vertices) ExpectNear(Skinned(v, m), v.Position, 1e-5f, "walk's first frame");
}

TEST_F(ActorTest, TurningOneBoneMovesOnlyItsVerticesAndFramesBlend) {
    scene::Actor body;
    LoadBody(body);
    body.AnimationMode = Mode::aamLoop;
    body.Interval = 30;
    body.SwitchToAnimation(body.Animations.FindName("walk"));
    const auto& vertices = body.Mesh().Vertices;
    std::vector<glm::mat4> m;

    struct Case {
        double advance;    // seconds from the previous case
        float jaw;         // how far the jaw is open, in radians
        float moved;       // how far the whole body has moved along X
    };
    const std::vector<Case> cases{
        {0.030, 0.5f, 0.0f},   // frame 2: only the jaw
        {0.015, 0.5f, 5.0f},   // 2.5: half way to frame 3
        {0.030, 0.25f, 5.0f},  // 3.5: half way from the last frame back to the first
        {0.015, 0.0f, 0.0f},   // 1: the first again
        {0.015, 0.25f, 0.0f},  // 1.5: the jaw half open, by slerp
    };
    for (const Case& c : cases) {
        body.DoProgress(c.advance);
        body.ComputeBoneMatrices(m);
        const std::string at = "at frame " + std::to_string(body.FramePosition());
        const glm::vec3 shift(c.moved, 0.0f, 0.0f);
        for (std::size_t i = 0; i < 6; ++i) ExpectNear(Skinned(vertices[i], m), vertices[i].Position + shift, 1e-5f, at);
        for (std::size_t i = 6; i < 9; ++i) ExpectNear(Skinned(vertices[i], m), JawOpened(vertices[i].Position, c.jaw) + shift, 1e-5f, at);
        // Source-style links: a quarter on the spine and three quarters on the jaw.
        const glm::vec3 p = vertices[9].Position;
        ExpectNear(Skinned(vertices[9], m), 0.25f * p + 0.75f * JawOpened(p, c.jaw) + shift, 1e-5f, at + ", blended vertex");
        ExpectNear(Skinned(vertices[11], m), JawOpened(vertices[11].Position, c.jaw) + shift, 1e-5f, at + ", linked vertex");
    }
}

// Drawing between two updates: the pose is blended within one pass of one animation, and shown
// as it is across a switch or a loop's wrap, where a blend would pass through other clips' frames.
TEST_F(ActorTest, ThePoseBetweenUpdatesStaysInOnePassOfOneClip) {
    struct Case {
        std::string name;
        const char* clipBefore;
        double advanceBefore;  // seconds into clipBefore when the frame is kept
        const char* clipAfter;   // switched to after keeping, or null
        double advanceAfter;
        double t;
        double drawn;  // frame position
    };
    // Interval 30: walk covers frames 1..3, run 4..6.
    const std::vector<Case> cases = {
        {"within a pass", "walk", 0.015, nullptr, 0.030, 0.5, 2.0},
        {"the kept pose at 0", "walk", 0.015, nullptr, 0.030, 0.0, 1.5},
        {"across the wrap", "walk", 0.060, nullptr, 0.030, 0.5, 1.0},
        {"across a switch", "walk", 0.015, "run", 0.015, 0.5, 4.5},
        {"at the end", "walk", 0.015, nullptr, 0.030, 1.0, 2.5},
    };
    for (const Case& c : cases) {
        scene::Actor body;
        LoadBody(body);
        body.AnimationMode = Mode::aamLoop;
        body.Interval = 30;
        body.SwitchToAnimation(body.Animations.FindName(c.clipBefore));
        EXPECT_EQ(body.FramePositionBetween(0.5), body.FramePosition()) << c.name << ": nothing kept yet";
        body.DoProgress(c.advanceBefore);
        body.KeepFrame();
        if (c.clipAfter != nullptr) body.SwitchToAnimation(body.Animations.FindName(c.clipAfter));
        body.DoProgress(c.advanceAfter);
        const double present = body.FramePosition();
        EXPECT_NEAR(body.FramePositionBetween(c.t), c.drawn, 1e-9) << c.name;
        EXPECT_EQ(body.FramePosition(), present) << c.name << ": drawing moves nothing";

        std::vector<glm::mat4> between;
        std::vector<glm::mat4> there;
        body.ComputeBoneMatrices(between, body.FramePositionBetween(c.t));
        body.SetFramePosition(body.FramePositionBetween(c.t));
        body.ComputeBoneMatrices(there);
        EXPECT_EQ(between, there) << c.name << ": the pose drawn is the pose at that position";
    }
}

// With BlendSeconds a switch runs from the pose it left into the new clip; without, it jumps.
TEST_F(ActorTest, ASwitchBlendsFromThePoseItLeft) {
    for (const double blend : {0.0, 0.15}) {
        scene::Actor body;
        LoadBody(body);
        body.AnimationMode = Mode::aamLoop;
        body.Interval = 30;
        body.SwitchToAnimation(body.Animations.FindName("walk"));
        body.DoProgress(0.030);  // frame 2: the jaw open 0.5
        body.Interval = 0;       // the new clip holds its first frame, jaw shut
        body.BlendSeconds = blend;
        body.SwitchToAnimation(body.Animations.FindName("walk"));
        const auto& vertices = body.Mesh().Vertices;
        std::vector<glm::mat4> m;
        const float open = blend > 0 ? 0.5f : 0.0f;
        for (const auto& [advance, jaw] : {std::pair{0.0, open}, std::pair{0.075, open / 2}, std::pair{0.075, 0.0f},
                                          std::pair{0.1, 0.0f}}) {
            body.DoProgress(advance);
            body.ComputeBoneMatrices(m);
            const std::string at = "blend " + std::to_string(blend) + ", jaw " + std::to_string(jaw);
            for (std::size_t i = 6; i < 9; ++i) {
                ExpectNear(Skinned(vertices[i], m), JawOpened(vertices[i].Position, jaw), 1e-5f, at);
            }
            for (std::size_t i = 0; i < 6; ++i) ExpectNear(Skinned(vertices[i], m), vertices[i].Position, 1e-5f, at);
        }
    }
}

TEST_F(ActorTest, BoneMatricesReuseTheCallersStorage) {
    scene::Actor body;
    std::vector<glm::mat4> m(5, glm::mat4(2.0f));
    body.ComputeBoneMatrices(m);
    EXPECT_TRUE(m.empty());  // nothing loaded
    LoadBody(body);
    m.reserve(8);
    const glm::mat4* storage = m.data();
    body.ComputeBoneMatrices(m);
    body.DoProgress(0.2);
    body.ComputeBoneMatrices(m);
    EXPECT_EQ(m.data(), storage);

    scene::ActorAnimation still{"still", 2, 2, scene::AnimationReference::aarNone};
    body.SwitchToAnimation(&still);
    body.ComputeBoneMatrices(m);
    for (const glm::mat4& b : m) EXPECT_EQ(b, glm::mat4(1.0f));
}

// A head with fewer frames than the body's ranges plays its last frame instead of reading past.
TEST_F(ActorTest, ARangeBeyondTheFramesIsSafe) {
    scene::Actor body, head;
    LoadBody(body);
    head.LoadFromFile("d_head.smd");
    head.AnimationMode = Mode::aamLoop;
    head.SwitchToAnimation(body.Animations.FindName("action"));
    head.DoProgress(0.15);
    std::vector<glm::mat4> m;
    head.ComputeBoneMatrices(m);
    for (const auto& v : head.Mesh().Vertices) ExpectNear(Skinned(v, m), v.Position, 1e-5f, "head");
}

TEST_F(ActorTest, AnimationBonesAreMatchedByNameIgnoringCase) {
    scene::Actor body;
    body.LoadFromFile("d_body.smd");
    // The same bones listed in another order, one name in capitals, and one without a name (it is
    // taken by its place).
    Write("shuffled.smd", "version 1\nnodes\n0 \"JAW\" 2\n1 \"\" 2\n2 \"root\" -1\nend\n"
                          "skeleton\ntime 0\n0 0 5 0 0.9 0 0\n1 1 2 3 0 0 0\n2 4 0 0 0 0 0\nend\n");
    body.AddDataFromFile("shuffled.smd");
    const auto frame = body.Skeleton().Frame(1);
    EXPECT_EQ(frame[0].Position, glm::vec3(4, 0, 0));  // root
    EXPECT_EQ(frame[1].Position, glm::vec3(1, 2, 3));  // the nameless bone, second in both
    EXPECT_EQ(frame[2].Position, glm::vec3(0, 5, 0));  // jaw
    EXPECT_NEAR(glm::angle(frame[2].Rotation), 0.9f, 1e-6f);
    EXPECT_EQ(body.Skeleton().Bones()[2].Parent, 1);  // the loaded hierarchy stays
}

TEST_F(ActorTest, MaterialsComeFromTheCurrentDirectoryOnce) {
    scene::MaterialLibrary library;
    scene::LibMaterial& old = library.Add("old.png");
    old.BlendingMode = scene::BlendMode::Additive;
    scene::Actor body;
    body.MaterialLibrary = &library;
    body.LoadFromFile("d_body.smd");

    ASSERT_EQ(library.Count(), 3u);
    EXPECT_EQ(&library[0], &old);  // held already: reused as it is
    EXPECT_EQ(old.BlendingMode, scene::BlendMode::Additive);
    const scene::LibMaterial& skin = library[1];
    EXPECT_EQ(skin.Name, "skin.png");
    ASSERT_NE(skin.Texture.Image, nullptr);
    EXPECT_EQ(skin.Texture.Image->Width, 2);
    EXPECT_EQ(skin.Texture.ImageFile, "skin.png");
    EXPECT_FALSE(skin.Texture.Disabled);
    EXPECT_EQ(skin.BlendingMode, scene::BlendMode::Opaque);
    const scene::LibMaterial& none = library[2];
    EXPECT_EQ(none.Name, "null.bmp");
    EXPECT_EQ(none.Texture.Image, nullptr);
    EXPECT_TRUE(none.Texture.Disabled);

    // The head, set after loading, adds nothing; its faces use the names already there.
    scene::Actor head;
    head.LoadFromFile("d_head.smd");
    head.MaterialLibrary = &library;
    EXPECT_EQ(library.Count(), 3u);
    EXPECT_EQ(head.Mesh().FaceGroups.at(0).MaterialName, "skin.png");
}

TEST_F(ActorTest, FailuresLeaveActorAndLibraryAsTheyWere) {
    scene::MaterialLibrary library;
    scene::Actor body;
    LoadBody(body);
    body.MaterialLibrary = &library;
    body.SwitchToAnimation(body.Animations.FindName("run"));

    Write("d_gone.smd", kNodes + "skeleton\ntime 0\n" + kReferencePose +
                            "end\ntriangles\nskin.png\n0 0 0 0 0 0 1 0 0\n0 0 0 0 0 0 1 0 0\n0 0 0 0 0 0 1 0 0\n"
                            "gone.png\n0 0 0 0 0 0 1 0 0\n0 0 0 0 0 0 1 0 0\n0 0 0 0 0 0 1 0 0\nend\n");
    Write("two_bones.smd", "version 1\nnodes\n0 \"root\" -1\n1 \"spine\" 0\nend\nskeleton\ntime 0\n"
                           "0 0 0 0 0 0 0\n1 0 0 0 0 0 0\nend\n");
    Write("tail.smd", "version 1\nnodes\n0 \"root\" -1\n1 \"spine\" 0\n2 \"tail\" 0\nend\nskeleton\ntime 0\n"
                      "0 0 0 0 0 0 0\n1 0 0 0 0 0 0\n2 0 0 0 0 0 0\nend\n");
    Write("twice.smd", "version 1\nnodes\n0 \"root\" -1\n1 \"spine\" 0\n2 \"Root\" 0\nend\nskeleton\ntime 0\n"
                       "0 0 0 0 0 0 0\n1 0 0 0 0 0 0\n2 0 0 0 0 0 0\nend\n");
    Write("broken.smd", "version 1\nnodes\n");
    Write("walk.3ds", kWalk);

    struct Case {
        bool load;  // LoadFromFile, else AddDataFromFile
        std::string file;
        std::string errorFile;
        std::string words;
    };
    const std::vector<Case> cases{
        {true, "d_gone.smd", "gone.png", "(texture of material \"gone.png\" in d_gone.smd)"},
        {true, "missing.smd", "missing.smd", "file not found"},
        {true, "walk.3ds", "walk.3ds", "unknown actor format"},
        {true, "broken.smd", "broken.smd", "line 2: the file ends inside the \"nodes\" block"},
        // An animation given as the body would load as an invisible dinosaur.
        {true, "two_bones.smd", "two_bones.smd", "two_bones.smd: the mesh has no triangles (is it an animation file?)"},
        {false, "missing.smd", "missing.smd", "file not found"},
        {false, "walk.3ds", "walk.3ds", "unknown actor format"},
        {false, "broken.smd", "broken.smd", "line 2"},
        {false, "two_bones.smd", "two_bones.smd", "the file has 2 bones, but the loaded skeleton has 3"},
        {false, "tail.smd", "tail.smd", "line 5: bone \"tail\" is not a bone of the loaded skeleton"},
        {false, "twice.smd", "twice.smd", "line 5: bone \"Root\" drives loaded bone 0, which another bone drives"},
    };
    for (const Case& c : cases) {
        const auto error = testdata::ExpectLoadError(
            [&] { c.load ? body.LoadFromFile(c.file) : body.AddDataFromFile(c.file); }, c.file + ": loaded");
        EXPECT_EQ(error.File, c.errorFile);
        EXPECT_NE(error.What.find(c.words), std::string::npos) << error.What;
        EXPECT_EQ(library.Count(), 0u) << c.file;
        ASSERT_EQ(body.Animations.Count(), 4u) << c.file;
        EXPECT_EQ(body.Animations[3].Name, "action") << c.file;
        EXPECT_EQ(body.FrameCount(), 10u) << c.file;
        EXPECT_EQ(body.Mesh().Vertices.size(), 12u) << c.file;
        EXPECT_EQ(body.StartFrame(), 4) << c.file;
    }

    scene::Actor empty;
    EXPECT_THROW(empty.AddDataFromFile("walk.smd"), scene::LoadError);
    EXPECT_EQ(empty.Animations.Count(), 0u);
}

}  // namespace
