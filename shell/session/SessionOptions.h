// What the command line asks of a session beyond plain play: a given world, a recording to make,
// one to play back, and whether to play it back without a window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

struct SessionOptions {
    std::optional<std::uint32_t> Seed;  // every game of the session is this world
    std::filesystem::path Record;       // empty: nothing recorded
    std::filesystem::path Replay;       // empty: the player plays
    bool Check = false;                 // with Replay: no window, as fast as it goes, the digest printed
};
