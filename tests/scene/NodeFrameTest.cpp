// The frame and angle contract that game code relies on: axes, the three angles, parents.
#include "platform/scene/Camera.h"
#include "platform/scene/DummyCube.h"
#include "platform/scene/Node.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks which way nodes and cameras point, where they stand and how parents combine, by posing
// small hierarchies and comparing axes, points and angles with hand-worked values. Small helpers
// each build one posed node, and ExpectNear compares the results component by component. The
// simple tests pin one angle or axis at a time, and the rig tests then rely on those rules through
// several parents. The last tests keep a frame, change the node and ask for a frame in between, so
// there KeepFrame has to come before the change.
constexpr float kTol = 1e-5f;

// Columns 0, 1 and 2 are the world directions of the mesh's own X, Y and Z. They carry the node's
// scale, so a comparison with unit vectors needs an unscaled node.
glm::vec3 Axis(const scene::Node& n, int column) { return glm::vec3(n.AbsoluteMatrix()[column]); }

float Rad(float degrees) { return glm::radians(degrees); }

// The three checks are non-fatal, so one failure shows every wrong component. A failure is
// reported at these lines, not at the caller's, hence the text that names the case.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
    EXPECT_NEAR(actual.z, expected.z, kTol) << what;
}

// The table's nodes, one line each: pointed along a direction, turned to each angle in order, a
// camera pitched.
std::unique_ptr<scene::Node> Pointed(const glm::vec3& direction) {
    auto n = std::make_unique<scene::Node>();
    n->SetDirection(direction);
    return n;
}

// All angles go to the same node one after another. {100, 160} must end at 160; a setter that
// added its argument would end at 260.
std::unique_ptr<scene::Node> Turned(std::initializer_list<float> angles) {
    auto n = std::make_unique<scene::Node>();
    for (const float angle : angles) n->SetTurnAngle(angle);
    return n;
}

std::unique_ptr<scene::Camera> Pitched(float degrees) {
    auto c = std::make_unique<scene::Camera>();
    c->SetPitchAngle(degrees);
    return c;
}

// The value is wrapped in a function so that the node is built and read while its row is checked.
// The temporary node lives until the vector has been copied out.
struct FrameCase {
    std::string name;
    std::function<glm::vec3()> actual;
    glm::vec3 expected;
};

TEST(NodeFrame, ContractTable) {
    // A turn of a leads the direction to (sin a, 0, cos a): for 160 degrees that is 0.34202 and
    // -0.93969. A camera looks against its direction, so the unturned view is along -Z.
    const std::vector<FrameCase> cases = {
        {"default direction", [] { return scene::Node().Direction(); }, {0, 0, 1}},
        {"default up", [] { return scene::Node().Up(); }, {0, 1, 0}},
        {"default right is up x direction", [] { return scene::Node().Right(); }, {1, 0, 0}},
        {"direction (0,1,0) turns up to -Z", [] { return Pointed({0, 1, 0})->Up(); }, {0, 0, -1}},
        // A Z-up mesh stands upright: mesh X on world X, mesh Y on world -Z, mesh Z on world +Y.
        {"upright mesh X", [] { return Axis(*Pointed({0, 1, 0}), 0); }, {1, 0, 0}},
        {"upright mesh Y", [] { return Axis(*Pointed({0, 1, 0}), 1); }, {0, 0, -1}},
        {"upright mesh Z", [] { return Axis(*Pointed({0, 1, 0}), 2); }, {0, 1, 0}},
        {"sky box turn 160", [] { return Turned({160})->Direction(); }, {0.34202f, 0, -0.93969f}},
        {"turn set twice applies the difference", [] { return Turned({100, 160})->Direction(); },
         {0.34202f, 0, -0.93969f}},
        {"growing pitch tilts a camera's view down", [] { return Pitched(30)->ViewDirection(); },
         {0, -0.5f, -std::cos(Rad(30))}},
        {"negative pitch looks up", [] { return Pitched(-85)->ViewDirection(); },
         {0, std::sin(Rad(85)), -std::cos(Rad(85))}},
    };
    for (const auto& c : cases) ExpectNear(c.actual(), c.expected, c.name);
}

