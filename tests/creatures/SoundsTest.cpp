// Which sounds start and stop at which game events, where, and how loud as the volumes give them;
// without a sound device.
#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "creatures/u_Obj.h"
#include "creatures/u_Sounds.h"
#include "terrain/u_World.h"

#include "platform/scene/MaterialLibrary.h"
#include "tests/SeededRandom.h"
#include "tests/TestData.h"
#include "tests/creatures/FakeControls.h"
#include "tests/creatures/StandInGame.h"
#include "tests/terrain/StandInModels.h"
#include "utils/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Kind = TSoundEvent::TKind;
// The two volumes differ so that an event scaled by the wrong one fails: the wind is expected at
// 0.3, the other sounds at 0.7.
constexpr TSoundVolumes kVolumes{0.3f, 0.7f};

// The hero standing on plain ground, the dinosaur walking far off, the mushrooms lying about.
TSoundView Standing() {
    // A phase of 0.1 lies clear of both footfall marks, 0 and 0.5, so stepping this view twice
    // gives no footfall. Tests change single fields of it and expect only the sounds of that
    // change.
    TSoundView v;
    v.Ear.Position = {4000, 77, 4000};
    v.HeroFeet = {4000, 0, 4000};
    v.DinoFeet = {1200, 0, 4000};
    // The head stands 90 ahead of the feet and 82 above them, so a roar or snap placed at the
    // feet, or a footfall at the head, shows up as a wrong position.
    v.DinoHead = {1290, 82, 4000};
    v.DinoGait = TGait::Walk;
    v.DinoPhase = 0.1;
    // Each mushroom gets its own place, which lets a crunch be traced to its item: number 7 lies
    // at x = 2800.
    for (std::size_t i = 0; i < v.Food.size(); ++i) v.Food[i] = {400.0f * static_cast<float>(i), 0, 800};
    return v;
}

TSoundEvent Played(TSound s, glm::vec3 at, float gain, bool relative) { return {Kind::Play, s, at, gain, relative}; }
// A stop is expected with a zero place, zero gain and no relative flag, since whole events are
// compared.
TSoundEvent Stopped(TSound s) { return {Kind::Stop, s, {}, 0, false}; }

std::string Describe(const std::vector<TSoundEvent>& events) {
    std::string out;
    for (const TSoundEvent& e : events) {
        out += std::string(e.Kind == Kind::Play ? "play " : "stop ") + SoundFile(e.Sound) + " at (" +
               std::to_string(e.Position.x) + ", " + std::to_string(e.Position.y) + ", " + std::to_string(e.Position.z) +
               ") gain " + std::to_string(e.Gain) + (e.Relative ? " relative" : "") + "; ";
    }
    return out;
}

// Looks at the sound alone: place and gain are ignored, and a Stop event of the sound counts as
// well as a Play.
bool Has(const std::vector<TSoundEvent>& events, TSound s) {
    return std::any_of(events.begin(), events.end(), [&](const TSoundEvent& e) { return e.Sound == s; });
}

// One row of the table. Both views start as copies of the standing view, so a field that `change`
// sets only in `before` goes back to its standing value in `after`, which is itself a change to be
// heard.
struct EventCase {
    const char* what;
    std::function<void(TSoundView& before, TSoundView& after)> change;  // from the standing view
    std::vector<TSoundEvent> expected;
};

// Gains are tenths of the setting, so 5 gives 0.5, and settings past 10 are held at 1.0 so that
// they can't amplify.
TEST(Sounds, VolumeSettingsGiveGainsAndAboveTenCountsAsTen) {
    EXPECT_EQ(VolumeGain(0), 0.0f);
    EXPECT_FLOAT_EQ(VolumeGain(5), 0.5f);
    EXPECT_EQ(VolumeGain(10), 1.0f);
    EXPECT_EQ(VolumeGain(11), 1.0f);
    EXPECT_EQ(VolumeGain(255), 1.0f);
}

TEST(Sounds, TheFirstStepStartsTheWindAtTheMusicVolumeAndNothingElse) {
    TSounds sounds(kVolumes);
    TSoundView v = Standing();
    v.DinoPhase = 0.0;  // a footfall mark, but there is no step before to cross it from
    // A relative event at {0, 0, 0} sits at the ear itself. The wind is scaled by the music
    // volume, 0.3 here, and not by the effects volume.
    EXPECT_EQ(sounds.Step(v), (std::vector{Played(TSound::Wind, {0, 0, 0}, TSounds::WindGain * 0.3f, true)}));
    EXPECT_TRUE(sounds.Step(v).empty()) << "the wind goes on; nothing new";
}

