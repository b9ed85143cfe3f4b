/*
 * Shifts the hero and the dinosaur to an in-between pose for drawing and then sets them back.
 * DrawnBetweenSteps copies the present frames before it moves anything, writes blends of the
 * previous and present ones into the live nodes, and writes the copies back in its destructor. The
 * game must therefore not be stepped while one is alive, or the step's movement would be
 * overwritten.
 */
#include "shell/DrawnPose.h"

#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"

#include <glm/glm.hpp>

#include <cmath>

namespace {

float Blend(float from, float to, double t) { return static_cast<float>(from + (to - from) * t); }

// Headings wrap at 360: blend the short way round.
float BlendHeading(float from, float to, double t) {
    // From 350 to 10 the difference is -340, which becomes 20, so halfway gives 360 and not 180.
    // The result may lie outside 0 to 360.
    double d = std::fmod(static_cast<double>(to) - from, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return static_cast<float>(from + d * t);
}

glm::vec3 Blend(const glm::vec3& from, const glm::vec3& to, double t) {
    return {Blend(from.x, to.x, t), Blend(from.y, to.y, t), Blend(from.z, to.z, t)};
}

// A pose frame blended only within one pass of one animation: across a switch or the loop's
// wrap the present frame is drawn as it is.
double BlendFrame(double from, double to, bool sameAnimation, double t) {
    // A frame that went from 18 to 2 has wrapped; blending would run the animation backwards
    // through the frames between.
    if (!sameAnimation || to < from) return to;
    return from + (to - from) * t;
}

}  // namespace

MoverFrames CaptureMovers(const TGame& game) {
    const THero& hero = *game.Hero;
    const TDino& dino = *game.Dino;
    return {hero.Frame(),          hero.YawNode->Frame(),     hero.PitchNode->Frame(), dino.Frame(),
            dino.FramePosition(), dino.Head->FramePosition(), dino.StartFrame()};
}

DrawnBetweenSteps::DrawnBetweenSteps(TGame& game, const MoverFrames& previous, double fraction)
    : game_(game), present_(CaptureMovers(game)) {
    THero& hero = *game.Hero;
    TDino& dino = *game.Dino;
    const double t = fraction;
    hero.Position = Blend(previous.Hero.Position, present_.Hero.Position, t);
    hero.YawNode->SetTurnAngle(Blend(previous.Yaw.TurnAngle, present_.Yaw.TurnAngle, t));
    hero.PitchNode->SetPitchAngle(Blend(previous.Pitch.PitchAngle, present_.Pitch.PitchAngle, t));
    dino.Position = Blend(previous.Dino.Position, present_.Dino.Position, t);
    dino.SetRollAngle(BlendHeading(previous.Dino.RollAngle, present_.Dino.RollAngle, t));
    // The body's start frame decides for the head as well.
    const bool sameAnimation = previous.BodyStartFrame == present_.BodyStartFrame;
    dino.SetFramePosition(BlendFrame(previous.BodyFrame, present_.BodyFrame, sameAnimation, t));
    dino.Head->SetFramePosition(BlendFrame(previous.HeadFrame, present_.HeadFrame, sameAnimation, t));
}

// Uses the copies and not a reverse blend, whose rounding could leave the state slightly changed.
DrawnBetweenSteps::~DrawnBetweenSteps() {
    THero& hero = *game_.Hero;
    TDino& dino = *game_.Dino;
    hero.SetFrame(present_.Hero);
    hero.YawNode->SetFrame(present_.Yaw);
    hero.PitchNode->SetFrame(present_.Pitch);
    dino.SetFrame(present_.Dino);
    dino.SetFramePosition(present_.BodyFrame);
    dino.Head->SetFramePosition(present_.HeadFrame);
}
