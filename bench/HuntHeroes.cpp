#include "bench/HuntHeroes.h"

#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "creatures/u_PathFind.h"
#include "creatures/u_Step.h"
#include "terrain/Grid2D.h"
#include "terrain/u_World.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace hunt {

namespace {

using Key = TestKey;

constexpr double FrameRate = 60;
constexpr float MouseDegrees = 0.3f;  // the hero's turn per pixel of mouse offset
constexpr float MaxTurnPixels = 40;
// The hero's own stuck watch: moved less than this in that time, it jumps and sidesteps.
constexpr double HeroStuckSeconds = 1.5;
constexpr float HeroStuckDistance = 40;
// The dinosaur's: within this of where it stood 10 s ago, all that time outside the hero's cell.
constexpr double DinoStuckSeconds = 10;
constexpr float DinoStuckDistance = 200;
// Fleeing: the next refuge is chosen this often, among cells this many steps away at most.
constexpr double FleeEvery = 1;
constexpr int FleeSteps = 4;
// The hero in a wall pit leaves once the dinosaur is this near.
constexpr float LeavePitDistance = 260;

float Wrap180(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}

// Walks the hero along routes over the maze by the controls, as a player would: the mouse turns
// it, the arrow keys walk, a jump and a sidestep free it where it sticks.
class Pilot {
public:
    Pilot(const TGame& Game, FakeControls& Controls) : game_(Game), controls_(Controls) {
        const TMap& map = Map();
        grid_.Resize(map.Rows + 1, map.Cols + 1);
    }

    [[nodiscard]] const TMap& Map() const { return *game_.World->Map; }
    [[nodiscard]] TCell HeroCell() const { return {game_.Hero->CellRow, game_.Hero->CellCol}; }

    // Route lengths from the hero's cell to every cell it can reach, into Dist (-1 elsewhere; a wall
    // cell only when it is the hero's own).
    const Grid2D<TPathCell>& Flood() {
        const TMap& map = Map();
        // From a border cell, which the flood never enters, so it labels every reachable cell.
        (void)FindPath(map.Maze, grid_, map.Rows, map.Cols, route_, length_, 0, 0, game_.Hero->CellRow,
                       game_.Hero->CellCol);
        routed_ = false;
        goal_ = {-1, -1};
        return grid_;
    }

    // One frame towards the centre of Goal; true once within Near of it.
    bool WalkTo(double Now, TCell Goal, float Near, bool Sprint) {
        controls_.keys.clear();
        const THero& hero = *game_.Hero;
        const TCell here = HeroCell();
        const TTile& goal = *Map().Tiles[Goal.Row][Goal.Col];
        float x = goal.Position.x;
        float z = goal.Position.z;
        if (!(here == Goal)) {
            if (!(goal_ == Goal) || !routed_ || !OnRoute(here)) Plan(here, Goal);
            if (routed_ && at_ + 1 < route_.size()) {
                const TTile& next = *Map().Tiles[route_[at_ + 1].Row][route_[at_ + 1].Col];
                x = next.Position.x;
                z = next.Position.z;
            }
        }
        const float dx = goal.Position.x - hero.Position.x;
        const float dz = goal.Position.z - hero.Position.z;
        const bool arrived = here == Goal && std::sqrt(dx * dx + dz * dz) < Near;
        if (!arrived && Now >= stuckCheckAt_) {
            if (std::hypot(hero.Position.x - stuckX_, hero.Position.z - stuckZ_) < HeroStuckDistance) {
                dodgeEnds_ = Now + 0.4;
                dodgeLeft_ = !dodgeLeft_;
            }
            stuckCheckAt_ = Now + HeroStuckSeconds;
            stuckX_ = hero.Position.x;
            stuckZ_ = hero.Position.z;
        }
        if (Now < dodgeEnds_) {
            controls_.keys = {dodgeLeft_ ? Key::Left : Key::Right, Key::Space, Key::Up};
            return false;
        }
        Steer(x, z, !arrived, Sprint);
        return arrived;
    }

    void Stand() {
        controls_.keys.clear();
        controls_.mouse = {0, 0};
    }

private:
    bool OnRoute(TCell Here) {
        if (at_ + 1 < route_.size() && route_[at_ + 1] == Here) ++at_;
        return route_[at_] == Here;
    }

