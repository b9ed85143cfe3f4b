#include "platform/scene/Node.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace scene {

namespace {

constexpr double kParallel = 1e-12;

glm::dvec3 Normalised(const glm::vec3& v) {
    const glm::dvec3 d(v);
    const double length = glm::length(d);
    return length > 0.0 ? d / length : d;
}

}  // namespace

void Node::Rotate(const glm::vec3& axis, float degrees) {
    if (degrees == 0.0f) return;
    // Rotations in double, so that many small turns do not drift the frame apart.
    const glm::dquat q = glm::angleAxis(glm::radians(static_cast<double>(degrees)), Normalised(axis));
    const glm::dvec3 dir = glm::normalize(q * glm::dvec3(direction_));
    glm::dvec3 up = q * glm::dvec3(up_);
    up = glm::normalize(up - glm::dot(up, dir) * dir);
    direction_ = glm::vec3(dir);
    up_ = glm::vec3(up);
}

void Node::SetDirection(const glm::vec3& direction) {
    const glm::dvec3 to = Normalised(direction);
    if (glm::length(to) == 0.0) return;
    const glm::dvec3 from(direction_);
    const glm::dvec3 axis = glm::cross(from, to);
    const double sine = glm::length(axis);
    const double cosine = glm::dot(from, to);
    if (sine < kParallel) {
        if (cosine > 0.0) return;
        Rotate(up_, 180.0f);  // opposite: half a turn about the frame's own up
    } else {
        Rotate(glm::vec3(axis), static_cast<float>(glm::degrees(std::atan2(sine, cosine))));
    }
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

glm::mat4 Node::LocalMatrix() const {
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(Right() * Scale.x, 0.0f);
    m[1] = glm::vec4(up_ * Scale.y, 0.0f);
    m[2] = glm::vec4(direction_ * Scale.z, 0.0f);
    m[3] = glm::vec4(Position, 1.0f);
    return m;
}

glm::mat4 Node::AbsoluteMatrix() const {
    glm::mat4 m = LocalMatrix();
    for (const Node* p = parent_; p != nullptr; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

glm::vec3 Node::AbsolutePosition() const { return glm::vec3(AbsoluteMatrix()[3]); }

bool Node::VisibleInTree() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->Visible) return false;
    }
    return true;
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

void Node::DeleteChild(const Node& child) {
    std::erase_if(children_, [&](const std::unique_ptr<Node>& c) { return c.get() == &child; });
}

}  // namespace scene
