// Scratch: the posed mesh's extents along the heading, per clip and phase.
#include "bench/HuntProbe.h"
#include "creatures/u_Cycle.h"
#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "tests/soak/HuntRun.h"
#include "platform/scene/SceneProgress.h"
#include <cstdio>
#include <cmath>

// Skins the dinosaur's body and head on the CPU and prints how far the posed vertices reach from
// its position. Each of four clips is sampled at eight phases, 0 to 0.875, one printed row per
// pose. Body and head are set to the same phase and share one set of extents.
int main() {
    soak::ScriptedGame game(1);
    TDino& dino = *game.Game().Dino;
    const scene::ActorAnimation* clips[] = {dino.WalkAnim, dino.RunAnim, dino.ChargeAnim, dino.ActionAnim};
    const char* names[] = {"walk", "run", "charge", "action"};
    dino.BlendSeconds = 0; dino.Head->BlendSeconds = 0;
    for (int k = 0; k < 4; ++k) {
        dino.setAnimation(clips[k]);
        for (double ph = 0; ph < 1; ph += 0.125) {
            SetCyclePhase(dino, ph); SetCyclePhase(*dino.Head, ph);
            std::vector<glm::mat4> bones;
            // The extremes start out of range, so a height band no vertex falls in prints plus or
            // minus 1e9.
            float front = -1e9, back = -1e9, frontEye = -1e9, side = 0, feetLo = 1e9, feetHi = -1e9, lowest = 1e9;
            const float feetY = dino.Position.y + dino.FootOffset;
            for (const scene::Actor* a : {static_cast<const scene::Actor*>(&dino), static_cast<const scene::Actor*>(dino.Head)}) {
                a->ComputeBoneMatrices(bones);
                const glm::mat4 w = a->AbsoluteMatrix();
                for (const auto& v : a->Mesh().Vertices) {
                    glm::vec4 p(0);
                    // Slots without weight are skipped before their bone index is used. The
                    // weights must sum to 1, or w's translation would be scaled.
                    for (int i = 0; i < 4; ++i) if (v.Weights[i] > 0) p += v.Weights[i] * (bones[v.Bones[i]] * glm::vec4(v.Position, 1));
                    const glm::vec3 q = glm::vec3(w * p) - dino.Position;
                    // Heading is in degrees: at 0 forward is +z, at 90 it is +x, where along is
                    // q.x and across is -q.z.
                    const float along = q.x * std::sin(dino.Heading * 3.14159265f / 180) + q.z * std::cos(dino.Heading * 3.14159265f / 180);
                    const float across = q.x * std::cos(dino.Heading * 3.14159265f / 180) - q.z * std::sin(dino.Heading * 3.14159265f / 180);
                    // Position.y cancels out, leaving q.y less FootOffset.
                    const float h = q.y + dino.Position.y - feetY;
                    lowest = std::min(lowest, h);
                    front = std::max(front, along);
                    back = std::max(back, -along);
                    if (h > 50 && h < 100) frontEye = std::max(frontEye, along);
                    side = std::max(side, std::abs(across));
                    if (h < 8) { feetLo = std::min(feetLo, along); feetHi = std::max(feetHi, along); }
                }
            }
            std::printf("%-7s %.3f front %6.1f (at 50-100 high %6.1f) back %6.1f side %5.1f feet along %6.1f..%6.1f lowest %5.1f\n", names[k], ph, front, frontEye, back, side, feetLo, feetHi, lowest);
        }
    }
}
