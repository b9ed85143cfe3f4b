/*
 * Turns a skeleton, its frames and an optional mesh into SMD text, checking names, parents and
 * bone indices on the way and throwing std::invalid_argument at the first bad one. The text grows
 * in one string handed from section to section: version, nodes, skeleton, triangles. The later
 * sections are checked against the node count. WriteSmdFile saves the finished string to disk.
 */
#include "tools/datagen/SmdWriter.h"

#include "platform/scene/FormatSmd.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace datagen::smd {

namespace {

namespace f = scene::formatsmd;

// Locale-free fixed notation; a value that rounds to zero is written "0.000000", never "-0.000000".
void AppendNumber(std::string& out, float value) {
    double v = static_cast<double>(value);
    // Half a unit of the sixth decimal: -4e-7 would otherwise print with a minus sign before its
    // zeros.
    if (std::abs(v) < 5e-7) v = 0.0;
    // Room for the longest finite float: a sign, 39 digits, the point and six decimals make 47.
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 6);
    if (result.ec != std::errc()) throw std::invalid_argument("SMD: number cannot be written");
    out.append(buffer, result.ptr);
}

void AppendNumbers(std::string& out, std::initializer_list<float> values) {
    for (const float v : values) {
        out += ' ';
        AppendNumber(out, v);
    }
}

void AppendLine(std::string& out, const std::string& text) {
    out += text;
    out += '\n';
}

// Names go in quotes and materials on a line of their own, so neither may break the line structure.
void CheckName(const std::string& name, const char* what) {
    if (name.empty() || name.find_first_of("\"\n\r") != std::string::npos) {
        throw std::invalid_argument(std::string("SMD: bad ") + what + " name \"" + name + "\"");
    }
}

void AppendNodes(std::string& out, const std::vector<Node>& nodes) {
    AppendLine(out, f::kNodes);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        CheckName(n.Name, "node");
        // A parent must have a lower index, so that matrices can be built in one pass over the
        // nodes; -1 marks a root, the only choice for node 0.
        if (n.Parent < -1 || n.Parent >= static_cast<int>(i)) {
            throw std::invalid_argument("SMD: node \"" + n.Name + "\" has a parent that does not come before it");
        }
        AppendLine(out, std::to_string(i) + " \"" + n.Name + "\" " + std::to_string(n.Parent));
    }
    AppendLine(out, f::kEnd);
}

void AppendSkeleton(std::string& out, const std::vector<Frame>& frames, std::size_t nodeCount) {
    AppendLine(out, f::kSkeleton);
    for (std::size_t t = 0; t < frames.size(); ++t) {
        // Checked before the loop below indexes Bones by node; a longer list is refused as well as
        // a shorter one.
        if (frames[t].Bones.size() != nodeCount) {
            throw std::invalid_argument("SMD: frame " + std::to_string(t) + " does not pose every node");
        }
        AppendLine(out, std::string(f::kTime) + " " + std::to_string(t));
        for (std::size_t b = 0; b < nodeCount; ++b) {
            const BonePose& p = frames[t].Bones[b];
            out += std::to_string(b);
            AppendNumbers(out, {p.Position.x, p.Position.y, p.Position.z, p.Rotation.x, p.Rotation.y, p.Rotation.z});
            out += '\n';
        }
    }
    AppendLine(out, f::kEnd);
}

void AppendTriangles(std::string& out, const std::vector<Triangle>& triangles, std::size_t nodeCount) {
    AppendLine(out, f::kTriangles);
    for (const Triangle& t : triangles) {
        CheckName(t.Material, "material");
        AppendLine(out, t.Material);
        for (const Vertex& v : t.Corners) {
            if (v.Bone < 0 || static_cast<std::size_t>(v.Bone) >= nodeCount) {
                throw std::invalid_argument("SMD: a vertex names bone " + std::to_string(v.Bone) + ", which is not a node");
            }
            out += std::to_string(v.Bone);
            AppendNumbers(out, {v.Position.x, v.Position.y, v.Position.z, v.Normal.x, v.Normal.y, v.Normal.z,
                                v.TexCoord.x, v.TexCoord.y});
            out += '\n';
        }
    }
    AppendLine(out, f::kEnd);
}

}  // namespace

std::string FormatSmd(const File& file) {
    std::string out;
    AppendLine(out, std::string(f::kVersion) + " " + std::to_string(f::kVersionNumber));
    AppendNodes(out, file.Nodes);
    AppendSkeleton(out, file.Frames, file.Nodes.size());
    // Without triangles the section is left out altogether, and the file holds just the skeleton
    // and its motion.
    if (!file.Triangles.empty()) AppendTriangles(out, file.Triangles, file.Nodes.size());
    return out;
}

void WriteSmdFile(const File& file, const std::string& path) {
    // Formatted before the file is opened, so input that is refused leaves an existing file
    // untouched.
    const std::string text = FormatSmd(file);
    // Binary mode keeps each line end a single character on Windows too.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so the test after it also catches a late write error; a failed
    // open shows up there too.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace datagen::smd