    void Plan(TCell Here, TCell Goal) {
        const TMap& map = Map();
        goal_ = Goal;
        at_ = 0;
        routed_ = FindPath(map.Maze, grid_, map.Rows, map.Cols, route_, length_, Here.Row, Here.Col, Goal.Row,
                           Goal.Col);
    }

    void Steer(float X, float Z, bool Walk, bool Sprint) {
        const THero& hero = *game_.Hero;
        const float dx = X - hero.Position.x;
        const float dz = Z - hero.Position.z;
        // Forward is along (-sin, -cos) of the turn angle; the mouse turns it by -0.3 degrees a pixel.
        const float want = std::atan2(-dx, -dz) * 180 / std::numbers::pi_v<float>;
        const float error = Wrap180(want - hero.YawNode->TurnAngle());
        controls_.mouse = {std::clamp(-error / MouseDegrees, -MaxTurnPixels, MaxTurnPixels), 0};
        if (Walk && std::abs(error) < 50) {
            controls_.keys.insert(Key::Up);
            if (Sprint) controls_.keys.insert(Key::Shift);
        }
    }

    const TGame& game_;
    FakeControls& controls_;
    Grid2D<TPathCell> grid_;
    std::vector<TCell> route_;
    std::int32_t length_ = 0;
    std::size_t at_ = 0;
    bool routed_ = false;
    TCell goal_{-1, -1};
    double stuckCheckAt_ = 0;
    float stuckX_ = 0;
    float stuckZ_ = 0;
    double dodgeEnds_ = 0;
    bool dodgeLeft_ = false;
};

// The reachable cell that scores highest (ties to the first in row order); false when none scores.
template <class Score>
bool BestCell(const TMap& Map, const Grid2D<TPathCell>& Grid, TCell& Best, Score ScoreOf) {
    double best = -std::numeric_limits<double>::infinity();
    for (int r = 1; r < Map.Rows; ++r) {
        for (int c = 1; c < Map.Cols; ++c) {
            if (Grid[r][c].Dist < 0) continue;
            const double s = ScoreOf(r, c, Grid[r][c].Dist);
            if (s > best) {
                best = s;
                Best = {r, c};
            }
        }
    }
    return best > -std::numeric_limits<double>::infinity();
}

constexpr double None = -std::numeric_limits<double>::infinity();

bool OpenGround(const TMap& Map, int R, int C) { return !Map.Maze[R][C] && !Map.Tiles[R][C]->IsWater; }

// A pit dug into a wall with a reachable neighbour: the flood labels only its own cell's
// neighbours, so the pit is scored from them.
bool WallPitNear(const TMap& Map, const Grid2D<TPathCell>& Grid, TCell& Pit) {
    std::int32_t best = std::numeric_limits<std::int32_t>::max();
    for (int r = 1; r < Map.Rows; ++r) {
        for (int c = 1; c < Map.Cols; ++c) {
            if (!Map.Maze[r][c] || !Map.Tiles[r][c]->IsWater) continue;
            const TCell around[4] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
            for (const TCell n : around) {
                const std::int32_t d = Grid[n.Row][n.Col].Dist;
                if (d >= 0 && d < best) {
                    best = d;
                    Pit = {r, c};
                }
            }
        }
    }
    return best != std::numeric_limits<std::int32_t>::max();
}

// The hero's plan, asked once a frame.
class Hero {
public:
    Hero(HeroKind Kind, std::uint32_t Seed, const TGame& Game, FakeControls& Controls)
        : kind_(Kind), game_(Game), pilot_(Game, Controls), random_(Seed * 7919u + static_cast<unsigned>(Kind)) {
        const TMap& map = pilot_.Map();
        const Grid2D<TPathCell>& grid = pilot_.Flood();
        switch (kind_) {
            case HeroKind::WalkFar:
                hasTarget_ = BestCell(map, grid, target_, [&](int r, int c, std::int32_t d) {
                    return OpenGround(map, r, c) ? d : None;
                });
                break;
            case HeroKind::Water:
                hasTarget_ = BestCell(map, grid, target_, [&](int r, int c, std::int32_t d) {
                    return map.Tiles[r][c]->IsWater && !map.Maze[r][c] ? -d : None;
                });
                break;
            case HeroKind::Terrace:
                hasTarget_ = BestCell(map, grid, target_, [&](int r, int c, std::int32_t) {
                    return OpenGround(map, r, c) ? map.Tiles[r][c]->Height : None;
                });
                break;
            case HeroKind::WallPit:
                hasTarget_ = WallPitNear(map, grid, target_);
                break;
            default:
                break;
        }
    }

