// Where the dinosaur's soles stand in each frame of its clips, measured once from the body posed in
// that frame, so the body can rest on the ground under the feet that are down.
#pragma once

#include "creatures/u_Body.h"
#include "platform/scene/SmdReader.h"

#include <cstdint>
#include <vector>

struct DinoFiles;

struct TDinoSoles {
    // One span per skeleton frame (the body file's own frames first, then the clips' in the order
    // they were added), covering the soles of that frame and of the next one its clip shows: the
    // body rises a little before a foot comes down on higher ground and goes down a little after
    // the last leaves it.
    std::vector<TSoleSpan> Spans;
    // The body's vertices that come near the ground in some frame: the feet, for posing a blend
    // between clips, whose soles no one frame shows.
    std::vector<std::uint32_t> FootVertices;
};

[[nodiscard]] TDinoSoles MeasureSoles(const DinoFiles& Files);
