// The dinosaur built from the generated data: its animations, its head in step, its start.
#include "creatures/DinoTuning.h"
#include "creatures/u_Dino.h"
#include "creatures/u_Hero.h"

#include "platform/scene/MaterialLibrary.h"
#include "tests/ExpectLoadError.h"
#include "tests/SeededRandom.h"
#include "tests/TestData.h"
#include "tests/creatures/FakeControls.h"
#include "tests/terrain/StandInModels.h"
#include "utils/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {

// Builds a dinosaur from the generated data on a generated map, then checks what loading,
// animation changes and steps leave in its fields. DinoWorld supplies the map, hero and material
// library, and DinoTest adds a dinosaur to them. A load that is meant to fail runs on DinoWorld
// alone, so its scene holds no other dinosaur. The data folder is passed with a trailing slash
// because file paths are made by appending to it.
std::string DataFolder() { return testdata::DataDir().string() + "/"; }

// Keeps index order, so comparing the result with a list checks the count and the order as well as
// the spelling.
std::vector<std::string> Names(const scene::ActorAnimations& animations) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < animations.Count(); ++i) names.push_back(animations[i].Name);
    return names;
}

// A generated map with its hero, ready for a dinosaur.
class DinoWorld : public ::testing::Test {
protected:
    // Members are constructed in the order declared, so this must stay ahead of the map, whose
    // maze is generated at random. In the same way startDir precedes keepDir, and the map and
    // controls precede the hero that takes them.
    SeededRandom seeded{3};
    std::filesystem::path startDir = std::filesystem::current_path();
    testdata::CurrentDir keepDir{startDir};
    StandInModels models;
    scene::DummyCube world;
    TMap& map = world.Add<TMap>(30, 30);
    FakeControls controls;
    THero& hero = world.Add<THero>(map, controls);
    scene::MaterialLibrary ML1;
};

class DinoTest : public DinoWorld {
protected:
    // The base fixture's members are complete before this one is built, so the dinosaur loads with
    // its map, hero and library ready.
    TDino& dino = world.Add<TDino>(hero, map, ML1, DataFolder());
};

TEST_F(DinoTest, BodyAndHeadHaveTheSameAnimationsInOrder) {
    EXPECT_EQ(Names(dino.Animations), (std::vector<std::string>{"d_body", "walk", "run", "action", "charge"}));
    EXPECT_EQ(Names(dino.Head->Animations), (std::vector<std::string>{"d_head", "walk", "run", "action", "charge"}));
    // Starts at 1 because entry 0 is named after each model's own file. The named clips must cover
    // equal frame ranges, or body and head would drift apart when switched together.
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(dino.Animations[i].StartFrame, dino.Head->Animations[i].StartFrame) << i;
        EXPECT_EQ(dino.Animations[i].EndFrame, dino.Head->Animations[i].EndFrame) << i;
    }
    EXPECT_EQ(dino.WalkAnim, dino.Animations.FindName("walk"));
    // The clip is listed above as "run", so finding it by this spelling needs a lookup that
    // ignores case.
    EXPECT_EQ(dino.RunAnim, dino.Animations.FindName("RUN"));
    EXPECT_EQ(dino.ActionAnim, dino.Animations.FindName("action"));
    EXPECT_EQ(dino.ChargeAnim, dino.Animations.FindName("charge"));
    EXPECT_EQ(dino.CurrentAnim, dino.WalkAnim);
    EXPECT_EQ(dino.StartFrame(), dino.WalkAnim->StartFrame);
    EXPECT_EQ(dino.Head->StartFrame(), dino.WalkAnim->StartFrame) << "the head walks too";
    EXPECT_EQ(dino.Head->Parent(), &dino);
}

