/*
 * Puts a fixed UTF-8 word before the seed in decimal.
 */
#include "shell/WorldText.h"

std::string WorldText(std::uint32_t seed) { return "\xD0\x9C\xD0\xB8\xD1\x80 " + std::to_string(seed); }
