/*
 * Drives a game session frame by frame with a scripted player and records it, noting on the way
 * what happened to the hero. The player puts its input into one controls object, and the session
 * reads that object through an adapter that turns mouse motion into whole pixels. One seed feeds
 * both the session and the player's random source. The flags gathered over the frames are
 * afterwards held against the words in the fixture's table entry.
 */
#include "tests/replay/FixtureGames.h"

#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "shell/session/GameRun.h"
#include "tests/TestData.h"
#include "tests/soak/SoakPlayer.h"

#include <cmath>
#include <memory>

namespace replay {

std::span<const FixtureGame> FixtureGames() {
    // Static because the returned span only points at the array. A MeetDinoAfter of 1e9 seconds
    // lies far beyond the length of these games, so that player never seeks the dinosaur, while 0
    // sends it from the start.
    static const FixtureGame games[] = {
        {"walk", 11, 60, 1e9, false, "walk"},
        {"eat-drink", 3, 120, 1e9, false, "walk eat drink"},
        {"bite", 7, 60, 5, false, "bite"},
        {"over-restart", 7, 120, 0, true, "bite over"},
    };
    return games;
}

namespace {

// The soak player's mouse turned into whole pixels, as a real mouse reports it, the rest carried.
class WholePixels : public input::Controls {
public:
    explicit WholePixels(input::Controls& fine) : fine_(&fine) {}
    [[nodiscard]] bool IsHeld(input::Action action) const override { return fine_->IsHeld(action); }
    [[nodiscard]] bool IsKeyDown(input::Key key) const override { return fine_->IsKeyDown(key); }
    void CursorPos(std::array<float, 2>& Delta) override {
        std::array<float, 2> fine{0, 0};
        fine_->CursorPos(fine);
        for (int i = 0; i < 2; ++i) {
            carried_[i] += fine[i];
            // Truncation goes toward zero, so the rest keeps its sign: two moves of 0.6 give 0,
            // then 1 with about 0.2 carried. Adding 0.0f turns the -0 that trunc makes of -0.4
            // into plain 0.
            Delta[i] = std::trunc(carried_[i]) + 0.0f;
            carried_[i] -= Delta[i];
        }
    }

private:
    // Not owned: the wrapped controls must outlive this object.
    input::Controls* fine_;
    std::array<float, 2> carried_{0, 0};
};

}  // namespace

FixtureRun RecordFixture(const FixtureGame& fixture, const std::filesystem::path& file) {
    FakeControls live;
    WholePixels mouse(live);
    SessionOptions options;
    options.Seed = fixture.Seed;
    options.Record = std::filesystem::absolute(file);
    PlaySession session(mouse, options);
    GameRun game(session, testdata::DataDir());
    soak::SoakRandom random(fixture.Seed);
    auto player = std::make_unique<soak::SoakPlayer>(game.Game(), live, random, fixture.MeetDinoAfter);
    FixtureRun run;
    const auto frameCount = static_cast<std::uint64_t>(std::llround(fixture.Seconds * 60));
    std::uint64_t gameStart = 0;
    std::uint64_t overAt = 0;
    run.Games = 1;
    const glm::vec3 start = game.Game().Hero->Position;
    for (std::uint64_t frame = 0; frame < frameCount; ++frame) {
        if (game.Over() && fixture.RestartAfterEnd && run.Steps >= overAt + 180) {
            // Enter, as the window takes it: before the frame's steps, a new game of the same world.
            game.NewGame();
            // The new game's player stays away from the dinosaur.
            player = std::make_unique<soak::SoakPlayer>(game.Game(), live, random, 1e9);
            gameStart = run.Steps;
            ++run.Games;
        }
        // The player's clock starts again at 0 with each new game, while run.Steps counts on over
        // the whole recording.
        player->Play(static_cast<double>(run.Steps - gameStart) * StepSeconds, game.Over());
        const THero& hero = *game.Game().Hero;
        // Copied before the frame runs, since a rise across it is what counts as eating or
        // drinking.
        const float eat = hero.Eat;
        const float water = hero.Water;
        const bool wasOver = game.Over();
        run.Steps += static_cast<std::uint64_t>(game.Frame(1.0 / 60));
        run.Ate = run.Ate || game.Game().Hero->Eat > eat;
        run.Drank = run.Drank || game.Game().Hero->Water > water;
        run.Bitten = run.Bitten || game.Game().Hero->HurtCooldown > 0;
        // Only the frame in which a game ends sets overAt; setting it on later frames too would
        // keep pushing the restart away.
        if (game.Over() && !wasOver) {
            run.Over = true;
            overAt = run.Steps;
        }
        run.Walked = run.Walked || glm::length(game.Game().Hero->Position - start) > 800;
    }
    run.Digest = game.Digest();
    session.Finish();
    return run;
}

std::string MissingFromRun(const FixtureGame& game, const FixtureRun& run) {
    const std::string shows = game.Shows;
    std::string missing;
    // A substring search, so no word here may be part of another. Missing words come out in the
    // order of the calls below, not in that of Shows.
    const auto want = [&](const char* what, bool shown) {
        if (shows.find(what) != std::string::npos && !shown) missing += std::string(missing.empty() ? "" : " ") + what;
    };
    want("walk", run.Walked);
    want("bite", run.Bitten);
    want("eat", run.Ate);
    want("drink", run.Drank);
    want("over", run.Over && (!game.RestartAfterEnd || run.Games >= 2));
    return missing;
}

std::filesystem::path FixtureDir() { return GRALLOW_FIXTURE_DIR; }

}  // namespace replay
