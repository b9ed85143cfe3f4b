#include "bench/HuntHeroes.h"

#include "bench/HuntProbe.h"
#include "creatures/u_Cycle.h"
#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "creatures/u_PathFind.h"
#include "creatures/u_Step.h"
#include "shell/session/StepClock.h"
#include "terrain/Grid2D.h"
#include "terrain/u_Tile.h"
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
constexpr std::uint64_t TickSteps = 18;  // 300 ms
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

    [[nodiscard]] FakeControls& Controls() { return controls_; }

    void Stand() {
        controls_.keys.clear();
        controls_.mouse = {0, 0};
    }

    // One frame straight towards (X, Z) by the walking keys whatever way the hero faces; true
    // once within a step of it.
    bool StepToward(float X, float Z, bool Sprint = false) {
        controls_.keys.clear();
        const THero& hero = *game_.Hero;
        const float dx = X - hero.Position.x;
        const float dz = Z - hero.Position.z;
        if (std::hypot(dx, dz) < 6) return true;
        const float psi = hero.YawNode->TurnAngle() * std::numbers::pi_v<float> / 180;
        // Forward is along (-sin, -cos) of the turn angle, the right side along (cos, -sin).
        const float forward = -(dx * std::sin(psi) + dz * std::cos(psi));
        const float right = dx * std::cos(psi) - dz * std::sin(psi);
        const float least = 0.35f * std::hypot(dx, dz);
        if (forward > least) controls_.keys.insert(Key::Up);
        if (forward < -least) controls_.keys.insert(Key::Down);
        if (right > least) controls_.keys.insert(Key::Right);
        if (right < -least) controls_.keys.insert(Key::Left);
        if (Sprint) controls_.keys.insert(Key::Shift);
        return false;
    }

    // Turns the view towards (X, Z) by the mouse; the keys are left as they are.
    void Face(float X, float Z) {
        const THero& hero = *game_.Hero;
        const float want = std::atan2(-(X - hero.Position.x), -(Z - hero.Position.z)) * 180 / std::numbers::pi_v<float>;
        const float error = Wrap180(want - hero.YawNode->TurnAngle());
        controls_.mouse = {std::clamp(-error / MouseDegrees, -MaxTurnPixels, MaxTurnPixels), 0};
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

// Route lengths from Cell to every cell reachable from it (-1 elsewhere), into Grid.
void FloodFrom(const TMap& Map, Grid2D<TPathCell>& Grid, TCell Cell) {
    std::vector<TCell> route;
    std::int32_t length = 0;
    if (Grid.RowCount() != Map.Rows + 1) Grid.Resize(Map.Rows + 1, Map.Cols + 1);
    // From a border cell, which the flood never enters, so it labels every reachable cell.
    (void)FindPath(Map.Maze, Grid, Map.Rows, Map.Cols, route, length, 0, 0, Cell.Row, Cell.Col);
}

// Cells on branches that end in a dead end: what is left after open cells with one open neighbour
// or none are taken away again and again.
Grid2D<bool> DeadEnds(const TMap& Map) {
    Grid2D<bool> dead;
    dead.Resize(Map.Rows + 1, Map.Cols + 1);
    const auto open = [&](int r, int c) { return r > 0 && c > 0 && r < Map.Rows && c < Map.Cols && !Map.Maze[r][c] && !dead[r][c]; };
    for (bool changed = true; changed;) {
        changed = false;
        for (int r = 1; r < Map.Rows; ++r) {
            for (int c = 1; c < Map.Cols; ++c) {
                if (!open(r, c)) continue;
                const int ways = open(r + 1, c) + open(r - 1, c) + open(r, c + 1) + open(r, c - 1);
                if (ways <= 1) {
                    dead[r][c] = true;
                    changed = true;
                }
            }
        }
    }
    return dead;
}

bool Level(const TMap& Map, TCell A, TCell B) {
    return std::abs(Map.Tiles[A.Row][A.Col]->Height - Map.Tiles[B.Row][B.Col]->Height) < 30;
}

bool Walkable(const TMap& Map, TCell C) {
    return C.Row > 0 && C.Col > 0 && C.Row < Map.Rows && C.Col < Map.Cols && !Map.Maze[C.Row][C.Col];
}

glm::vec2 CentreOf(const TMap& Map, TCell C) {
    const glm::vec3& p = Map.Tiles[C.Row][C.Col]->Position;
    return {p.x, p.z};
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
            case HeroKind::Edge:
            case HeroKind::TimedEdge:
                hasTarget_ = ChooseEdge(grid);
                break;
            case HeroKind::Corner:
                hasTarget_ = ChooseCorner(grid);
                break;
            case HeroKind::FleeMaze:
            case HeroKind::FleeMazeOpen:
                deadEnds_ = DeadEnds(map);
                break;
            default:
                break;
        }
    }

    [[nodiscard]] bool HadTarget() const { return hasTarget_; }

    void Play(double Now) {
        const glm::vec3 dino = game_.Dino->Position;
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
            case HeroKind::FleeMaze:
            case HeroKind::FleeMazeOpen: {
                if (Now >= nextChoice_) ChooseMazeRefuge(Now);
                const bool near = HeroToDino() < SprintWithin;
                if (walking_ && pilot_.WalkTo(Now, target_, 120, near)) walking_ = false;
                if (!walking_) pilot_.Stand();
                break;
            }
            case HeroKind::WallPit:
                // Waits in the pit until the dinosaur comes in after it, then slips out to a far cell.
                if (!hasTarget_) {
                    pilot_.Stand();
                } else if (!leaving_) {
                    if (!arrived_) arrived_ = pilot_.WalkTo(Now, target_, 60, false);
                    if (arrived_) pilot_.Stand();
                    if (arrived_ && HeroToDino() < LeavePitDistance) LeaveThePit();
                } else {
                    if (!away_) away_ = pilot_.WalkTo(Now, exit_, 120, true);
                    if (away_) pilot_.Stand();
                }
                break;
            case HeroKind::Edge:
            case HeroKind::Corner: {
                // Stands by the edge (the corner) facing the dinosaur; as it comes into the hero's
                // tile, steps over into the other tile (the one of the four farthest from it).
                if (!AtItsPlace(Now)) break;
                const TCell dinoCell{game_.Dino->CellRow, game_.Dino->CellCol};
                const bool dinoIn = dinoCell == pilot_.HeroCell();
                if (dinoIn && !dinoWasIn_) {
                    std::size_t best = spot_;
                    float far = -1;
                    for (std::size_t k = 0; k < spots_.size(); ++k) {
                        if (k == spot_) continue;
                        const float d = std::hypot(spots_[k].x - dino.x, spots_[k].y - dino.z);
                        if (d > far) {
                            far = d;
                            best = k;
                        }
                    }
                    spot_ = best;
                }
                dinoWasIn_ = dinoIn;
                (void)pilot_.StepToward(spots_[spot_].x, spots_[spot_].y);
                pilot_.Face(dino.x, dino.z);
                break;
            }
            case HeroKind::TimedEdge:
                // Over the edge and back every 0.35 s, never looking round.
                if (!AtItsPlace(Now)) break;
                if (Now >= nextChoice_) {
                    nextChoice_ = Now + 0.35;
                    spot_ = 1 - spot_;
                }
                (void)pilot_.StepToward(spots_[spot_].x, spots_[spot_].y);
                break;
            case HeroKind::Circle:
                Circle(Now, dino);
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
    static constexpr float SprintWithin = 900;
    static constexpr float CircleNear = 160;
    static constexpr float CircleFar = 220;

    // For the footwork heroes: stands where there is no place for it, else walks to its place's
    // tile first; true from the step after it got there.
    bool AtItsPlace(double Now) {
        if (!hasTarget_) {
            pilot_.Stand();
            return false;
        }
        if (arrived_) return true;
        arrived_ = pilot_.WalkTo(Now, target_, 60, false);
        return false;
    }

    [[nodiscard]] float HeroToDino() const {
        const glm::vec3 d = game_.Dino->Position - game_.Hero->Position;
        return std::hypot(d.x, d.z);
    }

    // The tile nearest the spawn (by maze distance) with an open neighbour on level ground, to walk
    // to first: a spot 30 units inside the edge and one 60 units over it.
    bool ChooseEdge(const Grid2D<TPathCell>& Grid) {
        const TMap& map = pilot_.Map();
        const TCell steps[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        const auto edge = [&](TCell home, TCell& step) {
            if (!Walkable(map, home)) return false;
            for (const TCell s : steps) {
                const TCell n{home.Row + s.Row, home.Col + s.Col};
                if (!Walkable(map, n) || !Level(map, home, n)) continue;
                step = s;
                return true;
            }
            return false;
        };
        TCell step{};
        if (!BestCell(map, Grid, target_, [&](int r, int c, std::int32_t d) { return edge({r, c}, step) ? -d : None; })) {
            return false;
        }
        (void)edge(target_, step);
        const glm::vec2 centre = CentreOf(map, target_);
        const glm::vec2 dir(static_cast<float>(step.Row), static_cast<float>(step.Col));
        spots_ = {centre + 170.0f * dir, centre + 260.0f * dir};
        spot_ = 0;
        arrived_ = target_ == pilot_.HeroCell();
        return true;
    }

    // The tile nearest the spawn (by maze distance) with a corner where all four tiles are open and
    // level, to walk to first: a spot 45 units in from both edges in each.
    bool ChooseCorner(const Grid2D<TPathCell>& Grid) {
        const TMap& map = pilot_.Map();
        const auto corner = [&](TCell home, int& sr, int& sc) {
            if (!Walkable(map, home)) return false;
            for (const int r : {1, -1}) {
                for (const int c : {1, -1}) {
                    bool ok = true;
                    for (const TCell t : {TCell{home.Row + r, home.Col}, TCell{home.Row, home.Col + c}, TCell{home.Row + r, home.Col + c}}) {
                        ok = ok && Walkable(map, t) && Level(map, home, t);
                    }
                    if (!ok) continue;
                    sr = r;
                    sc = c;
                    return true;
                }
            }
            return false;
        };
        int sr = 0;
        int sc = 0;
        if (!BestCell(map, Grid, target_, [&](int r, int c, std::int32_t d) { return corner({r, c}, sr, sc) ? -d : None; })) {
            return false;
        }
        (void)corner(target_, sr, sc);
        const glm::vec2 at = CentreOf(map, target_) + 200.0f * glm::vec2(sr, sc);
        spots_.clear();
        for (const int ir : {-1, 1}) {
            for (const int ic : {-1, 1}) spots_.push_back(at + 45.0f * glm::vec2(ir * sr, ic * sc));
        }
        spot_ = 0;  // the corner tile's own
        arrived_ = target_ == pilot_.HeroCell();
        return true;
    }

    // Strafes round the dinosaur facing it, keeping 160-220 units off; waits for it facing it while
    // it is far. Stuck against a wall, it strafes the other way.
    void Circle(double Now, const glm::vec3& Dino) {
        const THero& hero = *game_.Hero;
        pilot_.Stand();
        pilot_.Face(Dino.x, Dino.z);
        const float d = HeroToDino();
        if (d > 700) return;
        FakeControls& keys = Controls();
        keys.keys.insert(strafeRight_ ? Key::Right : Key::Left);
        if (d > CircleFar) keys.keys.insert(Key::Up);
        if (d < CircleNear) keys.keys.insert(Key::Down);
        if (Now >= circleCheckAt_) {
            if (std::hypot(hero.Position.x - circleX_, hero.Position.z - circleZ_) < 40) strafeRight_ = !strafeRight_;
            circleCheckAt_ = Now + 1;
            circleX_ = hero.Position.x;
            circleZ_ = hero.Position.z;
        }
    }

    FakeControls& Controls() { return pilot_.Controls(); }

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

    // The cell a few steps away that lies farthest from the dinosaur along the maze (the straight
    // distance breaks ties); avoiding dead ends, none on a branch that ends in one unless the hero
    // stands on such a branch and no other is near.
    void ChooseMazeRefuge(double Now) {
        nextChoice_ = Now + FleeEvery;
        const TMap& map = pilot_.Map();
        FloodFrom(map, fromDino_, {game_.Dino->CellRow, game_.Dino->CellCol});
        const Grid2D<TPathCell>& grid = pilot_.Flood();
        const glm::vec3 dino = game_.Dino->Position;
        const bool open = kind_ == HeroKind::FleeMazeOpen;
        const auto score = [&](bool avoid) {
            return [&, avoid](int r, int c, std::int32_t d) {
                if (!OpenGround(map, r, c) || d > FleeSteps || fromDino_[r][c].Dist < 0) return None;
                if (avoid && deadEnds_[r][c]) return None;
                const glm::vec3& p = map.Tiles[r][c]->Position;
                return fromDino_[r][c].Dist * 10000.0 + std::hypot(p.x - dino.x, p.z - dino.z);
            };
        };
        walking_ = (open && BestCell(map, grid, target_, score(true))) || BestCell(map, grid, target_, score(false));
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
    std::vector<glm::vec2> spots_;
    std::size_t spot_ = 0;
    bool dinoWasIn_ = false;
    bool strafeRight_ = true;
    double circleCheckAt_ = 0;
    float circleX_ = 0;
    float circleZ_ = 0;
    Grid2D<TPathCell> fromDino_;
    Grid2D<bool> deadEnds_;
};

float DegreesOff(const TDino& Dino, const glm::vec3& P) {
    const float bearing = std::atan2(P.x - Dino.Position.x, P.z - Dino.Position.z) * 180 / std::numbers::pi_v<float>;
    return std::abs(Wrap180(bearing - Dino.Heading));
}

// Watches the dinosaur every step: its bites, its body against the hero and the ground, and
// whether it gets anywhere (sampled once a second; stuck when for 10 s it stayed near one spot and
// landed no bite, the hero alive).
class DinoWatch {
public:
    explicit DinoWatch(const TGame& Game) : game_(Game), start_(Game.Dino->Position) {}

    void Look(double Now, RunResult& Result) {
        const TDino& dino = *game_.Dino;
        const THero& hero = *game_.Hero;
        ++Result.Steps;
        CountRoars(Now, Result);
        CountBites(Result);
        CountHurts(Now, Result);
        CheckBody(Result);
        ++step_;
        // Not before it first moves over the ground (it may sleep at the start, settling on its feet).
        if (!moved_) moved_ = std::hypot(dino.Position.x - start_.x, dino.Position.z - start_.z) > 1;
        if (Result.Stuck || Now < nextSample_ || hero.Live < 0 || !moved_) return;
        nextSample_ = Now + 1;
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

    // A bite starts with the switch into the bite clip and with each new cycle of it; it is dropped
    // when the clip is left before the jaws closed.
    void CountBites(RunResult& Result) {
        const TDino& dino = *game_.Dino;
        const bool biting = dino.CurrentAnim == dino.ActionAnim;
        const double phase = biting ? CyclePhase(dino) : 0;
        if (biting && !wasBiting_) {
            ++Result.BitesStarted;
            jawsClosed_ = false;
        } else if (biting) {
            if (CrossedMark(bitePhase_, phase, dino.JawsClosePhase)) jawsClosed_ = true;
            if (phase < bitePhase_ && jawsClosed_) {
                ++Result.BitesStarted;
                jawsClosed_ = false;
            }
        } else if (wasBiting_ && !jawsClosed_) {
            ++Result.BitesDropped;
        }
        wasBiting_ = biting;
        bitePhase_ = phase;
    }

    void CountHurts(double Now, RunResult& Result) {
        const TDino& dino = *game_.Dino;
        const THero& hero = *game_.Hero;
        if (hero.HurtCooldown > cooldown_ && hero.Live < live_) {
            ++Result.Hurts;
            const float d = std::hypot(dino.Position.x - hero.Position.x, dino.Position.z - hero.Position.z);
            Result.HurtsPointBlank += d < 60;
            if (Result.Hurts == 1) Result.FirstBiteOffDegrees = static_cast<int>(DegreesOff(dino, hero.Position));
            samples_.clear();
        }
        cooldown_ = hero.HurtCooldown;
        live_ = hero.Live;
        if (!Result.Dead && hero.Live < 0) {
            Result.Dead = true;
            Result.SecondsToDeath = Now;
        }
    }

    void CheckBody(RunResult& Result) {
        const TDino& dino = *game_.Dino;
        const THero& hero = *game_.Hero;
        const TMap& map = *game_.World->Map;
        const float apart = std::hypot(dino.Position.x - hero.Position.x, dino.Position.z - hero.Position.z);
        // The posed mesh is looked at every 8th step, while the hero lives.
        if (step_ % 8 != 0 || hero.Live < 0) return;
        probe_.Pose(dino);
        if (apart < 230 && probe_.Inside(hero.Position + glm::vec3(0, hero.YawNode->Position.y, 0))) ++Result.EyeInside;
        if (probe_.InWall(map)) ++Result.WallSteps;
        float above = 0;
        float below = 0;
        if (probe_.Soles(map, above, below)) {
            Result.FeetAbove += above > 20;
            Result.SoleBelow += below > 15;
        }
    }

    std::string Cause() const {
        const TDino& dino = *game_.Dino;
        const TMap& map = *game_.World->Map;
        const THero& hero = *game_.Hero;
        if (std::hypot(dino.Position.x - hero.Position.x, dino.Position.z - hero.Position.z) < 400) return "by the hero";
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
    bool wasBiting_ = false;
    bool jawsClosed_ = false;
    double bitePhase_ = 0;
    int cooldown_ = 0;
    float live_ = 100;
    std::uint64_t step_ = 0;
    BodyProbe probe_;
    glm::vec3 start_;
    bool moved_ = false;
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
        case HeroKind::Edge: return "edge";
        case HeroKind::Corner: return "corner";
        case HeroKind::TimedEdge: return "timed edge";
        case HeroKind::Circle: return "circling";
        case HeroKind::FleeMaze: return "flee maze";
        case HeroKind::FleeMazeOpen: return "flee maze, open";
    }
    return "?";
}

RunResult RunHero(const RunPlan& Plan, std::uint32_t Seed, double Seconds) {
    soak::ScriptedGame game(Seed);
    TGame& played = game.Game();
    if (Plan.Mode == RunMode::DeathGentle) played.SetGentle(true);
    RunResult result;
    Hero hero(Plan.Kind, Seed, played, game.World().Controls());
    DinoWatch watch(played);
    result.HadTarget = hero.HadTarget();
    const bool death = Plan.Mode != RunMode::FirstBite;
    std::uint64_t steps = 0;
    const soak::HuntResult hunt = game.Run(
        FrameRate, Plan.Seconds > 0 ? Plan.Seconds : Seconds,
        [&](soak::SoakWorld&, double now) {
            // The status tick as the window runs it: cool-downs, stamina, food and water.
            if (steps > 0 && steps % TickSteps == 0) played.Hero->Tick();
            ++steps;
            // Food and water kept up: only the dinosaur hurts.
            played.Hero->Eat = 100;
            played.Hero->Water = 100;
            watch.Look(now, result);
            hero.Play(now);
        },
        !death);
    watch.Look(static_cast<double>(hunt.Steps) * StepSeconds, result);  // the step that ended the run
    result.Bitten = hunt.Bitten;
    result.SecondsToBite = hunt.SecondsToBite;
    return result;
}

}  // namespace hunt