// Lists are compared in order, so a row also fixes which sound comes first: the roar precedes the
// footfall on waking, but follows it when walking turns to running.
TEST(Sounds, EventTable) {
    const float fx = kVolumes.Effects;
    // Expected places are read from this unchanged view, so a crunch is looked for where the
    // mushroom lay before the step and not where it went.
    const TSoundView base = Standing();
    const std::vector<EventCase> cases = {
        {"nothing changes", [](TSoundView&, TSoundView&) {}, {}},
        {"the walk cycle passes half way: the right foot lands",
         [](TSoundView& b, TSoundView& a) { b.DinoPhase = 0.48; a.DinoPhase = 0.51; },
         {Played(TSound::DinoWalkStep, base.DinoFeet, TSounds::DinoStepGain * fx, false)}},
        {"the run cycle wraps: the left foot lands",
         [](TSoundView& b, TSoundView& a) {
             // Both views must run: a change of gait would give a footfall by itself and hide
             // whether the wrap was noticed.
             b.DinoGait = a.DinoGait = TGait::Run;
             // The phase drops from 0.98 to 0.02, so the crossing of mark 0 shows only as a fall
             // in value.
             b.DinoPhase = 0.98;
             a.DinoPhase = 0.02;
         },
         {Played(TSound::DinoRunStep, base.DinoFeet, TSounds::DinoStepGain * fx, false)}},
        {"the walk cycle moves on between footfalls", [](TSoundView& b, TSoundView& a) { b.DinoPhase = 0.2; a.DinoPhase = 0.25; }, {}},
        {"walking turns to running: a footfall and a roar at the head",
         [](TSoundView&, TSoundView& a) { a.DinoGait = TGait::Run; a.DinoPhase = 0; },
         {Played(TSound::DinoRunStep, base.DinoFeet, TSounds::DinoStepGain * fx, false),
          Played(TSound::Roar, base.DinoHead, TSounds::RoarGain * fx, false)}},
        {"it wakes from its sleep at the start: a roar at the head, then its first footfall",
         [](TSoundView& b, TSoundView& a) {
             // Asleep with no walking or running gait before, awake and walking after: the wake
             // must give the roar here, as the gait never becomes Run.
             b.DinoAwake = false;
             b.DinoGait = TGait::Other;
             a.DinoPhase = 0;
         },
         {Played(TSound::Roar, base.DinoHead, TSounds::RoarGain * fx, false),
          Played(TSound::DinoWalkStep, base.DinoFeet, TSounds::DinoStepGain * fx, false)}},
        {"running turns to walking: a footfall, no roar",
         [](TSoundView& b, TSoundView& a) { b.DinoGait = TGait::Run; a.DinoPhase = 0; },
         {Played(TSound::DinoWalkStep, base.DinoFeet, TSounds::DinoStepGain * fx, false)}},
        {"running turns to the bite: no footfall, no roar",
         [](TSoundView& b, TSoundView& a) { b.DinoGait = TGait::Run; a.DinoGait = TGait::Other; }, {}},
        {"a bite that hurts snaps the jaws at the head",
         [](TSoundView& b, TSoundView& a) { b.DinoGait = a.DinoGait = TGait::Other; a.HurtCooldown = 5; },
         {Played(TSound::Snap, base.DinoHead, TSounds::SnapGain * fx, false)}},
        {"a bite while the last one still cools down is lost: silent",
         [](TSoundView& b, TSoundView& a) { b.DinoGait = a.DinoGait = TGait::Other; b.HurtCooldown = 3; a.HurtCooldown = 2; },
         {}},
        {"a hidden or dead dinosaur makes no sound",
         [](TSoundView& b, TSoundView& a) { b.DinoActive = a.DinoActive = false; b.DinoPhase = 0.48; a.DinoPhase = 0.51; a.DinoGait = TGait::Run; },
         {}},
        {"a mushroom is eaten: a crunch where it lay",
         [](TSoundView&, TSoundView& a) { a.Food[7] = {123, 0, 456}; },
         {Played(TSound::Crunch, base.Food[7], TSounds::CrunchGain * fx, false)}},
        {"the hero steps into a water pit: water below the ear",
         [](TSoundView&, TSoundView& a) { a.InWater = true; },
         {Played(TSound::Water, TSounds::BelowEar, TSounds::WaterGain * fx, true)}},
        {"Live falls below 25: the heart beats",
         [](TSoundView& b, TSoundView& a) { b.Live = 25; a.Live = 24.75f; },
         {Played(TSound::Heartbeat, {0, 0, 0}, TSounds::HeartbeatGain * fx, true)}},
        {"Live of exactly 25: no heartbeat", [](TSoundView& b, TSoundView& a) { b.Live = 26; a.Live = 25; }, {}},
    };
    for (const EventCase& c : cases) {
        // A new TSounds for each row keeps loops and earlier views from leaking into the next one.
        // Its first step starts the wind and takes `before` as the view to compare with; those
        // events are dropped, so the second step holds only what the change caused.
        TSounds sounds(kVolumes);
        TSoundView before = base;
        TSoundView after = base;
        c.change(before, after);
        (void)sounds.Step(before);
        const std::vector<TSoundEvent>& got = sounds.Step(after);
        EXPECT_EQ(got, c.expected) << c.what << ": got " << Describe(got) << " expected " << Describe(c.expected);
    }
}