// The view is the negated direction: at 90 degrees the direction is +X and the camera looks along
// -X. Each angle gets a new camera, so nothing carries over between them.
TEST(NodeFrame, CameraAtTurnLooksAlongMinusSinMinusCos) {
    for (const float psi : {0.0f, 30.0f, 90.0f, 180.0f, 200.0f, -45.0f, 359.0f}) {
        scene::Camera camera;
        camera.SetTurnAngle(psi);
        // The angle must read back as it was set, with -45 not turned into 315.
        EXPECT_FLOAT_EQ(camera.TurnAngle(), psi);
        ExpectNear(camera.ViewDirection(), {-std::sin(Rad(psi)), 0, -std::cos(Rad(psi))},
                   "turn " + std::to_string(psi));
    }
}

// With the direction pointing up, roll acts as the heading. At 0 the mesh's Y lies on -Z, so its
// face looks along +Z; at 90 it looks along +X, and 400 must give the same as 40.
TEST(NodeFrame, RollOnUprightNodeFacesSinCosFromMinusY) {
    for (const float h : {0.0f, 90.0f, 180.0f, 270.0f, 37.0f, 400.0f}) {
        scene::Node actor;
        actor.SetDirection({0, 1, 0});
        actor.SetRollAngle(h);
        // The mesh faces its own -Y.
        ExpectNear(-Axis(actor, 1), {std::sin(Rad(h)), 0, std::cos(Rad(h))}, "roll " + std::to_string(h));
        // Rolling never tips it over.
        ExpectNear(Axis(actor, 2), {0, 1, 0}, "roll keeps direction " + std::to_string(h));
    }
}

// Yaw and pitch sit on separate nodes, pitch below yaw, so the camera is pitched about an axis
// that has already been turned.
TEST(NodeFrame, YawThenPitchRigAimsTheCamera) {
    scene::DummyCube hero;
    hero.Position = {400, 10, 800};
    auto& yaw = hero.Add<scene::DummyCube>();
    yaw.Position.y = 77;
    auto& pitch = yaw.Add<scene::DummyCube>();
    auto& camera = pitch.Add<scene::Camera>();

    // The same rig serves all rows, so each setter has to replace the previous angle, also when
    // going from 20 to -60.
    for (const auto& [psi, p] : std::vector<std::pair<float, float>>{{0, 0}, {45, 20}, {250, -60}, {90, 70}}) {
        yaw.SetTurnAngle(psi);
        pitch.SetPitchAngle(p);
        // Pitch shortens the horizontal part by cos p and lowers the view by sin p. For yaw 90 and
        // pitch 70 this gives about (-0.342, -0.940, 0).
        const glm::vec3 expected{-std::sin(Rad(psi)) * std::cos(Rad(p)), -std::sin(Rad(p)),
                                 -std::cos(Rad(psi)) * std::cos(Rad(p))};
        ExpectNear(camera.ViewDirection(), expected, "yaw " + std::to_string(psi) + " pitch " + std::to_string(p));
        // The height is 10 + 77 = 87. The offset lies on the yaw axis, so no turn can move the eye
        // sideways.
        ExpectNear(camera.AbsolutePosition(), {400, 87, 800}, "eye stays over the feet");
    }
}

TEST(NodeFrame, ScaleAndParentsComposeIntoTheAbsoluteMatrix) {
    scene::DummyCube chunk;
    chunk.Position = {100, 0, 0};
    auto& tile = chunk.Add<scene::DummyCube>();
    tile.Position = {400, -50, 800};
    tile.SetDirection({0, 1, 0});
    tile.Scale = glm::vec3(4);
    // Mesh point (50, 50, 10): +X edge, +Y edge (world -Z), 10 up.
    const glm::vec4 world = tile.AbsoluteMatrix() * glm::vec4(50, 50, 10, 1);
    // Scale applies first, then the tile's axes, then both positions. 50 * 4 = 200 goes to +X and
    // 200 to -Z, and 10 * 4 = 40 goes up, giving (700, -10, 600). The tile's scale must not
    // stretch its own position.
    ExpectNear(glm::vec3(world), {100 + 400 + 200, -50 + 40, 800 - 200}, "mesh point in the world");
    EXPECT_EQ(tile.Parent(), &chunk);
    EXPECT_EQ(chunk.Count(), 1u);
}

// Visibility is asked through the ancestors and not written into the children, so showing the
// parent again restores each child's own state.
TEST(NodeFrame, HiddenNodeHidesItsSubtree) {
    scene::DummyCube root;
    auto& chunk = root.Add<scene::DummyCube>();
    auto& tile = chunk.Add<scene::DummyCube>();
    EXPECT_TRUE(tile.VisibleInTree());
    chunk.Visible = false;
    EXPECT_FALSE(tile.VisibleInTree());
    EXPECT_TRUE(tile.Visible) << "the tile's own flag is untouched";
    chunk.Visible = true;
    EXPECT_TRUE(tile.VisibleInTree());
}

