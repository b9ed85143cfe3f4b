/*
 * Takes a snapshot of the dinosaur's posed skin in world space and answers geometric questions
 * about it. Pose must run first and again after each move, since the three queries read only the
 * stored points and never look at the dinosaur. Before any Pose they return false. Slot 0 holds
 * the body and slot 1 the head; Soles relies on that order, while Inside and InWall go through
 * both.
 */
#include "bench/HuntProbe.h"

#include "creatures/u_Dino.h"
#include "terrain/u_Map.h"
#include "terrain/u_Tile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hunt {

namespace {

void PoseSkin(const scene::Actor& Actor, std::vector<glm::mat4>& Bones, std::vector<glm::vec3>& Out,
              std::vector<std::uint32_t>& Indices) {
    Actor.ComputeBoneMatrices(Bones);
    const glm::mat4 world = Actor.AbsoluteMatrix();
    const scene::SkinnedMesh& mesh = Actor.Mesh();
    Out.resize(mesh.Vertices.size());
    // Out keeps the mesh's vertex order, so the face indices gathered below address it without an
    // offset.
    for (std::size_t i = 0; i < mesh.Vertices.size(); ++i) {
        Out[i] = glm::vec3(world * glm::vec4(scene::PosedPosition(mesh.Vertices[i], Bones), 1.0f));
    }
    Indices.clear();
    for (const scene::FaceGroup& g : mesh.FaceGroups) Indices.insert(Indices.end(), g.Indices.begin(), g.Indices.end());
}

// Whether the upward ray from P crosses triangle (A, B, C): P's ground-plane point inside the
// triangle's shadow and the triangle above P there; -1 when below, 0 when it misses.
int Crosses(const glm::vec3& P, const glm::vec3& A, const glm::vec3& B, const glm::vec3& C) {
    const auto edge = [](const glm::vec3& U, const glm::vec3& V, const glm::vec3& Q) {
        return (V.x - U.x) * (Q.z - U.z) - (V.z - U.z) * (Q.x - U.x);
    };
    const float e0 = edge(A, B, P);
    const float e1 = edge(B, C, P);
    const float e2 = edge(C, A, P);
    // Either sign passes because the winding seen from above differs between upper and lower
    // faces.
    const bool inside = (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
    const float area = e0 + e1 + e2;
    if (!inside || area == 0) return 0;
    // Each edge value weighs the corner opposite it. With ground-plane corners A(0,0), B(4,0),
    // C(0,4) and P(1,1), the values are 4, 8 and 4, so heights 0, 8 and 4 give (0 + 16 + 16) / 16
    // = 2.
    const float y = (e1 * A.y + e2 * B.y + e0 * C.y) / area;
    return y > P.y ? 1 : -1;
}

}  // namespace

void BodyProbe::Pose(const TDino& Dino) {
    skins_.resize(2);
    PoseSkin(Dino, bones_, skins_[0].Points, skins_[0].Indices);
    PoseSkin(*Dino.Head, bones_, skins_[1].Points, skins_[1].Indices);
}

bool BodyProbe::Inside(const glm::vec3& P) const {
    for (const Skin& s : skins_) {
        int above = 0;
        int below = 0;
        for (std::size_t i = 0; i + 2 < s.Indices.size(); i += 3) {
            const int c = Crosses(P, s.Points[s.Indices[i]], s.Points[s.Indices[i + 1]], s.Points[s.Indices[i + 2]]);
            above += c > 0;
            below += c < 0;
        }
        // Inside only when both ways cross the skin an odd number of times: the skins are open
        // where the neck meets the head, and a point under that opening crosses once above.
        if (above % 2 == 1 && below % 2 == 1) return true;
    }
    return false;
}

bool BodyProbe::InWall(const TMap& Map) const {
    for (const Skin& s : skins_) {
        for (std::size_t i = 0; i < s.Points.size(); i += 4) {
            const glm::vec3& p = s.Points[i];
            int r = 0;
            int c = 0;
            (void)Map.CellAt(r, c, p.x, p.z);
            const TTile& tile = *Map.Tiles[r][c];
            // The one-unit margin keeps a vertex resting on the top from counting: with Height 50,
            // 49.5 passes and 48.5 is in the wall.
            if (!tile.IsFree && p.y < tile.Height - 1) return true;
        }
    }
    return false;
}

// Both results are signed: a lone sole at 103 over ground at 100 gives LeastAbove 3 and MostBelow
// -3. Use them only when this returns true; otherwise they are unwritten or still hold the start
// values of 1e9 and -1e9.
bool BodyProbe::Soles(const TMap& Map, float& LeastAbove, float& MostBelow) const {
    if (skins_.empty() || skins_[0].Points.empty()) return false;
    const std::vector<glm::vec3>& body = skins_[0].Points;
    float lowest = body[0].y;
    for (const glm::vec3& p : body) lowest = std::min(lowest, p.y);
    LeastAbove = 1e9f;
    MostBelow = -1e9f;
    bool any = false;
    for (const glm::vec3& p : body) {
        float ground = 0;
        if (p.y > lowest + SoleThickness || !GroundAt(Map, p.x, p.z, ground)) continue;
        any = true;
        LeastAbove = std::min(LeastAbove, p.y - ground);
        MostBelow = std::max(MostBelow, ground - p.y);
    }
    return any;
}

}  // namespace hunt