// Loops differ from one-shot sounds in that they give a Play when their state begins and a Stop
// when it ends, with nothing in between. The two used here end separately.
TEST(Sounds, LoopsStopWhenTheirStateEnds) {
    TSounds sounds(kVolumes);
    TSoundView v = Standing();
    (void)sounds.Step(v);
    v.InWater = true;
    // A Live of 10 is under the limit of 25, so this step starts the heartbeat together with the
    // water: two events.
    v.Live = 10;
    EXPECT_EQ(sounds.Step(v).size(), 2u);
    EXPECT_TRUE(sounds.Step(v).empty()) << "loops are started once";
    v.InWater = false;
    EXPECT_EQ(sounds.Step(v), (std::vector{Stopped(TSound::Water)}));
    // A value below zero is still under 25, so the heartbeat needs a lower bound besides the upper
    // one.
    v.Live = -0.35f;  // the game is over: the heart stops
    EXPECT_EQ(sounds.Step(v), (std::vector{Stopped(TSound::Heartbeat)}));
}

// A playing loop takes a new volume by being stopped and started again, and those events come out
// of the next Step rather than out of SetVolumes.
TEST(Sounds, NewVolumesStartThePlayingLoopsAgainAtTheirNewGains) {
    TSounds sounds(kVolumes);
    TSoundView v = Standing();
    v.InWater = true;
    (void)sounds.Step(v);
    sounds.SetVolumes({1.0f, 0.5f});
    // Both stops come before both starts. The wind takes the new music volume 1.0 and the water
    // the new effects volume 0.5. The outer parentheses keep the commas inside the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(sounds.Step(v), (std::vector{Stopped(TSound::Water), Stopped(TSound::Wind),
                                           Played(TSound::Wind, {0, 0, 0}, TSounds::WindGain * 1.0f, true),
                                           Played(TSound::Water, TSounds::BelowEar, TSounds::WaterGain * 0.5f, true)}))
        << Describe(sounds.Step(v));
    EXPECT_TRUE(sounds.Step(v).empty()) << "once";
}

// Sounds come from comparing two views, so a new world would otherwise be heard as a crunch for
// each moved mushroom, and as a footfall and a roar for the dinosaur now running.
TEST(Sounds, ANewGameMakesNoSoundOfTheJumpFromTheOldOne) {
    TSounds sounds(kVolumes);
    TSoundView v = Standing();
    (void)sounds.Step(v);
    // The new world: every mushroom elsewhere, the dinosaur back at its start, running.
    for (glm::vec3& item : v.Food) item.z += 40;
    v.DinoFeet = {1200, 0, 1200};
    v.DinoGait = TGait::Run;
    // Called before the new world's first view is stepped: that view then only becomes the one to
    // compare with. The empty result also shows that the wind, already playing, is not started
    // again.
    sounds.NewGame();
    EXPECT_TRUE(sounds.Step(v).empty()) << Describe(sounds.Step(v));
    v.Food[3] = {1, 0, 1};
    EXPECT_TRUE(Has(sounds.Step(v), TSound::Crunch)) << "the new game is heard from its second step";
}

TEST(Sounds, EffectsAtVolumeZeroStillStartButSilent) {
    // Music at 1 and effects at 0. The wind starts in the first step, whose events are dropped, so
    // the loop below meets effects alone.
    TSounds sounds({1, 0});
    TSoundView v = Standing();
    (void)sounds.Step(v);
    // Together these three changes bring a footfall, a roar, a snap and the water, so one-shot
    // sounds and a loop are both covered.
    v.DinoGait = TGait::Run;
    v.HurtCooldown = 5;
    v.InWater = true;
    for (const TSoundEvent& e : sounds.Step(v)) EXPECT_EQ(e.Gain, 0.0f) << SoundFile(e.Sound);
}

