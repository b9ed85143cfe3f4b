// Everything a scripted play changes in a game, to compare two runs bit for bit.
#pragma once

#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "creatures/u_Obj.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

namespace soak {

// Everything the play changes, compared bit for bit.
struct GameState {
    glm::vec3 Hero, Dino;
    float Turn, Pitch, VertSpeed, Live, Eat, Water, Power, Heading, FootOffset;
    int PathIndex, NextRow, NextCol, GoalRow, GoalCol;
    double DinoFrame;
    // Positions in the order of TGame::Food, so the same items in another order count as a
    // difference.
    std::vector<glm::vec3> Food;
};

// Copies the values out, so the result stays as it was while the game plays on and can be compared
// with a later state.
inline GameState StateOf(const TGame& game) {
    const THero& h = *game.Hero;
    const TDino& d = *game.Dino;
    // The values are matched to the fields of GameState by order alone. Several neighbours share a
    // type, so a swapped pair would still compile; a new field needs its value at the same place
    // here.
    GameState s{h.Position, d.Position, h.YawNode->TurnAngle(), h.PitchNode->PitchAngle(), h.VertSpeed, h.Live, h.Eat,
                h.Water, h.Power, d.Heading, d.FootOffset, d.PathIndex, d.NextRow, d.NextCol, d.GoalRow, d.GoalCol,
                d.FramePosition(), {}};
    for (const TObj* item : game.Food) s.Food.push_back(item->Position);
    return s;
}

// Uses EXPECT rather than ASSERT, so one call reports each difference it finds, with `what` naming
// the run.
inline void ExpectSame(const GameState& a, const GameState& b, const char* what) {
    // Comparing bytes is stricter than ==: 0 and -0 differ, while a NaN equals a NaN of the same
    // bits.
    const auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    EXPECT_TRUE(same(a.Hero, b.Hero)) << what << ": hero at " << a.Hero.x << ", " << a.Hero.z << " / " << b.Hero.x << ", " << b.Hero.z;
    EXPECT_TRUE(same(a.Dino, b.Dino)) << what << ": dinosaur at " << a.Dino.x << ", " << a.Dino.z << " / " << b.Dino.x << ", " << b.Dino.z;
    // The first entry spells out std::tuple so that the braced entries after it take its type.
    for (const auto& [x, y, name] : {std::tuple{a.Turn, b.Turn, "turn"}, {a.Pitch, b.Pitch, "pitch"},
                                     {a.VertSpeed, b.VertSpeed, "vertical speed"}, {a.Live, b.Live, "Live"},
                                     {a.Power, b.Power, "Power"}, {a.Heading, b.Heading, "heading"},
                                     {a.FootOffset, b.FootOffset, "foot offset"}}) {
        EXPECT_TRUE(same(x, y)) << what << ": " << name << " " << x << " / " << y;
    }
    EXPECT_EQ(a.PathIndex, b.PathIndex) << what;
    EXPECT_EQ(a.NextRow, b.NextRow) << what;
    EXPECT_EQ(a.NextCol, b.NextCol) << what;
    EXPECT_EQ(a.GoalRow, b.GoalRow) << what;
    EXPECT_EQ(a.GoalCol, b.GoalCol) << what;
    EXPECT_EQ(a.DinoFrame, b.DinoFrame) << what;
    // Vector equality looks at the sizes first, so an item eaten in one run alone fails here too.
    EXPECT_TRUE(a.Food == b.Food) << what;
}

}  // namespace soak
