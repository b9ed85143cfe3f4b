/*
 * Puts the seed, in decimal, into the translated pattern for a world's name.
 */
#include "shell/layout/WorldText.h"

#include "shell/text/Translate.h"

std::string WorldText(std::uint32_t seed) { return TrFormat("Мир {0}", {std::to_string(seed)}); }
