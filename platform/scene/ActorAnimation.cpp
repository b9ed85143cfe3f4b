/*
 * Finds and appends an actor's named frame ranges; only A to Z are folded when names are compared,
 * so the locale has no effect.
 */
#include "platform/scene/ActorAnimation.h"

#include <algorithm>

namespace scene {

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool SameNameNoCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Lower(x) == Lower(y); });
}

const ActorAnimation* ActorAnimations::FindName(std::string_view name) const {
    const auto found = std::find_if(items_.begin(), items_.end(), [&](const auto& a) { return SameNameNoCase(a->Name, name); });
    return found == items_.end() ? nullptr : found->get();
}

ActorAnimation& ActorAnimations::Add(ActorAnimation animation) {
    // Each entry has its own heap block, so growth of the vector moves only pointers.
    items_.push_back(std::make_unique<ActorAnimation>(std::move(animation)));
    return *items_.back();
}

}  // namespace scene
