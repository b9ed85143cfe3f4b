/*
 * Tests a running game against number ranges and geometric rules and returns the text of the first
 * one broken. FindFault takes the hero, then the dinosaur, then the food, and the fault string
 * doubles as the control flow: a check runs only while it is still empty. Finite values are tested
 * first, so the range, angle and map checks after them work on real numbers. The game is only
 * read, and message text is put together only once a check has failed.
 */
#include "tests/soak/SoakChecks.h"

#include "creatures/u_Body.h"

#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "creatures/u_Obj.h"
#include "terrain/u_World.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <sstream>
#include <string_view>

namespace soak {

namespace {

// The lowest ground a tile can have; a walker's feet may lag one step below it.
constexpr float LowestGround = -400;
constexpr double FrameTolerance = 1.0;  // degrees
constexpr double Slack = 1e-3;          // for stats stepped in 32-bit floats

// A label and its value for the list checks. Widening to double keeps a float or int exact; the
// label is not copied, so it must outlive the check, as a literal does.
struct Named {
    const char* name;
    double value;
};

// Builds the message, for example "hero Live = 120"; `where` is added after a space only when
// given.
std::string Fault(std::string_view who, std::string_view what, double value, std::string_view where = {}) {
    std::ostringstream text;
    text << who << ' ' << what << " = " << value;
    if (!where.empty()) text << " " << where;
    return text.str();
}

std::string At(const glm::vec3& p) {
    std::ostringstream text;
    text << "at (" << p.x << ", " << p.y << ", " << p.z << ")";
    return text.str();
}

// For values without a range of their own, such as VertSpeed or Ground, this is the only test they
// get.
std::string FirstNotFinite(std::string_view who, std::initializer_list<Named> values) {
    for (const Named& v : values) {
        if (!std::isfinite(v.value)) return Fault(who, v.name, v.value);
    }
    return {};
}

std::string FirstOutside(std::string_view who, std::initializer_list<Named> values, double lo, double hi) {
    for (const Named& v : values) {
        // Written as a negated "inside" test so that NaN, which fails both comparisons, counts as
        // outside. Slack widens both ends: with a cap of 100, 100.0005 passes and 100.002 does
        // not.
        if (!(v.value >= lo - Slack && v.value <= hi + Slack)) return Fault(who, v.name, v.value);
    }
    return {};
}

// Degrees between a node's axis and where its angles say the axis points.
double Apart(const glm::vec3& axis, double x, double y, double z) {
    // The axis is divided by its length, so it need not be a unit vector, but (x, y, z) must be
    // one. The 1e-30 floor avoids dividing by zero: a zero axis gives dot 0, hence 90 degrees,
    // which CheckFrames reports.
    const double dot = (axis.x * x + axis.y * y + axis.z * z) / std::max(1e-30, double(glm::length(axis)));
    // Rounding can push the dot of two equal directions just past 1, where acos gives NaN; without
    // the clamp a perfectly aligned axis could be reported as a fault.
    return std::acos(std::clamp(dot, -1.0, 1.0)) * 180 / std::numbers::pi;
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

std::string CheckFrames(std::string_view who, std::initializer_list<Named> angles) {
    for (const Named& a : angles) {
        // Negated for the same reason as in FirstOutside: an angle that came out as NaN must fail.
        if (!(a.value <= FrameTolerance)) return Fault(who, a.name, a.value, "degrees from its angle");
    }
    return {};
}

std::string CheckFootprint(std::string_view who, const TMap& map, const TShape& shape, const glm::vec3& p) {
    float height = 0;
    // Only the returned bool decides here; the height is an out-parameter whose value goes unused.
    // The cell is looked up afterwards just for the message.
    if (map.FootprintHeight(shape, height, p.x, p.z)) return {};
    int row = 0, col = 0;
    (void)map.CellAt(row, col, p.x, p.z);
    std::ostringstream text;
    text << who << " footprint off the free interior " << At(p) << " in cell (" << row << ", " << col << ")";
    return text.str();
}

std::string CheckHero(const THero& hero, const TMap& map) {
    const glm::vec3& p = hero.Position;
    const glm::vec3 yd = hero.YawNode->Direction(), yu = hero.YawNode->Up();
    const glm::vec3 pd = hero.PitchNode->Direction(), pu = hero.PitchNode->Up();
    const double psi = Radians(hero.YawNode->TurnAngle());
    const double pitch = Radians(hero.PitchNode->PitchAngle());
    std::string fault = FirstNotFinite(
        "hero", {{"Position.x", p.x}, {"Position.y", p.y}, {"Position.z", p.z}, {"Ground", hero.Ground},
                 {"VertSpeed", hero.VertSpeed}, {"Live", hero.Live}, {"Water", hero.Water}, {"Eat", hero.Eat},
                 {"Power", hero.Power}, {"TurnAngle", hero.YawNode->TurnAngle()},
                 {"PitchAngle", hero.PitchNode->PitchAngle()}, {"yaw Direction.x", yd.x},
                 {"yaw Direction.z", yd.z}, {"yaw Up.y", yu.y}, {"pitch Direction.y", pd.y},
                 {"pitch Direction.z", pd.z}, {"pitch Up.y", pu.y}});
    // Live has only an upper limit, so -1e30 stands in for "no lower bound".
    if (fault.empty()) fault = FirstOutside("hero", {{"Live", hero.Live}}, -1e30, 100);
    if (fault.empty()) fault = FirstOutside("hero", {{"Eat", hero.Eat}}, -0.25, 100);
    if (fault.empty()) fault = FirstOutside("hero", {{"Water", hero.Water}}, -0.4, 101.5);
    if (fault.empty()) fault = FirstOutside("hero", {{"Power", hero.Power}}, -0.4, 101);
    if (fault.empty()) fault = FirstOutside("hero", {{"PitchAngle", hero.PitchNode->PitchAngle()}}, -85, 70);
    if (fault.empty()) fault = FirstOutside("hero", {{"HurtCooldown", double(hero.HurtCooldown)}}, 0, 5);
    if (fault.empty()) {
        // Angle 0 faces +z: a yaw of 90 expects (1, 0, 0). The expected pitch Direction leaves yaw
        // out, its x being 0 whichever way the hero faces, so a pitch of 30 expects (0, 0.5,
        // 0.866).
        fault = CheckFrames("hero", {{"yaw Direction", Apart(yd, std::sin(psi), 0, std::cos(psi))},
                                     {"yaw Up", Apart(yu, 0, 1, 0)},
                                     {"pitch Direction", Apart(pd, 0, std::sin(pitch), std::cos(pitch))}});
    }
    if (fault.empty()) fault = CheckFootprint("hero", map, hero.Shape, p);
    // Position.y is compared directly as the height of the feet. They may trail the lowest ground
    // by one StepHeight plus 2 units to spare, so a StepHeight of 10 would put the limit at -412.
    if (fault.empty() && p.y < LowestGround - hero.StepHeight - 2) {
        fault = Fault("hero", "Position.y", p.y, "below the world");
    }
    if (fault.empty()) {
        int row = 0, col = 0;
        (void)map.CellAt(row, col, p.x, p.z);
        // The hero stores its cell, so any code that moves it must update CellRow and CellCol too,
        // before this check runs.
        if (row != hero.CellRow || col != hero.CellCol) {
            fault = Fault("hero", "CellRow", hero.CellRow, "not the cell under it " + At(p));
        }
    }
    return fault;
}

std::string CheckDino(const TDino& dino, const TMap& map) {
    const glm::vec3& p = dino.Position;
    const glm::vec3 d = dino.Direction(), u = dino.Up();
    const double h = Radians(dino.Heading);
    std::string fault = FirstNotFinite(
        "dinosaur",
        {{"Position.x", p.x}, {"Position.y", p.y}, {"Position.z", p.z}, {"Heading", dino.Heading},
         {"TargetHeading", dino.TargetHeading}, {"RollAngle", dino.RollAngle()}, {"SinHeading", dino.SinHeading},
         {"CosHeading", dino.CosHeading}, {"TurnRate", dino.TurnRate}, {"SpeedFactor", dino.SpeedFactor},
         {"VertSpeed", dino.VertSpeed}, {"Ground", dino.Ground}, {"HeroDistance", dino.HeroDistance},
         {"Threat", dino.Threat}, {"FootOffset", dino.FootOffset}, {"frame", dino.FramePosition()},
         {"head frame", dino.Head->FramePosition()}, {"Up.x", u.x}, {"Up.z", u.z}, {"Direction.y", d.y}});
    if (fault.empty()) {
        fault = FirstOutside("dinosaur", {{"Heading", dino.Heading}, {"TargetHeading", dino.TargetHeading}}, 0, 360);
    }
    if (fault.empty()) fault = FirstOutside("dinosaur", {{"Threat", dino.Threat}}, 0, 1);
    if (fault.empty()) {
        fault = FirstOutside("dinosaur", {{"frame", dino.FramePosition()}}, 0, double(dino.FrameCount()));
    }
    if (fault.empty()) {
        fault = FirstOutside("dinosaur", {{"head frame", dino.Head->FramePosition()}}, 0,
                             double(dino.Head->FrameCount()));
    }
    if (fault.empty()) {
        const float s = dino.SpeedFactor;
        // The comparison is exact, so SpeedFactor must hold one of these four constants as
        // assigned, not a blended value. The f suffixes matter: the float 0.8f does not equal the
        // double 0.8. A new gait speed has to be added here.
        if (s != 0 && s != -0.6f && s != 0.8f && s != 1.4f) fault = Fault("dinosaur", "SpeedFactor", s);
    }
    if (fault.empty()) {
        // Sine and cosine are stored apart from Heading, and this shows they still form a unit
        // pair: 0.6 and 0.8 give 1, within 1e-4. It does not compare them with Heading itself.
        const double unit = double(dino.SinHeading) * dino.SinHeading + double(dino.CosHeading) * dino.CosHeading;
        // Both are 0 only before the first frame.
        if (unit != 0 && std::abs(unit - 1) > 1e-4) fault = Fault("dinosaur", "Sin^2 + Cos^2 of Heading", unit);
    }
    if (fault.empty()) {
        // The dinosaur's node stands on end: its Direction points up the world's y axis and its Up
        // lies level, opposite to (sin h, 0, cos h). At heading 90, Up must be (-1, 0, 0). Turning
        // is therefore a roll about Direction, which is why RollAngle must equal Heading below.
        fault = CheckFrames("dinosaur", {{"Up", Apart(u, -std::sin(h), 0, -std::cos(h))},
                                         {"Direction", Apart(d, 0, 1, 0)}});
    }
    if (fault.empty() && dino.RollAngle() != dino.Heading) fault = Fault("dinosaur", "RollAngle", dino.RollAngle());
    // Its body as the clip draws it, every part over free ground.
    if (fault.empty() && !BodyClearOfWalls(map, dino.Layout(), dino.Place())) {
        int row = 0, col = 0;
        (void)map.CellAt(row, col, p.x, p.z);
        std::ostringstream text;
        text << "dinosaur body over a wall tile " << At(p) << " heading " << dino.Heading << " in cell (" << row << ", "
             << col << ")";
        fault = text.str();
    }
    // Unlike the hero's, the dinosaur's Position is not at its feet, so FootOffset is added before
    // comparing.
    if (fault.empty() && p.y + dino.FootOffset < LowestGround - dino.StepHeight - 2) {
        fault = Fault("dinosaur", "feet", p.y + dino.FootOffset, "below the world");
    }
    if (fault.empty()) {
        fault = FirstOutside("dinosaur", {{"NextRow", double(dino.NextRow)}}, 0, map.Rows);
        if (fault.empty()) fault = FirstOutside("dinosaur", {{"NextCol", double(dino.NextCol)}}, 0, map.Cols);
        // A search that finds no route leaves PathLength 0 but keeps the old route to steer along.
        if (fault.empty()) {
            // The empty route is handled apart because size() is unsigned and 0 - 1 would wrap to
            // a huge limit. A route of 5 cells allows indexes 0 to 4, an empty one only 0.
            const double last = dino.Path.empty() ? 0.0 : double(dino.Path.size() - 1);
            fault = FirstOutside("dinosaur", {{"PathIndex", double(dino.PathIndex)}}, 0, last);
        }
    }
    return fault;
}

std::string CheckFood(const TObj& item, int index, const TMap& map) {
    const glm::vec3& p = item.Position;
    // Here `fault` is a function, not the string used above; it looks up the tile and formats the
    // place only when a check has failed.
    const auto fault = [&](std::string_view what, double value) {
        int row = 0, col = 0;
        (void)map.CellAt(row, col, p.x, p.z);
        std::ostringstream where;
        where << At(p) << " on tile (" << row << ", " << col << ")";
        return Fault("food item " + std::to_string(index), what, value, where.str());
    };
    for (const Named& v : {Named{"Position.x", p.x}, Named{"Position.y", p.y}, Named{"Position.z", p.z}}) {
        if (!std::isfinite(v.value)) return fault(v.name, v.value);
    }
    int row = 0, col = 0;
    (void)map.CellAt(row, col, p.x, p.z);
    // Must come before Tiles is indexed, since CellAt's result is ignored. Row 0 and column 0 are
    // refused as well, so a lookup that left both at their initial 0 ends here.
    if (row < 1 || col < 1 || row >= map.Rows || col >= map.Cols) return fault("row", row);
    const TTile& tile = *map.Tiles[row][col];
    if (!tile.IsFree) return fault("IsFree", 0);
    // The larger of the two axis offsets, so the allowed area is a square and not a circle:
    // offsets of 18 and 15 give 18 and pass, though the straight distance is about 23.4.
    const float off = std::max(std::abs(p.x - tile.Position.x), std::abs(p.z - tile.Position.z));
    if (off > 20) return fault("distance from the tile centre", off);
    // Exact equality: an item's height has to be the tile's own value, not one computed separately
    // that may round differently.
    if (p.y != tile.Position.y) return fault("height above its tile", p.y - tile.Position.y);
    return {};
}

}  // namespace

// Hero, Dino, World, its Map and every Food entry are dereferenced without a test, so the game
// must be fully built before the call. The loop condition ends the food scan at the first fault,
// and the index in the message is the position in Food, from 0.
std::string FindFault(const TGame& Game) {
    const TMap& map = *Game.World->Map;
    std::string fault = CheckHero(*Game.Hero, map);
    if (fault.empty()) fault = CheckDino(*Game.Dino, map);
    for (std::size_t i = 0; fault.empty() && i < Game.Food.size(); ++i) {
        fault = CheckFood(*Game.Food[i], static_cast<int>(i), map);
    }
    return fault;
}

}  // namespace soak
