// A scripted player for long runs: wanders (walking, strafing, sprinting, jumping, looking round by
// the mouse), stands still, seeks water and stands in it, goes for food, and once its time is up
// walks into the dinosaur. After the game is over it keeps pressing keys at random.
#pragma once

#include "terrain/Grid2D.h"
#include "terrain/u_Map.h"
#include "tests/creatures/FakeControls.h"
#include "tests/soak/SoakRandom.h"

#include <cstdint>
#include <vector>

class TGame;

namespace soak {

class SoakPlayer {
public:
    // Plays Game through Controls with its own Random; from MeetDinoAfter game seconds on it seeks
    // the dinosaur and waits for it.
    SoakPlayer(const TGame& Game, FakeControls& Controls, SoakRandom& Random, double MeetDinoAfter);

    // Sets the keys and the mouse for the next frame from the world as the last frame left it.
    // Now: game seconds since this game began; GameOver: the shell has shown the end.
    void Play(double Now, bool GameOver);

private:
    enum class Plan { Wander, Idle, Drink, Eat, MeetDino };

    void ChoosePlan(double Now);
    void StartWalk();
    void Wander(double Now);
    // Walks to Target (a point in Goal) along a route through the maze; true once within Near.
    bool WalkTo(double Now, TCell Goal, float TargetX, float TargetZ, float Near);
    [[nodiscard]] bool FindRoute(TCell Goal);
    // Flood from the hero: afterwards grid_ holds the route length to every reachable cell.
    void FloodFromHero();
    [[nodiscard]] bool NearestWater(TCell& Water);
    [[nodiscard]] bool NearestFood(int& Item);
    void Steer(float TargetX, float TargetZ, bool Walk);
    void LevelThePitch();
    void Press(TestKey Key) { keys_ |= 1u << static_cast<unsigned>(Key); }
    // A direction key as this walk's style says: the arrow, its letter, or both.
    void PressMove(TestKey Arrow, char Letter);
    void Apply();

    const TGame& game_;
    FakeControls& controls_;
    SoakRandom& random_;
    const double meetDinoAfter_;

    Plan plan_ = Plan::Wander;
    double planEnds_ = 0;
    bool planDone_ = false;

    // This frame's wishes, and what the controls hold.
    std::uint32_t keys_ = 0;
    std::uint32_t letters_ = 0;
    std::uint32_t appliedKeys_ = 0;
    std::uint32_t appliedLetters_ = 0;
    float mouseX_ = 0;
    float mouseY_ = 0;

    // Wandering: held keys and mouse sweep, renewed every segment.
    double segmentEnds_ = 0;
    std::uint32_t wanderKeys_ = 0;
    std::uint32_t wanderLetters_ = 0;
    float turnRate_ = 0;
    float pitchRate_ = 0;
    bool hopping_ = false;

    // Walking somewhere: the style of the keys, the route and the watch for being stuck.
    int moveStyle_ = 0;  // 0 arrows, 1 letters, 2 both
    bool sprint_ = false;
    std::vector<TCell> route_;
    std::int32_t routeLength_ = 0;
    std::size_t routeAt_ = 0;
    bool routed_ = false;
    TCell routeGoal_{-1, -1};
    TCell routeFrom_{-1, -1};
    Grid2D<TPathCell> grid_;
    double stuckCheckAt_ = 0;
    float stuckX_ = 0;
    float stuckZ_ = 0;
    int stuckCount_ = 0;
    double dodgeEnds_ = 0;
    std::uint32_t dodgeKeys_ = 0;

    // Drinking and eating.
    TCell water_{-1, -1};
    int food_ = -1;
    float foodX_ = 0;
    float foodZ_ = 0;

    // The dinosaur's model keys, in short bursts.
    int footBurst_ = 0;
    TestKey footKey_ = TestKey::F2;
};

}  // namespace soak
