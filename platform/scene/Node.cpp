/*
 * Builds a node's matrix from its frame of two unit axes, whose cross product supplies the third,
 * plus its own scale. The direction and angle setters turn both axes together through one rotation
 * helper, which keeps them perpendicular. An update that should be drawn smoothly calls KeepFrame
 * before moving the node; the overloads taking a fraction then blend from that kept frame to the
 * present one. World matrices and visibility are worked out on demand by walking the parent links,
 * so nothing cached needs refreshing after a change.
 */
#include "platform/scene/Node.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace scene {

namespace {

// Upper limit of the sine between two unit axes at which their cross product is too short to serve
// as a rotation axis.
constexpr double kParallel = 1e-12;

// A zero vector comes back as zero instead of NaN, which is how the setters recognise input to
// ignore.
glm::dvec3 Normalised(const glm::vec3& v) {
    const glm::dvec3 d(v);
    const double length = glm::length(d);
    return length > 0.0 ? d / length : d;
}

// Turns the axes of a frame about `axis` (copied first: it may be one of them).
void Rotate(glm::vec3& direction, glm::vec3& upAxis, const glm::vec3 axis, float degrees) {
    // An exact zero leaves both axes bit for bit as they were.
    if (degrees == 0.0f) return;
    // Rotations in double, so that many small turns do not drift the frame apart.
    const glm::dquat q = glm::angleAxis(glm::radians(static_cast<double>(degrees)), Normalised(axis));
    // Direction is renormalised first, then up loses its component along it, so rounding errors
    // never add up to a skewed frame.
    const glm::dvec3 dir = glm::normalize(q * glm::dvec3(direction));
    glm::dvec3 up = q * glm::dvec3(upAxis);
    up = glm::normalize(up - glm::dot(up, dir) * dir);
    direction = glm::vec3(dir);
    upAxis = glm::vec3(up);
}

// From 350 to 10, fmod gives -340 and the correction +20, so halfway is 360. The result is not
// wrapped back into one turn.
float BlendAngle(float from, float to, double t) {
    double d = std::fmod(static_cast<double>(to) - from, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return static_cast<float>(from + d * t);
}

float Blend(float from, float to, double t) { return static_cast<float>(from + (to - from) * t); }

}  // namespace

void Node::Rotate(const glm::vec3& axis, float degrees) { scene::Rotate(direction_, up_, axis, degrees); }

// A later call overwrites the existing record in place, so a pointer from KeptFrame() stays valid.
void Node::KeepFrame() {
    if (kept_) {
        *kept_ = Frame();
    } else {
        kept_ = std::make_unique<NodeFrame>(Frame());
    }
}

// Starts from the present axes and turns them back by the part of each angle change still
// outstanding. With TurnAngle going from 0 to 40 and t = 0.25, turn is 10 and the frame turns by
// -30.
NodeFrame Node::FrameBetween(double t) const {
    NodeFrame f = Frame();
    if (!kept_ || t >= 1.0) return f;
    const NodeFrame& from = *kept_;
    f.Position = {Blend(from.Position.x, f.Position.x, t), Blend(from.Position.y, f.Position.y, t),
                  Blend(from.Position.z, f.Position.z, t)};
    // Each angle as its setter turns the frame, in the setters' order.
    const float turn = BlendAngle(from.TurnAngle, f.TurnAngle, t);
    scene::Rotate(f.Direction, f.Up, f.Up, turn - f.TurnAngle);
    const float pitch = BlendAngle(from.PitchAngle, f.PitchAngle, t);
    // The cross product is taken after the turn above, so the pitch goes about the X axis already
    // turned.
    scene::Rotate(f.Direction, f.Up, glm::cross(f.Up, f.Direction), -(pitch - f.PitchAngle));
    const float roll = BlendAngle(from.RollAngle, f.RollAngle, t);
    scene::Rotate(f.Direction, f.Up, f.Direction, roll - f.RollAngle);
    f.TurnAngle = turn;
    f.PitchAngle = pitch;
    f.RollAngle = roll;
    return f;
}

void Node::SetDirection(const glm::vec3& direction) {
    const glm::dvec3 to = Normalised(direction);
    if (glm::length(to) == 0.0) return;
    const glm::dvec3 from(direction_);
    const glm::dvec3 axis = glm::cross(from, to);
    const double sine = glm::length(axis);
    const double cosine = glm::dot(from, to);
    // Parallel axes give no usable cross product; the sign of the cosine tells same from opposite.
    if (sine < kParallel) {
        if (cosine > 0.0) return;
        Rotate(up_, 180.0f);  // opposite: half a turn about the frame's own up
    } else {
        Rotate(glm::vec3(axis), static_cast<float>(glm::degrees(std::atan2(sine, cosine))));
    }
    // Stores the requested axis itself, dropping the rounding left by the rotation.
    direction_ = glm::vec3(to);
}

void Node::SetUp(const glm::vec3& up) {
    const glm::dvec3 to = Normalised(up);
    if (glm::length(to) == 0.0) return;
    const glm::dvec3 from(up_);
    const glm::dvec3 axis = glm::cross(from, to);
    const double sine = glm::length(axis);
    const double cosine = glm::dot(from, to);
    if (sine < kParallel) {
        if (cosine > 0.0) return;
        // Opposite case: direction is perpendicular to up, so half a turn about it flips up and
        // leaves direction in place.
        Rotate(direction_, 180.0f);
    } else {
        Rotate(glm::vec3(axis), static_cast<float>(glm::degrees(std::atan2(sine, cosine))));
    }
    up_ = glm::vec3(to);
}

void Node::SetTurnAngle(float degrees) {
    Rotate(up_, degrees - turnAngle_);
    turnAngle_ = degrees;
}

void Node::SetPitchAngle(float degrees) {
    // The other way round about local X: a growing pitch looks down.
    Rotate(Right(), -(degrees - pitchAngle_));
    pitchAngle_ = degrees;
}

void Node::SetRollAngle(float degrees) {
    Rotate(direction_, degrees - rollAngle_);
    rollAngle_ = degrees;
}

// Scale is the node's present one even for a blended frame, since NodeFrame carries none.
glm::mat4 Node::MatrixOf(const NodeFrame& frame) const {
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(glm::cross(frame.Up, frame.Direction) * Scale.x, 0.0f);
    m[1] = glm::vec4(frame.Up * Scale.y, 0.0f);
    m[2] = glm::vec4(frame.Direction * Scale.z, 0.0f);
    m[3] = glm::vec4(frame.Position, 1.0f);
    return m;
}

glm::mat4 Node::LocalMatrix() const { return MatrixOf(Frame()); }

glm::mat4 Node::LocalMatrix(double between) const { return MatrixOf(FrameBetween(between)); }

glm::mat4 Node::AbsoluteMatrix() const { return AbsoluteMatrix(1.0); }

glm::mat4 Node::AbsoluteMatrix(double between) const {
    glm::mat4 m = LocalMatrix(between);
    // Each ancestor multiplies from the left, as its matrix applies after those below it, and is
    // blended by the same fraction.
    for (const Node* p = parent_; p != nullptr; p = p->parent_) m = p->LocalMatrix(between) * m;
    return m;
}

glm::vec3 Node::AbsolutePosition() const { return glm::vec3(AbsoluteMatrix()[3]); }

bool Node::VisibleInTree() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->Visible) return false;
    }
    return true;
}

// The child must not be null. The returned reference survives growth of the list, because only the
// owning pointers move.
Node& Node::AddChild(std::unique_ptr<Node> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

// Matches by address alone; the caller's reference dangles once the child is freed.
void Node::DeleteChild(const Node& child) {
    std::erase_if(children_, [&](const std::unique_ptr<Node>& c) { return c.get() == &child; });
}

}  // namespace scene
