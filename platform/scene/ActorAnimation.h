// Named frame ranges of an actor, in the order they were registered.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace scene {

// What an animation moves: morph targets, the skeleton, or nothing (the reference pose is shown).
// This layer has no morph targets: aarMorph plays the skeleton's frames like aarSkeleton.
enum class AnimationReference { aarMorph, aarSkeleton, aarNone };

struct ActorAnimation {
    std::string Name;
    int StartFrame = 0;
    int EndFrame = 0;  // included
    AnimationReference Reference = AnimationReference::aarSkeleton;
};

// ASCII letters compared without case, everything else exactly.
[[nodiscard]] bool SameNameNoCase(std::string_view a, std::string_view b);

// Entries keep their addresses while the list lives and until Clear(), so that game code may hold
// pointers to them.
class ActorAnimations {
public:
    [[nodiscard]] std::size_t Count() const { return items_.size(); }
    // Throws std::out_of_range for an index not below Count().
    [[nodiscard]] const ActorAnimation& operator[](std::size_t index) const { return *items_.at(index); }
    [[nodiscard]] ActorAnimation& operator[](std::size_t index) { return *items_.at(index); }
    // The first animation of that name, letter case ignored; null when there is none.
    [[nodiscard]] const ActorAnimation* FindName(std::string_view name) const;

    ActorAnimation& Add(ActorAnimation animation);
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<ActorAnimation>> items_;
};

}  // namespace scene
