// Writing Half-Life SMD text (version 1) from plain data: nodes, skeleton frames, triangles.
// Numbers are written with 6 fixed decimals and "\n" line ends, so the same data gives the same bytes.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace datagen::smd {

struct Node {
    std::string Name;
    int Parent = -1;  // index of an earlier node, -1 for a root
};

// A bone's transform relative to its parent: the rotation is Euler angles in radians, applied
// about X, then Y, then Z (matrix Rz * Ry * Rx), the usual SMD reading.
struct BonePose {
    glm::vec3 Position{0.0f};
    glm::vec3 Rotation{0.0f};
};

// One skeleton frame: a pose for every node, in node order.
struct Frame {
    std::vector<BonePose> Bones;
};

struct Vertex {
    int Bone = 0;
    glm::vec3 Position{0.0f};  // model space, in the reference pose
    glm::vec3 Normal{0.0f, 0.0f, 1.0f};
    glm::vec2 TexCoord{0.0f};  // v = 0 at the bottom of the image
};

// Corners counter-clockwise seen from outside.
struct Triangle {
    std::string Material;  // the image file's name
    std::array<Vertex, 3> Corners;
};

struct File {
    std::vector<Node> Nodes;
    std::vector<Frame> Frames;        // numbered "time 0", "time 1", ...
    std::vector<Triangle> Triangles;  // none: the file has no triangles block (an animation)
};

// The file's text. Throws std::invalid_argument when a frame does not pose every node, a parent
// does not come before its child, a vertex names no node, or a name cannot be written.
[[nodiscard]] std::string FormatSmd(const File& file);

// Writes FormatSmd(file) to `path`; throws std::runtime_error naming the file on failure.
void WriteSmdFile(const File& file, const std::string& path);

}  // namespace datagen::smd
