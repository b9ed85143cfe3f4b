// The threat's cues without a window: the side of a source seen from the view, the flash after a
// hand-made bite on each side, the sound captions, and where the overlay puts them.
#include "creatures/u_Sounds.h"
#include "shell/cues/CueOverlay.h"
#include "shell/cues/CueSide.h"
#include "shell/cues/ThreatCues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

const char* Name(CueSide side) {
    switch (side) {
        case CueSide::Front: return "front";
        case CueSide::Left: return "left";
        case CueSide::Right: return "right";
        case CueSide::Behind: return "behind";
    }
    return "?";
}

// A view along `degrees` from -z, turning to the right (+x) as the degrees grow, as seen from above.
glm::vec3 Heading(float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::sin(r), 0, -std::cos(r)};
}

TEST(CueSide, ASourceIsInFrontLeftRightOrBehindOfTheView) {
    struct Case {
        float ViewDegrees;
        float SourceDegrees;  // where the source stands, on the same measure
        float Height;         // of the source over the eye
        CueSide Expected;
    };
    const Case cases[] = {
        {0, 0, 0, CueSide::Front},     {0, 44, 0, CueSide::Front},   {0, -44, 0, CueSide::Front},
        {0, 46, 0, CueSide::Right},    {0, 90, 0, CueSide::Right},   {0, 134, 0, CueSide::Right},
        {0, 136, 0, CueSide::Behind},  {0, 180, 0, CueSide::Behind}, {0, -136, 0, CueSide::Behind},
        {0, -134, 0, CueSide::Left},   {0, -90, 0, CueSide::Left},   {0, -46, 0, CueSide::Left},
        // the view turned: the same sides relative to it
        {90, 90, 0, CueSide::Front},   {90, 180, 0, CueSide::Right}, {90, 0, 0, CueSide::Left},
        {90, -90, 0, CueSide::Behind}, {-150, 30, 0, CueSide::Behind}, {-150, 120, 0, CueSide::Left},
        // height does not count: jaws over the rim of a pit
        {0, 0, 300, CueSide::Front},   {0, -90, -200, CueSide::Left},
    };
    const glm::vec3 eye{1000, 77, -2000};
    for (const Case& c : cases) {
        const glm::vec3 source = eye + 150.0f * Heading(c.SourceDegrees) + glm::vec3(0, c.Height, 0);
        EXPECT_EQ(SideOf(eye, Heading(c.ViewDegrees), source), c.Expected)
            << "looking at " << c.ViewDegrees << " degrees, a source at " << c.SourceDegrees << " should be "
            << Name(c.Expected);
    }
    // Straight above, or a view straight down: nothing to tell, so in front.
    EXPECT_EQ(SideOf(eye, Heading(0), eye + glm::vec3(0, 200, 0)), CueSide::Front);
    EXPECT_EQ(SideOf(eye, {0, -1, 0}, eye + glm::vec3(100, 0, 0)), CueSide::Front);
}

// The view of a hero at the origin looking along -z, the dinosaur's body at `dino`.
TSoundView ViewWithDinoAt(glm::vec3 dino, int hurtCooldown) {
    TSoundView v;
    v.Ear.Position = {0, 77, 0};
    v.Ear.Forward = {0, 0, -1};
    v.DinoFeet = dino;
    v.DinoHead = dino + glm::vec3(0, 40, 0);
    v.HurtCooldown = hurtCooldown;
    v.DinoGait = TGait::Other;
    return v;
}

TEST(ThreatCues, ABiteFlashesOnTheSideTheDinosaurBitFromAndFades) {
    struct Case {
        glm::vec3 Dino;
        CueSide Expected;
    };
    // The jaws reach 90 units ahead of the body: the body stands a little farther off.
    const Case cases[] = {{{0, 0, -100}, CueSide::Front},
                          {{-100, 0, 10}, CueSide::Left},
                          {{100, 0, -10}, CueSide::Right},
                          {{5, 0, 100}, CueSide::Behind}};
    for (const Case& c : cases) {
        // The sounds see the bite as the game makes it: the hero's cool-down rising.
        TSounds sounds({});
        ThreatCues cues;
        cues.Step(ViewWithDinoAt(c.Dino, 0), sounds.Step(ViewWithDinoAt(c.Dino, 0)));
        EXPECT_FALSE(cues.Hurt()) << "no bite yet";
        cues.Step(ViewWithDinoAt(c.Dino, 5), sounds.Step(ViewWithDinoAt(c.Dino, 5)));
        ASSERT_TRUE(cues.Hurt()) << Name(c.Expected);
        EXPECT_EQ(cues.Hurt()->Side, c.Expected) << "bitten from " << Name(c.Expected);
        EXPECT_FLOAT_EQ(cues.Hurt()->Left(), 1.0f);
        for (int i = 1; i < ThreatCues::FlashSteps; ++i) {
            cues.Step(ViewWithDinoAt(c.Dino, 5), sounds.Step(ViewWithDinoAt(c.Dino, 5)));
        }
        ASSERT_TRUE(cues.Hurt()) << "the flash lasts its steps";
        EXPECT_LT(cues.Hurt()->Left(), 0.05f);
        cues.Step(ViewWithDinoAt(c.Dino, 5), sounds.Step(ViewWithDinoAt(c.Dino, 5)));
        EXPECT_FALSE(cues.Hurt()) << "and no more";
    }
}

