// The game's clocks on its steps: the 300 ms tick every 18 steps and the minute every 3,600 give
// the stats and minutes the wall-clock timers gave at any steady frame rate, and a game paused for
// ten minutes of frames goes on bit for bit where it stopped.
#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "creatures/u_Obj.h"
#include "platform/app/Timer.h"
#include "shell/session/GameFrames.h"
#include "shell/session/GameRun.h"
#include "shell/session/GameStep.h"
#include "shell/layout/StatusTexts.h"
#include "tests/TestData.h"
#include "tests/soak/GameState.h"
#include "tests/soak/HuntRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Key = TestKey;

// What the bar and the hero show at one status tick.
struct TickFigures {
    std::string Shown;  // the four labels, as the bar showed them before the Tick
    float Live, Eat, Water, Power;
    int HurtCooldown;
    std::int32_t Minutes;
    bool Over;
    friend bool operator==(const TickFigures& a, const TickFigures& b) {
        const auto same = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; };
        return a.Shown == b.Shown && same(a.Live, b.Live) && same(a.Eat, b.Eat) && same(a.Water, b.Water) &&
               same(a.Power, b.Power) && a.HurtCooldown == b.HurtCooldown && a.Minutes == b.Minutes && a.Over == b.Over;
    }
};

struct Figures {
    std::vector<TickFigures> Ticks;
    std::int32_t Minutes = 0;
    std::vector<std::int32_t> MinuteAtTick;  // the minutes lived when each tick ran
};

TickFigures FiguresOf(const THero& hero, const StatusBar& bar, std::int32_t minutes, bool over) {
    return {bar.guiLive->Text.Text() + " " + bar.guiEat->Text.Text() + " " + bar.guiWater->Text.Text() + " " +
                bar.guiPower->Text.Text(),
            hero.Live, hero.Eat, hero.Water, hero.Power, hero.HurtCooldown, minutes, over};
}

// Walks, sprints (so the tick's Power matters), drinks where it finds water, turns, jumps: a new
// move every 0.7 s of game time.
soak::HeroScript Play() {
    return [last = -1](soak::SoakWorld& world, double seconds) mutable {
        const int move = static_cast<int>(std::floor(seconds / 0.7 + 1e-9));
        if (move == last) return;
        last = move;
        FakeControls& c = world.Controls();
        c.keys.clear();
        c.chars.clear();
        switch (move % 6) {
            case 0: c.chars = {'w'}; c.keys = {Key::Shift}; break;
            case 1: c.chars = {'w', 'd'}; c.keys = {Key::Shift}; break;
            case 2: c.keys = {Key::Space, Key::Up}; break;
            case 3: c.mouse = {60, -5}; c.keys = {Key::Left, Key::Shift}; break;
            case 4: c.chars = {'s'}; break;
            default: c.mouse = {-35, 5}; c.chars = {'a'}; c.keys = {Key::Shift}; break;
        }
    };
}

// The game as the window ran it before its clocks counted steps: a 300 ms and a 60 s timer on a
// millisecond clock, checked before each frame's steps, at a steady `fps`.
Figures WallClockGame(double fps, double seconds, bool dinoAway = false) {
    soak::ScriptedGame scripted(11);
    TGame& game = scripted.Game();
    if (dinoAway) game.Dino->Life = 0;
    THero& hero = *game.Hero;
    StatusBar bar = BuildStatusBar();
    app::Timer info(300, 0);
    app::Timer minutes(60000, 0);
    bool counting = true;  // the minute timer was disabled at the end
    GameFrames frames(game);
    const auto script = Play();
    Figures f;
    bool over = false;
    std::uint64_t steps = 0;
    const auto frameCount = static_cast<std::uint64_t>(seconds * fps + 0.5);
    // The timers are looked at before each frame's steps, and once more after the play: the
    // events of the frame that would come next.
    for (std::uint64_t frame = 0; frame <= frameCount; ++frame) {
        const auto nowMs = static_cast<std::uint64_t>(static_cast<double>(frame) * 1000 / fps + 1e-6);
        if (info.Due(nowMs)) {
            ShowStats(bar, hero.Live, hero.Eat, hero.Water, hero.Power);
            hero.Tick();
            if (IsGameOver(hero.Live) && !over) {
                over = true;
                counting = false;
            }
            f.Ticks.push_back(FiguresOf(hero, bar, f.Minutes, over));
        }
        if (counting && minutes.Due(nowMs)) ++f.Minutes;
        if (frame == frameCount) break;
        script(scripted.World(), static_cast<double>(steps) * StepSeconds);
        soak::SoakWorld& world = scripted.World();
        steps += static_cast<std::uint64_t>(
            frames.Advance(game, 1.0 / fps, [&] { FixedGameStep(world.Scene(), game, world.Controls()); }));
    }
    return f;
}

// The figures of each status tick as the run shows them, the minutes as they were before the step.
class TickWatch : public RunWatcher {
public:
    TickWatch(GameRun& run, Figures& figures) : run_(run), f_(figures) {}
    void StepTaken() override { minutesBefore_ = run_.Minutes(); }
    void Ticked() override {
        f_.Ticks.push_back(FiguresOf(*run_.Game().Hero, run_.Status(), minutesBefore_, run_.Over()));
    }

private:
    GameRun& run_;
    Figures& f_;
    std::int32_t minutesBefore_ = 0;
};

