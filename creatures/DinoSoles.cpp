#include "creatures/DinoSoles.h"

#include "creatures/DinoFiles.h"
#include "platform/scene/Actor.h"

#include <algorithm>

namespace {
// A vertex this near the body's lowest in some frame belongs to a foot.
constexpr float FootHeight = 10;
constexpr std::size_t FootStride = 4;

// How high the vertex stands in a pose given by its bones' matrices with the body's placing
// applied (a bone past the list: the placing alone, as PosedPosition does): the height alone, four
// times cheaper than the whole position, for finding the lowest.
float PosedHeight(const scene::SkinnedVertex& v, const std::vector<glm::mat4>& placedBones, const glm::mat4& placed) {
    float y = 0;
    for (int k = 0; k < scene::kMaxBonesPerVertex; ++k) {
        if (v.Weights[k] <= 0) continue;
        const std::size_t b = v.Bones[k];
        const glm::mat4& m = b < placedBones.size() ? placedBones[b] : placed;
        y += v.Weights[k] * (m[0][1] * v.Position.x + m[1][1] * v.Position.y + m[2][1] * v.Position.z + m[3][1]);
    }
    return y;
}

// Whether P lies beyond Than the way extreme K of a span looks: rearmost, foremost, leftmost,
// rightmost.
bool Beyond(int K, const glm::vec2& P, const glm::vec2& Than) {
    switch (K) {
        case 0: return P.x < Than.x;
        case 1: return P.x > Than.x;
        case 2: return P.y < Than.y;
        default: return P.y > Than.y;
    }
}

// The extreme points of the soles of both.
TSoleSpan Spanning(const TSoleSpan& A, const TSoleSpan& B) {
    TSoleSpan s = A;
    for (int k = 0; k < 4; ++k) {
        if (Beyond(k, B.Extremes[k], s.Extremes[k])) s.Extremes[k] = B.Extremes[k];
    }
    return s;
}
}  // namespace

TDinoSoles MeasureSoles(const DinoFiles& Files) {
    scene::Actor body;
    body.LoadFrom(Files.Body.Content, Files.Body.Name);
    for (const DinoFiles::File& clip : Files.Animations) body.AddData(clip.Content, clip.Name);
    // As the game stands it at heading 0: ahead is +Z.
    body.SetDirection({0, 1, 0});
    const glm::mat4 placed = body.AbsoluteMatrix();
    const scene::SkinnedMesh& mesh = body.Mesh();
    std::vector<TSoleSpan> spans(body.FrameCount());
    std::vector<bool> foot(mesh.Vertices.size(), false);
    std::vector<glm::mat4> bones;
    std::vector<glm::mat4> placedBones;
    std::vector<float> heights(mesh.Vertices.size());
    for (std::size_t frame = 0; frame < spans.size(); ++frame) {
        body.SetFramePosition(static_cast<double>(frame));
        body.ComputeBoneMatrices(bones);
        placedBones.resize(bones.size());
        for (std::size_t b = 0; b < bones.size(); ++b) placedBones[b] = placed * bones[b];
        float lowest = 1e30f;
        for (std::size_t i = 0; i < mesh.Vertices.size(); ++i) {
            heights[i] = PosedHeight(mesh.Vertices[i], placedBones, placed);
            lowest = std::min(lowest, heights[i]);
        }
        for (std::size_t i = 0; i < heights.size(); ++i) {
            if (heights[i] <= lowest + FootHeight) foot[i] = true;
        }
        // At heading 0 ahead is +Z and across +X (HeadingVector's right-hand normal).
        TSoleSpan& span = spans[frame];
        bool first = true;
        for (std::size_t i = 0; i < heights.size(); ++i) {
            if (heights[i] > lowest + SoleThickness) continue;
            const glm::vec3 p(placed * glm::vec4(scene::PosedPosition(mesh.Vertices[i], bones), 1.0f));
            const glm::vec2 q(p.z, p.x);
            glm::vec2(&e)[4] = span.Extremes;
            if (first) std::fill(std::begin(e), std::end(e), q);
            first = false;
            for (int k = 0; k < 4; ++k) {
                if (Beyond(k, q, e[k])) e[k] = q;
            }
        }
    }
    // Each frame with the next that its clip's loop shows.
    std::vector<TSoleSpan> ahead = spans;
    for (std::size_t k = 0; k < body.Animations.Count(); ++k) {
        const scene::ActorAnimation& clip = body.Animations[k];
        for (int f = clip.StartFrame; f <= clip.EndFrame; ++f) {
            const int next = f == clip.EndFrame ? clip.StartFrame : f + 1;
            ahead[static_cast<std::size_t>(f)] = Spanning(spans[static_cast<std::size_t>(f)], spans[static_cast<std::size_t>(next)]);
        }
    }
    // Every FootStride-th of them: a sole is a patch of many, and a blend poses them each step.
    TDinoSoles soles{std::move(ahead), {}};
    std::size_t seen = 0;
    for (std::size_t i = 0; i < foot.size(); ++i) {
        if (foot[i] && seen++ % FootStride == 0) soles.FootVertices.push_back(static_cast<std::uint32_t>(i));
    }
    return soles;
}
