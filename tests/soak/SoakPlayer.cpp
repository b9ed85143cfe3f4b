/*
 * Turns the state of the game into held keys and a mouse offset, once a frame. Play clears the
 * last frame's wishes, lets the current plan add new ones to keys_, letters_, mouseX_ and mouseY_,
 * and Apply hands them to the controls. Plans that seek a place go through WalkTo, which follows a
 * route cell by cell and leaves the turning to Steer. The search for water or food and the route
 * search share grid_ and route_, so a flood makes the current route void. Chance comes from
 * random_ alone, so adding or reordering draws changes the whole run for a given seed.
 */
#include "tests/soak/SoakPlayer.h"

#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "creatures/u_Obj.h"
#include "creatures/u_PathFind.h"
#include "terrain/u_World.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace soak {

namespace {

using Key = TestKey;

constexpr float MouseDegrees = 0.3f;  // the hero's turn per pixel of mouse offset
// Caps the turn at 40 * 0.3 = 12 degrees a frame, so facing about takes 15 frames.
constexpr float MaxTurnPixels = 40;
constexpr double StuckSeconds = 1.5;
constexpr float StuckDistance = 40;
// The count runs over the whole walk and is not reset by progress: the seventh stuck check ends
// the plan.
constexpr int StuckLimit = 6;
// The letters the default bindings give the walking actions.
constexpr char KeyForward = 'w';
constexpr char KeyBack = 's';
constexpr char KeyLeft = 'a';
constexpr char KeyRight = 'd';
// The position in this list is the letter's bit in letters_: w 0, s 1, a 2, d 3.
constexpr char Letters[] = {KeyForward, KeyBack, KeyLeft, KeyRight};

// A letter outside the list would get bit 4, which Apply does not look at.
unsigned LetterBit(char c) {
    return static_cast<unsigned>(std::find(std::begin(Letters), std::end(Letters), c) - std::begin(Letters));
}

// fmod leaves a value between -360 and 360 with its sign, so one correction is enough: 270 becomes
// -90, -350 becomes 10.
float Wrap180(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}

}  // namespace

SoakPlayer::SoakPlayer(const TGame& Game, FakeControls& Controls, SoakRandom& Random, double MeetDinoAfter)
    : game_(Game), controls_(Controls), random_(Random), meetDinoAfter_(MeetDinoAfter) {
    const TMap& map = *Game.World->Map;
    // Rows and Cols are the last valid indices, not counts, hence the + 1.
    grid_.Resize(map.Rows + 1, map.Cols + 1);
    // Room for a route through all the cells, so that route_ need not grow while SoakRun watches
    // the live heap.
    route_.reserve(static_cast<std::size_t>(map.Rows + 1) * (map.Cols + 1));
}

void SoakPlayer::Play(double Now, bool GameOver) {
    // Starting from nothing releases whatever the plan does not ask for again; Idle relies on this
    // to stand still.
    keys_ = 0;
    letters_ = 0;
    mouseX_ = 0;
    mouseY_ = 0;
    if (GameOver) {
        // Nothing left to seek: the player hammers the keys and looks about.
        plan_ = Plan::Wander;
        Wander(Now);
    } else {
        // planEnds_ starts at 0, so a first call at time 0 already chooses a plan.
        if (Now >= planEnds_ || planDone_) ChoosePlan(Now);
        const THero& hero = *game_.Hero;
        switch (plan_) {
            case Plan::Wander:
                Wander(Now);
                break;
            case Plan::Idle:
                break;
            case Plan::Drink: {
                const TTile& tile = *game_.World->Map->Tiles[water_.Row][water_.Col];
                if (WalkTo(Now, water_, tile.Position.x, tile.Position.z, 120)) {
                    // Standing still in the water until full.
                    LevelThePitch();
                    // Tested only after arrival. A walk that never arrives ends by its time limit
                    // or by the stuck count.
                    planDone_ = hero.Water >= 100;
                }
                break;
            }
            case Plan::Eat: {
                const TObj& item = *game_.Food[static_cast<std::size_t>(food_)];
                // An exact comparison will do: foodX_ and foodZ_ were copied from this same item
                // when the plan was chosen.
                if (item.Position.x != foodX_ || item.Position.z != foodZ_) {
                    planDone_ = true;  // eaten, by this hero
                    break;
                }
                // With Near at 0 WalkTo can't report arrival, since no distance is below 0. The
                // hero keeps pushing onto the item until it changes place or the plan runs out.
                TCell cell;
                (void)game_.World->Map->CellAt(cell.Row, cell.Col, foodX_, foodZ_);
                (void)WalkTo(Now, cell, foodX_, foodZ_, 0);
                break;
            }
            case Plan::MeetDino: {
                // The goal is the dinosaur's present cell, so WalkTo plans a new route whenever
                // that cell changes.
                const TDino& dino = *game_.Dino;
                // Waits for the bite once close, and goes again when the dinosaur draws back.
                (void)WalkTo(Now, {dino.CellRow, dino.CellCol}, dino.Position.x, dino.Position.z, 100);
                break;
            }
        }
    }

    // At 60 frames a second this starts a burst about every 67 seconds. No number is drawn while a
    // burst runs.
    if (footBurst_ == 0 && random_.Chance(1.0 / 4000)) {
        // 10 to 39 frames, this one included.
        footBurst_ = 10 + random_.Below(30);
        footKey_ = random_.Chance(0.5) ? Key::F2 : Key::F3;
    }
    if (footBurst_ > 0) {
        --footBurst_;
        Press(footKey_);
    }
    Apply();
}