// Steps of 1/60 s walking (4.5 units a step) or sprinting (9) along +X for one second.
int FootfallsIn(TSounds& sounds, TSoundView& v, float perStep, float& gain) {
    // The view is changed in place and `sounds` keeps its distance between calls, so a second call
    // goes on from where the first ended. `gain` takes the value of the last footfall and stays
    // untouched if none is heard.
    int count = 0;
    for (int step = 0; step < 60; ++step) {
        // Only the feet move, so walking and sprinting can be told apart solely by how far they go
        // in a step.
        v.HeroFeet.x += perStep;
        for (const TSoundEvent& e : sounds.Step(v)) {
            if (e.Sound != TSound::HeroStep) continue;
            ++count;
            gain = e.Gain;
            EXPECT_EQ(e.Position, TSounds::BelowEar);
            EXPECT_TRUE(e.Relative);
        }
    }
    return count;
}

TEST(Sounds, TheHerosFootfallsFollowTheDistanceWalked) {
    TSounds sounds(kVolumes);
    TSoundView v = Standing();
    (void)sounds.Step(v);
    float gain = 0;
    // 60 steps of 4.5 make 270 units: footfalls at 110 and 220, with 50 left over.
    EXPECT_EQ(FootfallsIn(sounds, v, 4.5f, gain), 2) << "270 units at one footfall per 110";
    EXPECT_FLOAT_EQ(gain, TSounds::HeroWalkGain * kVolumes.Effects);
    // The 50 left over and 540 new units make 590, which holds three strides of 160 and leaves
    // 110.
    EXPECT_EQ(FootfallsIn(sounds, v, 9.0f, gain), 3) << "540 units at one per 160 (and 50 carried over)";
    EXPECT_FLOAT_EQ(gain, TSounds::HeroSprintGain * kVolumes.Effects);
    // In the air the feet make no sound; a jump of the whole state (a new game) neither.
    v.HeroFeet.y = 30;
    EXPECT_EQ(FootfallsIn(sounds, v, 9.0f, gain), 0);
    // One step back on the ground comes before the leap of 5000, so that the silence is due to the
    // size of the move and not to being in the air.
    v.HeroFeet.y = 0;
    (void)sounds.Step(v);
    v.HeroFeet.x += 5000;
    for (const TSoundEvent& e : sounds.Step(v)) EXPECT_NE(e.Sound, TSound::HeroStep);
}

TEST(Sounds, ALandingThudFollowsAJumpButNotAStepDownALedge) {
    // Runs the same heights with a given upward speed. That speed is the only difference between a
    // jump and a walk off a ledge, so it alone must decide on the thud.
    const auto thuds = [](float firstUpSpeed) {
        TSounds sounds(kVolumes);
        TSoundView v = Standing();
        (void)sounds.Step(v);
        int count = 0;
        // Up and down as the hero's vertical motion goes: lifted, then falling 2 a step.
        v.HeroVertSpeed = firstUpSpeed;
        // The first three rises are the speed less a growing fall: 7.75, then 7.5 - 2 = 5.5, then
        // 7.25 - 4 = 3.25. The first 0 is the touchdown and the second checks that the thud isn't
        // repeated.
        for (float y : {7.75f, 13.25f, 16.5f, 12.0f, 6.0f, 0.0f, 0.0f}) {
            v.HeroFeet.y = y;
            for (const TSoundEvent& e : sounds.Step(v)) {
                if (e.Sound != TSound::Landing) continue;
                ++count;
                EXPECT_EQ(e, Played(TSound::Landing, TSounds::BelowEar, TSounds::LandingGain * kVolumes.Effects, true));
            }
            // Holding the speed at zero or more keeps the ledge run at exactly 0 throughout. In
            // the jump it is still 6.5 at the touchdown.
            v.HeroVertSpeed = std::max(0.0f, v.HeroVertSpeed - 0.25f);
        }
        return count;
    };
    EXPECT_EQ(thuds(7.75f), 1) << "a jump";
    EXPECT_EQ(thuds(0.0f), 0) << "walking off a terrace";
}

// The same events from the real game: what ViewOf reads.
class SoundsFromTheGame : public ::testing::Test {
protected:
    // Members are made in the order they are declared, so the generator is seeded before the game
    // below draws from it.
    SeededRandom seeded{515151};
    StandInGame standIn;
    TGame& game = standIn.game;
    TSounds sounds{kVolumes};