TEST(NodeFrame, ManySmallTurnsKeepTheFrameOrthonormal) {
    scene::Node n;
    n.SetDirection({0, 1, 0});
    // The angle climbs to 73000 degrees in 10000 steps. Were the axes turned by a difference each
    // time, rounding would pile up; the checks below demand unit length and a right angle at the
    // end.
    for (int i = 1; i <= 10000; ++i) n.SetRollAngle(static_cast<float>(i) * 7.3f);
    EXPECT_NEAR(glm::length(n.Direction()), 1.0f, kTol);
    EXPECT_NEAR(glm::length(n.Up()), 1.0f, kTol);
    EXPECT_NEAR(glm::dot(n.Direction(), n.Up()), 0.0f, kTol);
}

TEST(NodeFrame, OppositeDirectionTurnsHalfWayAboutUp) {
    scene::Node n;
    // The old and new directions are opposite, so their cross product is zero and gives no axis to
    // turn about. Up has to serve as the axis, and right, being up x direction, becomes -X.
    n.SetDirection({0, 0, -1});
    ExpectNear(n.Direction(), {0, 0, -1}, "direction");
    ExpectNear(n.Up(), {0, 1, 0}, "up unchanged");
    ExpectNear(n.Right(), {-1, 0, 0}, "right flips");
}

TEST(CameraProjection, FocalLengthGivesTheFieldOfView) {
    scene::Camera camera;
    // The focal length that the window computes for 45 degrees on an 800 x 567 viewer.
    camera.FocalLength = 90.544334f;
    // For a fixed angle the focal length grows with the viewer's height: 600 / 567 and 95.814102 /
    // 90.544334 are both about 1.0582.
    EXPECT_NEAR(camera.VerticalFieldOfView(567), 45.0, 1e-4);
    camera.FocalLength = 95.814102f;
    EXPECT_NEAR(camera.VerticalFieldOfView(600), 45.0, 1e-4);
    camera.NearPlaneBias = 0.2f;
    EXPECT_FLOAT_EQ(camera.NearPlane(), scene::Camera::kBaseNearPlane * 0.2f);
}