// Needs come first and chance decides only when there are none: the meeting with the dinosaur,
// then thirst, then hunger.
void SoakPlayer::ChoosePlan(double Now) {
    const THero& hero = *game_.Hero;
    planDone_ = false;
    Plan next = Plan::Wander;
    // Looked at only when a plan ends, so a walk to water or food may delay the meeting by up to
    // 60 seconds.
    if (Now >= meetDinoAfter_) {
        next = Plan::MeetDino;
    } else if (hero.Water < 60) {
        next = Plan::Drink;
    } else if (hero.Eat < 70) {
        next = Plan::Eat;
    } else {
        const double roll = random_.Uniform(0, 1);
        // The bounds add up: 55% wander, 10% idle, 20% drink, 15% eat. A roll of 0.7 means drink.
        next = roll < 0.55 ? Plan::Wander : roll < 0.65 ? Plan::Idle : roll < 0.85 ? Plan::Drink : Plan::Eat;
    }
    // The search also fills water_ or food_, which the plan then uses; with nothing in reach the
    // player wanders instead.
    if (next == Plan::Drink && !NearestWater(water_)) next = Plan::Wander;
    if (next == Plan::Eat && !NearestFood(food_)) next = Plan::Wander;
    plan_ = next;
    switch (plan_) {
        case Plan::Wander:
            planEnds_ = Now + random_.Uniform(2, 10);
            // Already due, so Wander draws new keys in this same frame instead of resuming an old
            // segment.
            segmentEnds_ = Now;
            break;
        case Plan::Idle:
            planEnds_ = Now + random_.Uniform(0.5, 4);
            break;
        case Plan::Drink:
        case Plan::Eat:
            planEnds_ = Now + random_.Uniform(30, 60);
            StartWalk();
            if (plan_ == Plan::Eat) {
                foodX_ = game_.Food[static_cast<std::size_t>(food_)]->Position.x;
                foodZ_ = game_.Food[static_cast<std::size_t>(food_)]->Position.z;
            }
            break;
        case Plan::MeetDino:
            // No time limit. Being stuck can still end the plan, and then the test of
            // meetDinoAfter_ picks it again with a fresh walk.
            planEnds_ = std::numeric_limits<double>::infinity();
            StartWalk();
            break;
    }
    // The first stuck check comes 1.5 s into the plan and measures from here, not from where an
    // earlier walk left off.
    stuckCheckAt_ = Now + StuckSeconds;
    stuckX_ = hero.Position.x;
    stuckZ_ = hero.Position.z;
}

void SoakPlayer::StartWalk() {
    moveStyle_ = random_.Below(3);
    sprint_ = random_.Chance(0.4);
    routed_ = false;
    // No cell equals (-1, -1), so the next WalkTo to another cell has to search.
    routeGoal_ = {-1, -1};
    stuckCount_ = 0;
    dodgeEnds_ = 0;
}

void SoakPlayer::PressMove(Key Arrow, char Letter) {
    // Each test excludes one style, so style 2 passes both.
    if (moveStyle_ != 1) Press(Arrow);
    if (moveStyle_ != 0) letters_ |= 1u << LetterBit(Letter);
}