    // Reports what changed since the last view given to `sounds`; anything a test sets up by hand
    // between two calls is therefore heard as well.
    std::vector<TSoundEvent> StepGame() {
        game.Progress(1.0f / 60);
        return sounds.Step(ViewOf(game));
    }
};

TEST_F(SoundsFromTheGame, TheEarIsAtTheHerosEyeLookingWhereTheCameraLooks) {
    THero& hero = *game.Hero;
    hero.YawNode->SetTurnAngle(90);
    const TSoundView v = ViewOf(game);
    EXPECT_NEAR(v.Ear.Position.x, hero.Position.x, 1e-3);
    // The eye is 77 above the feet, the height the standing view also gives the ear.
    EXPECT_NEAR(v.Ear.Position.y, hero.Position.y + 77, 1e-3);
    EXPECT_NEAR(v.Ear.Position.z, hero.Position.z, 1e-3);
    // At TurnAngle 90 the camera looks along -X.
    EXPECT_NEAR(v.Ear.Forward.x, -1, 1e-5);
    EXPECT_NEAR(v.Ear.Forward.z, 0, 1e-5);
    EXPECT_NEAR(v.Ear.Up.y, 1, 1e-5);
    EXPECT_FALSE(v.DinoAwake) << "the dinosaur starts asleep";
    EXPECT_EQ(v.DinoGait, TGait::Other) << "and makes no footfall";
}

TEST_F(SoundsFromTheGame, EatingBitingWaterAndTheWalkCycleAreHeard) {
    THero& hero = *game.Hero;
    (void)sounds.Step(ViewOf(game));

    TObj& item = *game.Food[5];
    // Moving the mushroom by hand already looks like one being eaten, so the view is stepped once
    // before the game runs to use up that false crunch.
    item.Position = hero.Position;
    // A copy, because `item` refers to the live object and its position changes when it is eaten.
    const glm::vec3 lay = item.Position;
    (void)sounds.Step(ViewOf(game));
    const std::vector<TSoundEvent> eaten = StepGame();
    // Stops the test if there is no crunch, since the next line dereferences what the search
    // finds.
    ASSERT_TRUE(Has(eaten, TSound::Crunch)) << Describe(eaten);
    EXPECT_EQ(std::find_if(eaten.begin(), eaten.end(), [](const TSoundEvent& e) { return e.Sound == TSound::Crunch; })->Position, lay);

    hero.Hurt(5);
    EXPECT_TRUE(Has(StepGame(), TSound::Snap));
    hero.Hurt(5);  // still cooling down: no hit, no snap
    EXPECT_FALSE(Has(StepGame(), TSound::Snap));

    TMap& map = *hero.Map;
    // Looks for the first water tile; the last valid row and column are Rows and Cols themselves,
    // hence <=.
    for (int r = 0; r <= map.Rows; ++r) {
        for (int c = 0; c <= map.Cols; ++c) {
            if (!map.Tiles[r][c]->IsWater) continue;
            hero.Position = map.Tiles[r][c]->Position;
            // Ground is moved along with the feet, so that the two agree at the height of the pit.
            hero.Ground = hero.Position.y;
            EXPECT_TRUE(Has(StepGame(), TSound::Water)) << "pit at " << r << ", " << c;
            // The break leaves only the inner loop. Setting r to the last row makes the outer
            // loop's own increment end it too, so just one pit is tried.
            r = map.Rows;
            break;
        }
    }

    // The walk cycle is 30 frames of 30 ms: two footfalls in 0.9 s of steps.
    TDino& dino = *game.Dino;
    dino.SleepSteps = 1;  // wakes on the next step
    (void)StepGame();
    dino.setAnimation(dino.WalkAnim);
    // Frame 7 of 30 is phase 0.23. The 54 steps of 1/60 s last 0.9 s, exactly one cycle, so the
    // walk ends near 0.23 again after passing 0.5 and the wrap once each.
    dino.SetCurrentFrame(dino.StartFrame() + 7);  // a quarter through: no footfall at either end
    (void)sounds.Step(ViewOf(game));
    int footfalls = 0;
    for (int step = 0; step < 54; ++step) {
        // Only the dinosaur is advanced, without game.Progress, so the rest of the game takes no
        // step during the count.
        dino.DoProgress(1.0 / 60);
        for (const TSoundEvent& e : sounds.Step(ViewOf(game))) footfalls += e.Sound == TSound::DinoWalkStep ? 1 : 0;
    }
    EXPECT_EQ(footfalls, 2);
}

}  // namespace