// The same game on the game's clocks, as the window runs it now (GameRun). With `pauseAt` it is
// paused once that much game time has passed, for ten minutes of frames in which every key the
// player has is held and the mouse moves; then it resumes.
Figures StepClockGame(soak::ScriptedGame& scripted, double fps, double seconds, double pauseAt = -1,
                      bool dinoAway = false) {
    TGame& game = scripted.Game();
    if (dinoAway) game.Dino->Life = 0;
    GameRun& run = scripted.World().Run();
    const auto script = Play();
    Figures f;
    TickWatch watch(run, f);
    run.Watch(&watch);
    std::uint64_t steps = 0;
    std::uint64_t pausedFrames = 0;
    bool resumed = false;
    FakeControls held;  // the player's hands when the pause began
    const auto pauseFrames = static_cast<std::uint64_t>(600 * fps);
    const auto frameCount = static_cast<std::uint64_t>(seconds * fps + 0.5);
    for (std::uint64_t frame = 0; frame < frameCount + pausedFrames; ++frame) {
        const bool paused =
            pauseAt >= 0 && static_cast<double>(steps) * StepSeconds >= pauseAt && pausedFrames < pauseFrames;
        FakeControls& c = scripted.World().Controls();
        if (paused) {
            if (pausedFrames++ == 0) held = c;
            c.chars = {'w', 'a', 's', 'd'};
            c.keys = {Key::Up, Key::Left, Key::Shift, Key::Space, Key::F2, Key::F3};
            c.mouse = {100, 100};
        } else {
            if (pausedFrames > 0 && !resumed) {
                // Resuming: the keys are let go as they were held before, and the shell drops
                // what the mouse did while paused.
                c.keys = held.keys;
                c.chars = held.chars;
                c.mouse = held.mouse;
                resumed = true;
            }
            script(scripted.World(), static_cast<double>(steps) * StepSeconds);
        }
        const std::uint64_t lived = run.Lasted();
        steps += static_cast<std::uint64_t>(run.Frame(1.0 / fps, paused));
        if (paused) {
            EXPECT_EQ(run.Lasted(), lived) << "the game time ran on while paused, frame " << frame;
        }
    }
    run.Watch(nullptr);
    f.Minutes = run.Minutes();
    return f;
}

class GameClocks : public ::testing::Test {
protected:
    testdata::CurrentDir keepDir{std::filesystem::current_path()};
};

void ExpectSameFigures(const Figures& wall, const Figures& steps, const std::string& what) {
    ASSERT_EQ(wall.Ticks.size(), steps.Ticks.size()) << what;
    for (std::size_t i = 0; i < wall.Ticks.size(); ++i) {
        const TickFigures& a = wall.Ticks[i];
        const TickFigures& b = steps.Ticks[i];
        EXPECT_TRUE(a == b) << what << ", tick " << i + 1 << ": shown " << a.Shown << " / " << b.Shown << ", Live "
                            << a.Live << " / " << b.Live << ", Water " << a.Water << " / " << b.Water << ", Power "
                            << a.Power << " / " << b.Power << ", minutes " << a.Minutes << " / " << b.Minutes;
    }
    EXPECT_EQ(wall.Minutes, steps.Minutes) << what;
}

TEST_F(GameClocks, StepsGiveTheStatsAndMinutesOfTheWallClockTimers) {
    for (const double fps : {10.0, 60.0, 144.0}) {
        const std::string what = std::to_string(static_cast<int>(fps)) + " fps";
        const Figures wall = WallClockGame(fps, 12);
        EXPECT_EQ(wall.Ticks.size(), 40u) << what;
        soak::ScriptedGame scripted(11);
        ExpectSameFigures(wall, StepClockGame(scripted, fps, 12), what);
    }
}

TEST_F(GameClocks, MinutesCountOnStepsAsTheyDidOnTheClock) {
    for (const double fps : {10.0, 60.0, 144.0}) {
        const std::string what = std::to_string(static_cast<int>(fps)) + " fps";
        // Without the dinosaur the hero lives that long (thirst takes its health from 75 s on).
        const Figures wall = WallClockGame(fps, 125, true);
        EXPECT_EQ(wall.Minutes, 2) << what;
        EXPECT_EQ(wall.Ticks.size(), 416u) << what;
        soak::ScriptedGame scripted(11);
        ExpectSameFigures(wall, StepClockGame(scripted, fps, 125, -1, true), what);
    }
}

TEST_F(GameClocks, AGamePausedForTenMinutesGoesOnBitForBitWhereItStopped) {
    for (const double fps : {60.0, 144.0}) {
        const std::string what = std::to_string(static_cast<int>(fps)) + " fps";
        soak::ScriptedGame straight(11);
        const Figures expected = StepClockGame(straight, fps, 12);
        soak::ScriptedGame paused(11);
        const Figures got = StepClockGame(paused, fps, 12, 5.3);
        ExpectSameFigures(expected, got, what);
        soak::ExpectSame(soak::StateOf(paused.Game()), soak::StateOf(straight.Game()), what.c_str());
    }
}

}  // namespace