// Keys and sweep are drawn once a segment and repeated each frame, because Play clears the wishes;
// jumps, jitter and flicks are drawn frame by frame.
void SoakPlayer::Wander(double Now) {
    if (Now >= segmentEnds_) {
        segmentEnds_ = Now + random_.Uniform(0.2, 1.5);
        keys_ = 0;
        letters_ = 0;
        moveStyle_ = random_.Below(3);
        // Independent draws: opposite directions may be held together, or none at all.
        if (random_.Chance(0.6)) PressMove(Key::Up, KeyForward);
        if (random_.Chance(0.15)) PressMove(Key::Down, KeyBack);
        if (random_.Chance(0.25)) PressMove(Key::Left, KeyLeft);
        if (random_.Chance(0.25)) PressMove(Key::Right, KeyRight);
        if (random_.Chance(0.3)) Press(Key::Shift);
        hopping_ = random_.Chance(0.05);
        wanderKeys_ = keys_;
        wanderLetters_ = letters_;
        // In pixels a frame: 12 turns the hero by 3.6 degrees.
        turnRate_ = static_cast<float>(random_.Uniform(-12, 12));
        pitchRate_ = static_cast<float>(random_.Uniform(-4, 4));
    }
    keys_ = wanderKeys_;
    letters_ = wanderLetters_;
    if (hopping_ || random_.Chance(0.02)) Press(Key::Space);
    mouseX_ = turnRate_ + static_cast<float>(random_.Uniform(-2, 2));
    mouseY_ = pitchRate_ + static_cast<float>(random_.Uniform(-1, 1));
    // About once in 200 frames. It replaces the sweep for this frame only; the rates stay for the
    // next.
    if (random_.Chance(0.005)) {
        // A flick: far past the pitch limits in one frame.
        mouseX_ = static_cast<float>(random_.Uniform(-300, 300));
        mouseY_ = static_cast<float>(random_.Uniform(-150, 150));
    }
}

// Picks the point to steer at, the next cell of the route or the target itself, then checks for
// being stuck, and either dodges or steers.
bool SoakPlayer::WalkTo(double Now, TCell Goal, float TargetX, float TargetZ, float Near) {
    const THero& hero = *game_.Hero;
    const TCell here{hero.CellRow, hero.CellCol};
    float x = TargetX;
    float z = TargetZ;
    // In the goal cell no route is needed and the hero heads straight for the target.
    if (!(here == Goal)) {
        // Along the route, re-planned when the goal moves or the hero leaves it.
        // Without a route (the hero stands in a pit dug into a wall) it tries again from the next cell.
        if (!(routeGoal_ == Goal) || (!routed_ && !(routeFrom_ == here))) routed_ = FindRoute(Goal);
        // Moves on by one when the hero has entered the next cell: at index 3, standing in
        // route_[4], the index becomes 4 and route_[5] is steered at.
        if (routed_ && routeAt_ + 1 < route_.size() && route_[routeAt_ + 1] == here) ++routeAt_;
        // In neither the current nor the next cell, the hero has left the route.
        if (routed_ && !(route_[routeAt_] == here)) routed_ = FindRoute(Goal);
        // Without a route x and z stay on the target.
        if (routed_ && routeAt_ + 1 < route_.size()) {
            const TTile& next = *game_.World->Map->Tiles[route_[routeAt_ + 1].Row][route_[routeAt_ + 1].Col];
            x = next.Position.x;
            z = next.Position.z;
        }
    }
    const float dx = TargetX - hero.Position.x;
    const float dz = TargetZ - hero.Position.z;
    // Measured to the target, not to the next cell, and the cell must match as well, so a target
    // close by in a neighbouring cell does not count.
    const bool arrived = here == Goal && std::sqrt(dx * dx + dz * dz) < Near;

    if (!arrived && Now >= stuckCheckAt_) {
        // Straight distance since the last check, so running to and fro on one spot counts as
        // stuck too.
        const float moved = std::hypot(hero.Position.x - stuckX_, hero.Position.z - stuckZ_);
        if (moved < StuckDistance) {
            // Against a wall or a step too high: jump and sidestep for a moment.
            if (++stuckCount_ > StuckLimit) planDone_ = true;
            dodgeEnds_ = Now + 0.4;
            // One side for the whole dodge; drawing it each frame would cancel the sidestep out.
            dodgeKeys_ = 1u << static_cast<unsigned>(random_.Chance(0.5) ? Key::Left : Key::Right);
        }
        stuckCheckAt_ = Now + StuckSeconds;
        stuckX_ = hero.Position.x;
        stuckZ_ = hero.Position.z;
    }
    // Leaves before Steer, so the mouse rests and the arrows are used whatever the walk's style.
    if (Now < dodgeEnds_) {
        keys_ |= dodgeKeys_;
        Press(Key::Space);
        Press(Key::Up);
        return false;
    }
    Steer(x, z, !arrived);
    return arrived;
}

bool SoakPlayer::FindRoute(TCell Goal) {
    const THero& hero = *game_.Hero;
    const TMap& map = *game_.World->Map;
    // Goal and start are noted even if the search fails. WalkTo compares them and so does not
    // repeat a hopeless search every frame from the same cell.
    routeGoal_ = Goal;
    routeFrom_ = {hero.CellRow, hero.CellCol};
    routeAt_ = 0;
    return FindPath(map.Maze, grid_, map.Rows, map.Cols, route_, routeLength_, hero.CellRow, hero.CellCol, Goal.Row,
                    Goal.Col);
}