// Drawing between two updates: a node turned and moved from its kept frame is drawn as a node
// set to the blended values would stand, angles the short way round; without a kept frame, or at
// the end of the way, it stands as it is.
TEST(NodeFrame, FrameBetweenBlendsFromTheKeptFrame) {
    struct Angles {
        float turn, pitch, roll;
    };
    struct Case {
        std::string name;
        glm::vec3 fromPosition;
        Angles from;
        glm::vec3 toPosition;
        Angles to;
        double t;
        glm::vec3 position;
        Angles drawn;
    };
    // The short way from 350 to 10 is +20, so half of it lands on 360. From 20 to 340 it is -40,
    // and three quarters of that gives 20 - 30 = -10.
    const std::vector<Case> cases = {
        {"a straight line", {0, 0, 0}, {0, 0, 0}, {100, -40, 8}, {0, 0, 0}, 0.25, {25, -10, 2}, {0, 0, 0}},
        {"a turn", {0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {50, 0, 0}, 0.5, {0, 0, 0}, {30, 0, 0}},
        {"a turn across 360", {0, 0, 0}, {350, 0, 0}, {0, 0, 0}, {10, 0, 0}, 0.5, {0, 0, 0}, {360, 0, 0}},
        {"a pitch", {0, 0, 0}, {0, -20, 0}, {0, 0, 0}, {0, 40, 0}, 0.5, {0, 0, 0}, {0, 10, 0}},
        {"a heading across 0", {5, 0, 5}, {0, 0, 20}, {5, 0, 5}, {0, 0, 340}, 0.75, {5, 0, 5}, {0, 0, -10}},
        {"a move and a turn", {0, 0, 0}, {90, 0, 0}, {40, 0, 0}, {120, 0, 0}, 0.5, {20, 0, 0}, {105, 0, 0}},
        {"the kept frame at 0", {7, 8, 9}, {0, 25, 0}, {0, 0, 0}, {0, -5, 0}, 0.0, {7, 8, 9}, {0, 25, 0}},
    };
    // Rotations about different axes depend on their order, so every node here is set in the same
    // one: turn, pitch, roll.
    const auto place = [](scene::Node& n, const glm::vec3& position, const Angles& a) {
        n.Position = position;
        n.SetTurnAngle(a.turn);
        n.SetPitchAngle(a.pitch);
        n.SetRollAngle(a.roll);
    };
    for (const Case& c : cases) {
        scene::Node moving;
        place(moving, c.fromPosition, c.from);
        moving.KeepFrame();
        place(moving, c.toPosition, c.to);
        const scene::NodeFrame present = moving.Frame();
        scene::Node expected;
        // The reference node starts from the same old pose, so it reaches the drawn angles through
        // the same setters as the moving one.
        place(expected, c.fromPosition, c.from);
        place(expected, c.position, c.drawn);

        const scene::NodeFrame drawn = moving.FrameBetween(c.t);
        ExpectNear(drawn.Position, c.position, c.name + ": position");
        ExpectNear(drawn.Direction, expected.Direction(), c.name + ": direction");
        ExpectNear(drawn.Up, expected.Up(), c.name + ": up");
        // Turn and roll are compared modulo a full circle, since 360 and 0 are the same heading.
        // Pitch is compared as it is.
        EXPECT_NEAR(std::remainder(drawn.TurnAngle - c.drawn.turn, 360.0f), 0.0f, 1e-3f) << c.name;
        EXPECT_NEAR(drawn.PitchAngle, c.drawn.pitch, 1e-3f) << c.name;
        EXPECT_NEAR(std::remainder(drawn.RollAngle - c.drawn.roll, 360.0f), 0.0f, 1e-3f) << c.name;
        EXPECT_EQ(moving.Frame().Position, present.Position) << c.name << ": drawing moves nothing";
        EXPECT_EQ(moving.Direction(), present.Direction) << c.name;

        // Exact equality is meant here: blending arithmetic at 1.0 could miss the end value in its
        // last bit.
        const scene::NodeFrame end = moving.FrameBetween(1.0);
        EXPECT_EQ(end.Position, present.Position) << c.name << ": the end is the present, bit for bit";
        EXPECT_EQ(end.Direction, present.Direction) << c.name;
        EXPECT_EQ(end.Up, present.Up) << c.name;
    }
}

TEST(NodeFrame, WithoutAKeptFrameANodeIsDrawnWhereItStands) {
    scene::Node n;
    n.Position = {3, 4, 5};
    n.SetTurnAngle(33);
    const scene::NodeFrame drawn = n.FrameBetween(0.5);
    EXPECT_EQ(n.KeptFrame(), nullptr);
    EXPECT_EQ(drawn.Position, n.Position);
    EXPECT_EQ(drawn.Direction, n.Direction());
    EXPECT_EQ(drawn.TurnAngle, n.TurnAngle());
    // The same rule holds for the matrix: with nothing kept, the time argument must not change a
    // single element.
    EXPECT_EQ(n.LocalMatrix(0.5), n.LocalMatrix());
}

// The camera of a rig is drawn through its blended ancestors, and only through them.
TEST(NodeFrame, TheDrawnRigComposesTheBlendedAncestors) {
    scene::DummyCube hero;
    auto& yaw = hero.Add<scene::DummyCube>();
    yaw.Position.y = 77;
    auto& camera = yaw.Add<scene::Camera>();
    // Both frames are kept before anything moves, so the blend starts at the origin with no turn.
    // The camera itself keeps none and contributes its present local frame.
    hero.KeepFrame();
    yaw.KeepFrame();
    hero.Position = {200, 0, -100};
    yaw.SetTurnAngle(90);
    // Half of (200, 0, -100) plus the yaw node's unchanged height of 77.
    ExpectNear(glm::vec3(camera.AbsoluteMatrix(0.5)[3]), {100, 77, -50}, "eye half way");
    // Column 2 is the camera's direction, and it looks the opposite way, hence the minus.
    const glm::vec3 look = -glm::vec3(glm::normalize(camera.AbsoluteMatrix(0.5)[2]));
    ExpectNear(look, {-std::sin(Rad(45)), 0, -std::cos(Rad(45))}, "looking half way round");
    const glm::mat4 view = camera.ViewMatrix(0.5);
    ExpectNear(glm::vec3(view * glm::vec4(100, 77, -50, 1)), {0, 0, 0}, "the view's eye");
    ExpectNear(camera.AbsolutePosition(), {200, 77, -100}, "the present eye is untouched");
}

}  // namespace