    [[nodiscard]] bool HadTarget() const { return hasTarget_; }

    void Play(double Now) {
        switch (kind_) {
            case HeroKind::Stand:
                pilot_.Stand();
                break;
            case HeroKind::RandomWalk:
                if (!walking_ || Now >= giveUpAt_) NextRandomCell(Now);
                if (pilot_.WalkTo(Now, target_, 120, false)) walking_ = false;
                break;
            case HeroKind::Flee:
            case HeroKind::FleeSprint:
                if (Now >= nextChoice_) ChooseRefuge(Now);
                if (walking_ && pilot_.WalkTo(Now, target_, 120, kind_ == HeroKind::FleeSprint)) walking_ = false;
                if (!walking_) pilot_.Stand();
                break;
            case HeroKind::WallPit:
                // Waits in the pit until the dinosaur comes in after it, then slips out to a far cell.
                if (!hasTarget_) {
                    pilot_.Stand();
                } else if (!leaving_) {
                    if (!arrived_) arrived_ = pilot_.WalkTo(Now, target_, 60, false);
                    if (arrived_) pilot_.Stand();
                    const TDino& dino = *game_.Dino;
                    if (arrived_ && std::hypot(dino.Position.x - game_.Hero->Position.x,
                                               dino.Position.z - game_.Hero->Position.z) < LeavePitDistance) {
                        LeaveThePit();
                    }
                } else {
                    if (!away_) away_ = pilot_.WalkTo(Now, exit_, 120, true);
                    if (away_) pilot_.Stand();
                }
                break;
            default:
                // Walks to its place once and stays there.
                if (!hasTarget_ || arrived_) {
                    pilot_.Stand();
                } else {
                    arrived_ = pilot_.WalkTo(Now, target_, kind_ == HeroKind::WalkFar ? 120 : 60, false);
                }
                break;
        }
    }

private:
    void LeaveThePit() {
        leaving_ = true;
        const TMap& map = pilot_.Map();
        const Grid2D<TPathCell>& grid = pilot_.Flood();
        const glm::vec3 dino = game_.Dino->Position;
        // Away from the dinosaur, a few cells off.
        if (!BestCell(map, grid, exit_, [&](int r, int c, std::int32_t d) {
                if (!OpenGround(map, r, c) || d > 5) return None;
                const glm::vec3& p = map.Tiles[r][c]->Position;
                return static_cast<double>(std::hypot(p.x - dino.x, p.z - dino.z));
            })) {
            away_ = true;
        }
    }

    void NextRandomCell(double Now) {
        const TMap& map = pilot_.Map();
        const Grid2D<TPathCell>& grid = pilot_.Flood();
        std::uniform_real_distribution<double> roll(0, 1);
        hasTarget_ = BestCell(map, grid, target_, [&](int r, int c, std::int32_t d) {
            return OpenGround(map, r, c) && d > 0 && d <= 12 ? roll(random_) : None;
        });
        walking_ = hasTarget_;
        giveUpAt_ = Now + 30;
    }

    // The cell a few steps away that lies farthest from the dinosaur.
    void ChooseRefuge(double Now) {
        nextChoice_ = Now + FleeEvery;
        const TMap& map = pilot_.Map();
        const Grid2D<TPathCell>& grid = pilot_.Flood();
        const glm::vec3 dino = game_.Dino->Position;
        walking_ = BestCell(map, grid, target_, [&](int r, int c, std::int32_t d) {
            if (!OpenGround(map, r, c) || d > FleeSteps) return None;
            const glm::vec3& p = map.Tiles[r][c]->Position;
            return static_cast<double>(std::hypot(p.x - dino.x, p.z - dino.z));
        });
    }

    const HeroKind kind_;
    const TGame& game_;
    Pilot pilot_;
    std::mt19937 random_;
    TCell target_{0, 0};
    bool hasTarget_ = true;
    bool arrived_ = false;
    bool walking_ = false;
    bool leaving_ = false;
    bool away_ = false;
    TCell exit_{0, 0};
    double giveUpAt_ = 0;
    double nextChoice_ = 0;
};

// Samples the dinosaur once a second; stuck when it has stayed near one spot for 10 s without
// once sharing the hero's cell.
class DinoWatch {
public:
    explicit DinoWatch(const TGame& Game) : game_(Game) {}

