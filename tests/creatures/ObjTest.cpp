// Food items: placement on free tiles and the lopsided pickup box.
#include "creatures/u_Hero.h"
#include "creatures/u_Obj.h"

#include "tests/SeededRandom.h"
#include "tests/creatures/FakeControls.h"
#include "tests/terrain/StandInModels.h"
#include "utils/Random.h"

#include <gtest/gtest.h>

namespace {

class ObjTest : public ::testing::Test {
protected:
    // Runs after all the members are built, so the hero is moved to (1000, 0, 1000) before each
    // test body; the pickup coordinates below are chosen around that point.
    ObjTest() { hero.Position = {1000, 0, 1000}; }

    SeededRandom seeded{5};  // before anything below draws
    StandInModels models;
    // Declared ahead of the references below, which are set from its Add calls; map comes before
    // hero and item because both take it.
    scene::DummyCube world;
    TMap& map = world.Add<TMap>(8, 8, TMap::NoTerrain{});
    FakeControls controls;
    THero& hero = world.Add<THero>(map, controls);
    TObj& item = world.Add<TObj>(hero, map);
};

TEST_F(ObjTest, CreateDrawsTheMushroomOnAFreeTile) {
    EXPECT_EQ(item.MasterObject, MushModel.get());
    EXPECT_EQ(item.ProxyOptions, scene::pooObjects);
    EXPECT_NEAR(item.Direction().y, 1, 1e-6);
    EXPECT_EQ(item.Scale, glm::vec3(1));
    EXPECT_EQ(item.Parent(), &world);
}

TEST_F(ObjTest, SetPosLandsNearTheCentreOfAFreeTile) {
    for (int r = 0; r <= map.Rows; ++r) {
        for (int c = 0; c <= map.Cols; ++c) {
            // Just (3, 2) and (3, 7) stay free, and the heights 20 and 70 tell which column's tile
            // the item stands on.
            map.Tiles[r][c]->IsFree = r == 3 && (c == 2 || c == 7);
            map.Tiles[r][c]->SetHeight(static_cast<float>(10 * c));
        }
    }
    for (int i = 0; i < 500; ++i) {
        item.SetPos();
        // Tiles lie 400 apart, so the two centres are at z 800 and 2800, and 2000 separates them.
        const int c = item.Position.z < 2000 ? 2 : 7;
        ASSERT_EQ(item.Position.y, 10.0f * c);
        const float dx = item.Position.x - 1200;
        const float dz = item.Position.z - 400.0f * c;
        ASSERT_GE(dx, -20);
        ASSERT_LE(dx, 19);
        ASSERT_GE(dz, -20);
        ASSERT_LE(dz, 19);
        ASSERT_EQ(dx, static_cast<float>(static_cast<int>(dx))) << "whole units";
    }
}

struct BoxCase {
    float x, y, z;
    bool eaten;
};

TEST_F(ObjTest, PickupBoxBoundaries) {
    // Each pair holds the last whole coordinate that is eaten and the first that is not. Relative
    // to the hero that is -49 to 24 in x, -24 to 24 in z and -4 to 99 in y.
    const BoxCase cases[] = {
        {951, 0, 1000, true},  {950, 0, 1000, false}, {1024, 0, 1000, true}, {1025, 0, 1000, false},
        {1000, 0, 976, true},  {1000, 0, 975, false}, {1000, 0, 1024, true}, {1000, 0, 1025, false},
        {1000, -4, 1000, true}, {1000, -5, 1000, false}, {1000, 99, 1000, true}, {1000, 100, 1000, false},
    };
    for (const auto& c : cases) {
        hero.Eat = 50;
        item.Position = {c.x, c.y, c.z};
        item.Update();
        EXPECT_EQ(hero.Eat, c.eaten ? 55 : 50) << c.x << "," << c.y << "," << c.z;
        EXPECT_EQ(item.Position != glm::vec3(c.x, c.y, c.z), c.eaten) << "an eaten item is elsewhere already";
    }
}

TEST_F(ObjTest, EatIsCappedAtAHundred) {
    // 98 would reach 103 and is cut to 100; -0.25 gives 4.75, so a start below zero is not raised
    // to zero first.
    const std::pair<float, float> cases[] = {{98, 100}, {95, 100}, {100, 100}, {-0.25f, 4.75f}, {60, 65}};
    for (const auto& [before, after] : cases) {
        hero.Eat = before;
        // Put back each time, since eating moves the item away.
        item.Position = {1000, 0, 1000};
        item.Update();
        EXPECT_FLOAT_EQ(hero.Eat, after) << before;
    }
}

TEST_F(ObjTest, TwoItemsInTheBoxAreBothEaten) {
    TObj& second = world.Add<TObj>(hero, map);
    hero.Eat = 50;
    item.Position = {1000, 0, 1000};
    second.Position = {990, 10, 1010};
    item.Update();
    second.Update();
    EXPECT_EQ(hero.Eat, 60);
}

}  // namespace