TSoundEvent Played(TSound sound, glm::vec3 where) { return {TSoundEvent::TKind::Play, sound, where, 1, false}; }

TEST(ThreatCues, SoundCaptionsMarkNearFootfallsAndTheRoarOnTheirSideOnlyWhenAskedFor) {
    const TSoundView view = ViewWithDinoAt({0, 0, -5000}, 0);
    ThreatCues off;
    off.Step(view, {Played(TSound::Roar, {-500, 0, 0}), Played(TSound::DinoWalkStep, {500, 0, 0})});
    for (const auto& caption : off.Captions()) EXPECT_FALSE(caption) << "captions are off by default";

    ThreatCues on(true);
    on.Step(view, {Played(TSound::DinoWalkStep, {-500, 0, 0}), Played(TSound::DinoRunStep, {0, 0, 3000}),
                   Played(TSound::HeroStep, {0, 0, -100}), Played(TSound::Crunch, {300, 0, 0})});
    const auto& shown = on.Captions();
    ASSERT_TRUE(shown[static_cast<std::size_t>(CueSide::Left)]);
    EXPECT_EQ(shown[static_cast<std::size_t>(CueSide::Left)]->Sound, HeardSound::Footfalls);
    EXPECT_FALSE(shown[static_cast<std::size_t>(CueSide::Behind)]) << "footfalls 3,000 units off are too faint";
    EXPECT_FALSE(shown[static_cast<std::size_t>(CueSide::Front)]) << "the hero's own steps are no threat";
    EXPECT_FALSE(shown[static_cast<std::size_t>(CueSide::Right)]) << "nor a mushroom eaten";

    on.Step(view, {Played(TSound::Roar, {0, 0, 5000})});
    ASSERT_TRUE(shown[static_cast<std::size_t>(CueSide::Behind)]) << "a roar is marked from anywhere";
    on.Step(view, {Played(TSound::DinoRunStep, {0, 0, 1000})});
    EXPECT_EQ(shown[static_cast<std::size_t>(CueSide::Behind)]->Sound, HeardSound::Roar)
        << "the roar stays up over the footfalls after it";
    for (int i = 0; i < ThreatCues::CaptionSteps; ++i) on.Step(view, {});
    for (const auto& caption : shown) EXPECT_FALSE(caption) << "a second after the last sound nothing is marked";
    on.Step(view, {Played(TSound::DinoWalkStep, {-500, 0, 0})});
    on.NewGame();
    for (const auto& caption : shown) EXPECT_FALSE(caption) << "a new world starts clear";
}

TEST(CueOverlay, TheFlashRunsAlongItsEdgeDarkestOutsideAndFading) {
    const app::Rect view{0, 33, 800, 567};
    struct Case {
        CueSide Side;
        app::Rect Outer;  // the band at the edge
    };
    const Case cases[] = {{CueSide::Front, {0, 33, 800, 23}},
                          {CueSide::Behind, {0, 577, 800, 23}},
                          {CueSide::Left, {0, 33, 23, 567}},
                          {CueSide::Right, {777, 33, 23, 567}}};
    for (const Case& c : cases) {
        const std::vector<CueBand> fresh = FlashBands({c.Side, 40, 40}, view);
        ASSERT_EQ(fresh.size(), 3u);
        EXPECT_EQ(fresh[0].Area, c.Outer) << Name(c.Side);
        EXPECT_GT(fresh[0].Opacity, fresh[1].Opacity);
        EXPECT_GT(fresh[1].Opacity, fresh[2].Opacity);
        EXPECT_EQ(FlashBands({c.Side, 20, 40}, view)[0].Opacity, fresh[0].Opacity) << "full for half its time";
        const std::vector<CueBand> late = FlashBands({c.Side, 10, 40}, view);
        EXPECT_NEAR(late[0].Opacity, fresh[0].Opacity / 2, 1e-6) << "then fading with the steps left";
        const app::Rect smallest = FlashBands({c.Side, 40, 40}, {0, 33, 547, 207})[0].Area;
        EXPECT_GE(std::min(smallest.Width, smallest.Height), 8) << "seen in the smallest window too";
        for (const CueBand& band : fresh) {
            EXPECT_GE(band.Area.Left, view.Left);
            EXPECT_GE(band.Area.Top, view.Top);
            EXPECT_LE(band.Area.Left + band.Area.Width, view.Left + view.Width);
            EXPECT_LE(band.Area.Top + band.Area.Height, view.Top + view.Height);
        }
    }
}

}  // namespace