    void Look(double Now, RunResult& Result) {
        CountRoars(Now, Result);
        if (Result.Stuck || Now < nextSample_) return;
        nextSample_ = Now + 1;
        const TDino& dino = *game_.Dino;
        const THero& hero = *game_.Hero;
        if (dino.CellRow == hero.CellRow && dino.CellCol == hero.CellCol) {
            samples_.clear();
            return;
        }
        samples_.push_back({dino.Position.x, dino.Position.z});
        const std::size_t window = static_cast<std::size_t>(DinoStuckSeconds) + 1;
        if (samples_.size() > window) samples_.erase(samples_.begin());
        if (samples_.size() < window) return;
        for (const auto& s : samples_) {
            if (std::hypot(s[0] - samples_.front()[0], s[1] - samples_.front()[1]) >= DinoStuckDistance) return;
        }
        Result.Stuck = true;
        Result.StuckAt = Now;
        Result.Cause = Cause();
    }

private:
    // The roar comes with each change from walking to running (u_Sounds).
    void CountRoars(double Now, RunResult& Result) {
        const TDino& dino = *game_.Dino;
        const bool walking = dino.CurrentAnim == dino.WalkAnim;
        if (wasWalking_ && dino.Running()) {
            ++Result.Roars;
            roars_.push_back(Now);
            while (Now - roars_.front() > 10) roars_.erase(roars_.begin());
            Result.MostRoarsIn10s = std::max(Result.MostRoarsIn10s, static_cast<int>(roars_.size()));
        }
        wasWalking_ = walking;
    }

    std::string Cause() const {
        const TDino& dino = *game_.Dino;
        const TMap& map = *game_.World->Map;
        if (map.Maze[dino.CellRow][dino.CellCol]) return "in a wall cell";
        // The dinosaur's own search, on a copy of its state.
        std::vector<TCell> path;
        std::int32_t length = 0;
        Grid2D<TPathCell> grid;
        grid.Resize(map.Rows + 1, map.Cols + 1);
        if (!FindPath(map.Maze, grid, map.Rows, map.Cols, path, length, dino.CellRow, dino.CellCol,
                      game_.Hero->CellRow, game_.Hero->CellCol)) {
            return "no route";
        }
        for (std::size_t k = 0; k + 1 < path.size() && k < 3; ++k) {
            const float rise = map.Tiles[path[k + 1].Row][path[k + 1].Col]->Height -
                               map.Tiles[path[k].Row][path[k].Col]->Height;
            if (rise >= UnclimbableRise(dino.StepHeight, dino.FootOffset)) return "climb";
        }
        if (std::abs(Wrap180(dino.TargetHeading - dino.Heading)) > 150) return "facing away";
        return "other";
    }

    const TGame& game_;
    double nextSample_ = 0;
    std::vector<std::array<float, 2>> samples_;
    bool wasWalking_ = false;
    std::vector<double> roars_;
};

}  // namespace

const char* HeroName(HeroKind Kind) {
    switch (Kind) {
        case HeroKind::Stand: return "stand";
        case HeroKind::WalkFar: return "walk far, stand";
        case HeroKind::RandomWalk: return "random walk";
        case HeroKind::Flee: return "flee";
        case HeroKind::FleeSprint: return "flee, sprint";
        case HeroKind::Water: return "in water";
        case HeroKind::Terrace: return "high terrace";
        case HeroKind::WallPit: return "wall pit";
    }
    return "?";
}

RunResult RunHero(HeroKind Kind, std::uint32_t Seed, double Seconds) {
    soak::ScriptedGame game(Seed);
    RunResult result;
    Hero hero(Kind, Seed, game.Game(), game.World().Controls());
    DinoWatch watch(game.Game());
    result.HadTarget = hero.HadTarget();
    const soak::HuntResult hunt = game.Run(
        FrameRate, Seconds,
        [&](soak::SoakWorld&, double now) {
            watch.Look(now, result);
            hero.Play(now);
        },
        true);
    result.Bitten = hunt.Bitten;
    result.SecondsToBite = hunt.SecondsToBite;
    return result;
}

}  // namespace hunt
