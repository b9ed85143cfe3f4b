/*
 * Reduces a game's state to one 64-bit number by feeding chosen fields, in a fixed order, through
 * a running byte hash; DigestText then prints that number. Digests can be compared only when both
 * come from the same fields, widths and order, so adding or moving an Add call makes stored
 * digests useless.
 */
#include "shell/session/GameDigest.h"

#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "creatures/u_Obj.h"

#include <cstdio>
#include <cstring>

namespace {

// FNV-1a over the values' bytes: small, fixed, and every bit counts.
class Digest {
public:
    template <class T>
    void Add(const T& value) {
        // The bytes are taken as they lie in memory, so 0.0f and -0.0f hash differently although
        // they compare equal.
        unsigned char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        for (const unsigned char b : bytes) {
            hash_ = (hash_ ^ b) * 0x100000001b3ull;
        }
    }
    void Add(const glm::vec3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    [[nodiscard]] std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint64_t GameDigest(const TGame& game, std::int32_t minutesLived, bool gameOver) {
    Digest d;
    const THero& hero = *game.Hero;
    d.Add(hero.Position);
    d.Add(hero.YawNode->TurnAngle());
    d.Add(hero.PitchNode->PitchAngle());
    for (const float v : {hero.VertSpeed, hero.Live, hero.Eat, hero.Water, hero.Power}) d.Add(v);
    d.Add(hero.HurtCooldown);
    const TDino& dino = *game.Dino;
    d.Add(dino.Position);
    d.Add(dino.Heading);
    d.Add(dino.FootOffset);
    d.Add(dino.CellRow);
    d.Add(dino.CellCol);
    d.Add(dino.FramePosition());
    for (const TObj* item : game.Food) d.Add(item->Position);
    d.Add(minutesLived);
    d.Add(static_cast<std::uint8_t>(gameOver));
    // The rules the game played by: a replay under other rules is another game.
    d.Add(hero.HurtPause);
    d.Add(static_cast<std::uint8_t>(dino.WalkOnly));
    return d.Value();
}

std::string DigestText(std::uint64_t digest) {
    // Sixteen digits and the closing null; leading zeros are kept, so 0x1f prints as
    // 000000000000001f.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}
