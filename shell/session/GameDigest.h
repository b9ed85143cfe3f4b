// The end state of a game as one number: the hero (place, view, fall, stats, hurt pause), the
// dinosaur (place, heading, feet, cell, pose), the food's places, the minutes and the end. Two
// runs with the same digest ended in the same state, bit for bit.
#pragma once

#include <cstdint>
#include <string>

class TGame;

[[nodiscard]] std::uint64_t GameDigest(const TGame& game, std::int32_t minutesLived, bool gameOver);
// 16 hexadecimal digits.
[[nodiscard]] std::string DigestText(std::uint64_t digest);