TEST_F(DinoTest, StartsOnCellThreeThreeOnItsFeetAsleep) {
    EXPECT_EQ(dino.CellRow, 3);
    EXPECT_EQ(dino.CellCol, 3);
    const glm::vec3& tile = map.Tiles[3][3]->Position;
    EXPECT_EQ(dino.Position.x, tile.x);
    EXPECT_EQ(dino.Position.z, tile.z);
    // Position.y is the height of the body's origin, and adding FootOffset gives the height of the
    // feet. With an offset of -42, an origin at 42 puts the feet at 0.
    EXPECT_FLOAT_EQ(dino.Position.y + dino.FootOffset, tile.y) << "the feet on the ground, not 42 under it";
    EXPECT_EQ(dino.SleepSteps, DinoTuning.SleepSteps);
    EXPECT_TRUE(map.Tiles[3][3]->IsFree);
    EXPECT_TRUE(dino.Visible);
    EXPECT_EQ(dino.Interval, 30);
    EXPECT_EQ(dino.AnimationMode, scene::AnimationMode::aamLoop);
    EXPECT_EQ(dino.Life, 20);
    EXPECT_FLOAT_EQ(dino.Shape->Reach, 119);
    EXPECT_NEAR(dino.Direction().y, 1, 1e-6);
    EXPECT_EQ(std::filesystem::current_path(), startDir) << "loading by full paths leaves the current folder alone";
}

TEST_F(DinoTest, SwitchingKeepsTheHeadInStep) {
    dino.setAnimation(dino.RunAnim);
    // At 30 ms a frame, 45 ms is one and a half frames into the clip, so an unwanted restart would
    // show as a jump back. Body and head are advanced by separate calls.
    dino.DoProgress(0.045);
    dino.Head->DoProgress(0.045);
    const double body = dino.FramePosition();
    const double head = dino.Head->FramePosition();
    dino.setAnimation(dino.RunAnim);
    EXPECT_EQ(dino.FramePosition(), body) << "the same animation again changes nothing";
    EXPECT_EQ(dino.Head->FramePosition(), head);

    dino.setAnimation(dino.ActionAnim);
    EXPECT_EQ(dino.CurrentFrame(), dino.ActionAnim->StartFrame);
    EXPECT_EQ(dino.Head->CurrentFrame(), dino.ActionAnim->StartFrame);
    EXPECT_EQ(dino.Head->EndFrame(), dino.ActionAnim->EndFrame);

    // After a null the two disagree: CurrentAnim is null while the action clip's frame range stays
    // in force. Code reading CurrentAnim must allow for null.
    dino.setAnimation(nullptr);
    EXPECT_EQ(dino.CurrentAnim, nullptr) << "recorded";
    EXPECT_EQ(dino.StartFrame(), dino.ActionAnim->StartFrame) << "nothing switched";
}

TEST_F(DinoTest, BodyTexturesGoIntoTheSharedLibrary) {
    // Without this an empty library would pass the loop below unchecked.
    ASSERT_GT(ML1.Count(), 0u);
    for (std::size_t i = 0; i < ML1.Count(); ++i) {
        EXPECT_NE(ML1[i].Texture.Image, nullptr) << ML1[i].Name;
        EXPECT_EQ(ML1[i].BlendingMode, scene::BlendMode::Opaque) << "a new texture material's settings";
        EXPECT_EQ(ML1[i].Texture.TextureMode, scene::TexMode::Modulate);
    }
    for (const auto& group : dino.Head->Mesh().FaceGroups) {
        EXPECT_NE(ML1.Find(group.MaterialName), nullptr) << "the head uses the body's materials";
    }
}

TEST_F(DinoTest, StandsOnTheGroundUnderItsFeetWhileWalking) {
    // Ends the starting sleep, during which the dinosaur would only stand.
    dino.SleepSteps = 0;
    for (int frame = 0; frame < 400; ++frame) {
        hero.Move(0.016f);
        dino.Progress(0.016f);
    }
    float ground = 0;
    // The height comes back through the last argument, so a failed call must stop the test before
    // it is compared.
    ASSERT_TRUE(GroundUnderFeet(map, dino.Layout(), dino.Place(), ground));
    EXPECT_NEAR(dino.Position.y + dino.FootOffset, ground, 6.0f);
}

