// Scene node: a local frame (Position, Direction, Up, Scale, three stored angles), visibility and
// owned children.
#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <utility>
#include <vector>

namespace scene {

// What a node is, so that the renderer can walk the tree without casts on every node.
enum class NodeKind { Node, DummyCube, ProxyObject, FreeForm, Actor, Camera, LightSource, SkyBox, LensFlare };

// Everything that places a node in its parent, as a value.
struct NodeFrame {
    glm::vec3 Position{0.0f};
    glm::vec3 Direction{0.0f, 0.0f, 1.0f};
    glm::vec3 Up{0.0f, 1.0f, 0.0f};
    float TurnAngle = 0.0f;
    float PitchAngle = 0.0f;
    float RollAngle = 0.0f;
};

// Frames are right-handed, Y up, angles in degrees. Local Z is Direction, local Y is Up and local X
// is Up x Direction. The three angles are stored as set; setting one turns the frame by the
// difference: TurnAngle about local Y, RollAngle about local Z (both counter-clockwise seen from
// the axis tip) and PitchAngle about local X the other way, so that a growing pitch tilts a camera
// (which looks along its local -Z) downward.
class Node {
public:
    Node() = default;
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    [[nodiscard]] virtual NodeKind Kind() const { return NodeKind::Node; }

    glm::vec3 Position{0.0f};
    glm::vec3 Scale{1.0f};
    bool Visible = true;

    [[nodiscard]] const glm::vec3& Direction() const { return direction_; }
    [[nodiscard]] const glm::vec3& Up() const { return up_; }
    // Turns the whole frame by the shortest rotation from the old axis to the new one (normalised;
    // a zero vector is ignored). The stored angles are not changed.
    void SetDirection(const glm::vec3& direction);
    void SetUp(const glm::vec3& up);
    [[nodiscard]] glm::vec3 Right() const { return glm::cross(up_, direction_); }

    [[nodiscard]] float TurnAngle() const { return turnAngle_; }
    [[nodiscard]] float PitchAngle() const { return pitchAngle_; }
    [[nodiscard]] float RollAngle() const { return rollAngle_; }
    void SetTurnAngle(float degrees);
    void SetPitchAngle(float degrees);
    void SetRollAngle(float degrees);

    [[nodiscard]] NodeFrame Frame() const {
        return {Position, direction_, up_, turnAngle_, pitchAngle_, rollAngle_};
    }
    void SetFrame(const NodeFrame& frame) {
        Position = frame.Position;
        direction_ = frame.Direction;
        up_ = frame.Up;
        turnAngle_ = frame.TurnAngle;
        pitchAngle_ = frame.PitchAngle;
        rollAngle_ = frame.RollAngle;
    }

    // Drawing between fixed updates, as engines with interpolated physics do: KeepFrame records the
    // frame the node stands in before an update moves it on, and FrameBetween(t) is the frame t of
    // the way from the kept one to the present one (positions in a straight line, angles the short
    // way round, turned as the setters turn). Without a kept frame, or at t >= 1, it is the
    // present frame itself.
    virtual void KeepFrame();
    [[nodiscard]] const NodeFrame* KeptFrame() const { return kept_.get(); }  // null until kept
    [[nodiscard]] NodeFrame FrameBetween(double t) const;

    // Local to parent: translate(Position) * [Right Up Direction] * scale(Scale).
    [[nodiscard]] glm::mat4 LocalMatrix() const;
    // Local to world, through every ancestor.
    [[nodiscard]] glm::mat4 AbsoluteMatrix() const;
    // The same with every node in its FrameBetween(between).
    [[nodiscard]] glm::mat4 LocalMatrix(double between) const;
    [[nodiscard]] glm::mat4 AbsoluteMatrix(double between) const;
    [[nodiscard]] glm::vec3 AbsolutePosition() const;
    // Visible here and in every ancestor.
    [[nodiscard]] bool VisibleInTree() const;

    // Expires when this node goes: a cache keyed by a node's address can tell a new node that
    // took a freed one's place.
    [[nodiscard]] std::weak_ptr<const void> Lifetime() const { return lifetime_; }

    [[nodiscard]] Node* Parent() const { return parent_; }
    [[nodiscard]] const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    [[nodiscard]] std::size_t Count() const { return children_.size(); }

    // Takes ownership of child and hangs it under this node; returns it.
    Node& AddChild(std::unique_ptr<Node> child);
    // Frees `child` and its subtree when it is one of this node's children; otherwise does nothing.
    void DeleteChild(const Node& child);

    // Builds a T with args and makes it a child of this node; returns it.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *child;
        AddChild(std::move(child));
        return ref;
    }

private:
    void Rotate(const glm::vec3& axis, float degrees);
    [[nodiscard]] glm::mat4 MatrixOf(const NodeFrame& frame) const;

    glm::vec3 direction_{0.0f, 0.0f, 1.0f};
    glm::vec3 up_{0.0f, 1.0f, 0.0f};
    float turnAngle_ = 0.0f;
    float pitchAngle_ = 0.0f;
    float rollAngle_ = 0.0f;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::unique_ptr<NodeFrame> kept_;  // only the few nodes that keep one pay for it
    std::shared_ptr<const char> lifetime_ = std::make_shared<const char>('\0');
};

}  // namespace scene
