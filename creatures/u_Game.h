// The game container: builds the world, the hero, the dinosaur and the food items, and advances
// them once per step in that order.
#pragma once

#include "creatures/FoodCount.h"

#include <array>
#include <memory>
#include <string>

namespace input {
class Controls;
}
namespace scene {
class DummyCube;
class MaterialLibrary;
}  // namespace scene
class TWorld;
class THero;
class TDino;
class TObj;
struct DinoFiles;

class TGame {
public:
    // Everything hangs under Root. Controls, ML1 and DataDir (the game's data folder with its
    // trailing "/") come from the shell, so the game also runs without a window. The dinosaur's
    // files are read here, once: every new game builds from them.
    TGame(scene::DummyCube& Root, input::Controls& Controls, scene::MaterialLibrary& ML1,
          const std::string& DataDir);

    // The hero moves, the dinosaur follows, then each food item tests the hero.
    void Progress(float DeltaTime);

    // The gentler game for a first try, for this game and the new ones after it: the dinosaur
    // only walks, bites half as often and grows dangerous half as fast. Off, the game plays by its usual rules.
    void SetGentle(bool on);
    [[nodiscard]] bool Gentle() const { return gentle_; }

    // A new game in place of this one: a new world, hero, dinosaur and food items built as the
    // constructor builds them, from the random generator as it stands and the files read then;
    // then the old world goes.
    // When building throws, the old game stays as it was.
    void NewGame();

    scene::DummyCube* Root = nullptr;
    TWorld* World = nullptr;
    THero* Hero = nullptr;
    TDino* Dino = nullptr;            // creature 0
    std::array<TObj*, FoodCount> Food{};  // creatures 1 to 40

private:
    void Build();
    void ApplyGentle();

    input::Controls* controls_;
    scene::MaterialLibrary* ml1_;
    std::shared_ptr<const DinoFiles> dino_;
    bool gentle_ = false;
};