void SoakPlayer::FloodFromHero() {
    const TMap& map = *game_.World->Map;
    // From a border cell, which the flood never enters, so it runs until every reachable cell is
    // labelled; the route it leaves is of no use.
    (void)FindPath(map.Maze, grid_, map.Rows, map.Cols, route_, routeLength_, 0, 0, game_.Hero->CellRow,
                   game_.Hero->CellCol);
    // The flood has overwritten route_, so the next walk must search again.
    routed_ = false;
    routeGoal_ = {-1, -1};
}

bool SoakPlayer::NearestWater(TCell& Water) {
    FloodFromHero();
    const TMap& map = *game_.World->Map;
    std::int32_t best = std::numeric_limits<std::int32_t>::max();
    for (int r = 0; r <= map.Rows; ++r) {
        for (int c = 0; c <= map.Cols; ++c) {
            // A negative Dist marks a cell the flood did not reach. With equal distances the first
            // in row order wins.
            const std::int32_t d = grid_[r][c].Dist;
            if (map.Tiles[r][c]->IsWater && d >= 0 && d < best) {
                best = d;
                Water = {r, c};
            }
        }
    }
    // Still at the maximum means nothing was found, and Water is left as it was.
    return best != std::numeric_limits<std::int32_t>::max();
}

bool SoakPlayer::NearestFood(int& Item) {
    FloodFromHero();
    const TMap& map = *game_.World->Map;
    std::int32_t best = std::numeric_limits<std::int32_t>::max();
    for (std::size_t i = 0; i < game_.Food.size(); ++i) {
        TCell cell;
        (void)map.CellAt(cell.Row, cell.Col, game_.Food[i]->Position.x, game_.Food[i]->Position.z);
        // CellAt clamps to the map, so the index is within the grid. Items in one cell tie, and
        // the lowest index wins.
        const std::int32_t d = grid_[cell.Row][cell.Col].Dist;
        if (d >= 0 && d < best) {
            best = d;
            Item = static_cast<int>(i);
        }
    }
    return best != std::numeric_limits<std::int32_t>::max();
}

void SoakPlayer::Steer(float TargetX, float TargetZ, bool Walk) {
    const THero& hero = *game_.Hero;
    const float dx = TargetX - hero.Position.x;
    const float dz = TargetZ - hero.Position.z;
    // Forward is along (-sin, -cos) of the turn angle; the mouse turns it by -0.3 degrees a pixel.
    const float want = std::atan2(-dx, -dz) * 180 / std::numbers::pi_v<float>;
    // Wrapped to turn the shorter way: want 170 at yaw -170 gives 340, hence -20.
    const float error = Wrap180(want - hero.YawNode->TurnAngle());
    // An error of 10 degrees gives -33.3 pixels and is closed in one frame; 90 would need -300 and
    // is held to -40.
    mouseX_ = std::clamp(-error / MouseDegrees, -MaxTurnPixels, MaxTurnPixels);
    LevelThePitch();
    // Further off than this the hero turns on the spot, so that he does not walk away from the
    // point.
    if (Walk && std::abs(error) < 50) {
        PressMove(Key::Up, KeyForward);
        if (sprint_ && dx * dx + dz * dz > 600.0f * 600.0f) Press(Key::Shift);
    }
}

void SoakPlayer::LevelThePitch() {
    const float pitch = game_.Hero->PitchNode->PitchAngle();
    // Takes back a tenth of the pitch each frame: 6 degrees gives -2 pixels, 30 would give -10 and
    // is held to -5. The jitter keeps the view moving slightly.
    mouseY_ = std::clamp(-pitch / MouseDegrees * 0.1f, -5.0f, 5.0f) + static_cast<float>(random_.Uniform(-1, 1));
}

void SoakPlayer::Apply() {
    // The sets are rebuilt only when the wishes change.
    if (keys_ != appliedKeys_) {
        controls_.keys.clear();
        // A key missing from this list would never reach the controls, even with its bit set in
        // keys_.
        for (const Key key : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Shift, Key::Space, Key::F2, Key::F3}) {
            if (keys_ & (1u << static_cast<unsigned>(key))) controls_.keys.insert(key);
        }
        appliedKeys_ = keys_;
    }
    if (letters_ != appliedLetters_) {
        controls_.chars.clear();
        for (const char c : Letters) {
            if (letters_ & (1u << LetterBit(c))) controls_.chars.insert(c);
        }
        appliedLetters_ = letters_;
    }
    // Written every time, as the offset belongs to this frame alone.
    controls_.mouse = {mouseX_, mouseY_};
}

}  // namespace soak
