// The game container: what it builds, in which order it draws its random numbers, and the order of
// one frame.
#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "creatures/u_Obj.h"
#include "terrain/u_World.h"

#include "platform/scene/MaterialLibrary.h"
#include "tests/SeededRandom.h"
#include "tests/TestData.h"
#include "tests/creatures/FakeControls.h"
#include "tests/creatures/StandInGame.h"
#include "tests/terrain/StandInModels.h"
#include "utils/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

namespace {

class GameTest : public ::testing::Test {
protected:
    SeededRandom seeded{424242};
    StandInGame standIn;
    scene::DummyCube& root = standIn.root;
    FakeControls& controls = standIn.controls;
    scene::MaterialLibrary& ML1 = standIn.ML1;
    TGame& game = standIn.game;
};

TEST_F(GameTest, BuildsWorldHeroDinosaurAndFortyItems) {
    ASSERT_NE(game.World, nullptr);
    EXPECT_EQ(game.World->Parent(), &root);
    EXPECT_EQ(game.Hero->Parent(), game.World);
    EXPECT_EQ(game.Dino->Parent(), game.World);
    std::set<const TObj*> items;
    for (const TObj* item : game.Food) {
        ASSERT_NE(item, nullptr);
        items.insert(item);
        EXPECT_EQ(item->Parent(), game.World);
        int row = 0, col = 0;
        game.World->Map->CellAt(row, col, item->Position.x, item->Position.z);
        EXPECT_TRUE(game.World->Map->Tiles[row][col]->IsFree);
    }
    EXPECT_EQ(items.size(), 40u);
    // Map, then hero, dinosaur and items, in the order they were made.
    ASSERT_EQ(game.World->Count(), 43u);
    EXPECT_EQ(game.World->Children()[1].get(), game.Hero);
    EXPECT_EQ(game.World->Children()[2].get(), game.Dino);
    EXPECT_EQ(game.World->Children()[3].get(), game.Food[0]);
}

TEST_F(GameTest, RandomDrawsGoTerrainHeroThenItems) {
    // Replay the sequence by hand: the terrain, the spawn loop, then each item's placement.
    SetRandSeed(424242);
    scene::DummyCube other;
    TMap& map = other.Add<TMap>(30, 30);
    int row = 0, col = 0;
    do {
        row = Random(map.Rows);
        col = Random(map.Cols);
    } while (!map.Tiles[row][col]->IsFree);
    EXPECT_EQ(game.Hero->CellRow, row);
    EXPECT_EQ(game.Hero->CellCol, col);
    for (const TObj* item : game.Food) {
        do {
            row = Random(map.Rows);
            col = Random(map.Cols);
        } while (!map.Tiles[row][col]->IsFree);
        const float x = 400.0f * row - 20 + Random(40);
        const float z = 400.0f * col - 20 + Random(40);
        EXPECT_EQ(item->Position.x, x);
        EXPECT_EQ(item->Position.z, z);
    }
}

TEST_F(GameTest, AFrameMovesTheHeroFirstThenTheDinosaurThenTheItems) {
    THero& hero = *game.Hero;
    controls.keys = {TestKey::Up};
    const glm::vec3 start = hero.Position;
    // An item right where the hero will stand after this frame's step, out of reach before it.
    hero.YawNode->SetTurnAngle(0);
    TObj& item = *game.Food[0];
    item.Position = {start.x - 10, start.y, start.z - 27 - 20};
    hero.Eat = 50;
    const glm::vec3 dinoBefore = game.Dino->Position;
    game.Progress(0.1f);
    const bool moved = hero.Position.z < start.z;
    if (moved) {
        EXPECT_EQ(hero.Eat, 55) << "the item tested against this frame's position";
    }
    const float dx = dinoBefore.x - hero.Position.x;
    const float dz = dinoBefore.z - hero.Position.z;
    EXPECT_NEAR(game.Dino->HeroDistance, std::sqrt(dx * dx + dz * dz), 1e-2)
        << "the dinosaur measured the hero after the hero moved";
}

TEST_F(GameTest, ZeroFrameTimeStillRunsEveryStep) {
    THero& hero = *game.Hero;
    hero.Position.y += 30;  // in the air: it must fall
    controls.mouse = {10, 0};
    TObj& item = *game.Food[5];
    item.Position = hero.Position;  // 2 above the feet once the hero has fallen its 2
    hero.Eat = 10;
    game.Progress(0);
    EXPECT_FLOAT_EQ(hero.YawNode->TurnAngle(), -3);
    EXPECT_EQ(hero.Eat, 15) << "items are tested";
    EXPECT_NE(game.Dino->HeroDistance, 0) << "the dinosaur's step ran";
}

}  // namespace
