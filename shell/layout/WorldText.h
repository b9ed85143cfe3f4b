// The world's name as the player reads it and gives it on: "Мир N", N the seed that --seed takes.
#pragma once

#include <cstdint>
#include <string>

// UTF-8, as the status bar's labels take it.
[[nodiscard]] std::string WorldText(std::uint32_t seed);