// It rests on the ground under the soles that are down in the frame it shows, not on the highest
// ground anywhere in its stride: a step up just ahead of those soles does not lift it, one under
// the foremost does. Held asleep, so nothing but the settling moves it.
TEST_F(DinoTest, RestsOnTheGroundUnderTheSolesThatAreDown) {
    // Every frame's soles stand under the body, their extremes in order.
    ASSERT_EQ(dino.Soles.size(), dino.FrameCount());
    for (std::size_t f = 0; f < dino.Soles.size(); ++f) {
        // Entries 0 and 1 are the least and greatest x, the direction ahead; entries 2 and 3 are
        // the least and greatest y.
        const glm::vec2(&e)[4] = dino.Soles[f].Extremes;
        EXPECT_LE(e[0].x, e[1].x) << f;
        EXPECT_LE(e[2].y, e[3].y) << f;
        for (const glm::vec2& p : e) {
            EXPECT_LT(std::abs(p.x), 160.0f) << f;
            EXPECT_LT(std::abs(p.y), 30.0f) << f;
        }
    }
    EXPECT_FALSE(dino.FootVertices.empty());
    EXPECT_LT(dino.FootVertices.size(), dino.Mesh().Vertices.size() / 10) << "the feet, not the body";
    // The walk's frame whose soles (its own and the next frame's) reach least far ahead.
    int frame = dino.WalkAnim->StartFrame;
    float reach = 1e9f;
    const auto front = [&](int f) {
        float most = -1e9f;
        for (const glm::vec2& e : dino.Soles[static_cast<std::size_t>(f)].Extremes) most = std::max(most, e.x);
        return most;
    };
    for (int f = dino.WalkAnim->StartFrame; f <= dino.WalkAnim->EndFrame; ++f) {
        const float r = front(f);
        // The strict comparison keeps the earliest frame when several reach equally far.
        if (r < reach) {
            reach = r;
            frame = f;
        }
    }
    // The stride reaches 18 + 66 = 84 ahead, so the soles must stay under 64. An edge 10 beyond
    // them is then under 74, inside the stride, and would lift the body if the whole stride
    // counted.
    ASSERT_LT(reach, 18 + 66 - 20) << "the stride's reach ahead goes farther than the soles down";
    // With the edge 10 beyond the foremost sole the feet stay at 0; with that sole 3 past the edge
    // they rise to 30.
    const struct {
        float EdgeAhead;  // of the foremost sole
        float Feet;
    } cases[] = {{10, 0}, {-3, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.EdgeAhead);
        // Open ground round it, whatever the generated maze put there.
        for (int r = 1; r < 6; ++r) {
            for (int k = 1; k < 6; ++k) {
                map.Tiles[r][k]->IsFree = true;
                map.Tiles[r][k]->SetHeight(k >= 4 ? 30 : 0);
            }
        }
        // Far more than the 20 steps run below, so it cannot wake and walk off the spot.
        dino.SleepSteps = 1000;
        dino.BlendSeconds = 0;
        dino.Heading = 0;  // ahead is +Z, towards column 4, which begins at z = 1400
        dino.SetFramePosition(frame);
        // Puts the foremost sole at z = 1400 - EdgeAhead: 1390 in the first case, short of the
        // edge, and 1403 in the second, over it. The height starts the feet at 0 in both.
        dino.Position = {1200, -dino.FootOffset, 1400 - reach - c.EdgeAhead};
        dino.VertSpeed = 0;
        // Settling takes several steps, and the exact comparison after it needs the body at rest.
        for (int step = 0; step < 20; ++step) dino.Progress(1.0f / 60);
        EXPECT_FLOAT_EQ(dino.Position.y + dino.FootOffset, c.Feet);
    }
}

TEST_F(DinoWorld, MissingFileNamesIt) {
    testdata::TempDir empty;
    // The folder exists but is empty, so the failure is about the model file itself.
    std::filesystem::create_directories(empty / "dino");
    const auto error = testdata::ExpectLoadError([&] { world.Add<TDino>(hero, map, ML1, empty.Path().string() + "/"); },
                                                 "built a dinosaur from nothing");
    EXPECT_EQ(error.File, empty.Path().string() + "/dino/d_body.smd");
    // The two are the map and the hero; a dinosaur whose constructor fails must not remain as a
    // third.
    EXPECT_EQ(world.Count(), 2u) << "nothing half-built is left in the scene";
}

}  // namespace
