// The dinosaur's files as read from the data folder: the body, the head and the four
// animations. Read once when the game is made, so every new game builds its dinosaur from memory
// and a data folder changed while playing changes nothing until the next start.
#pragma once

#include "creatures/DinoSoles.h"
#include "platform/scene/SmdReader.h"

#include <array>
#include <string>
#include <vector>

struct DinoFiles {
    struct File {
        std::string Name;  // the full path it was read from: it names the animation and errors
        scene::SmdFile Content;
    };
    File Body;
    File Head;
    std::array<File, 4> Animations;  // walk, run, action (the bite), charge, in that order
    TDinoSoles Soles;                // measured from these files
};

// Reads DataDir + "dino/" (DataDir with its trailing "/"). Throws scene::LoadError naming the
// file that failed.
[[nodiscard]] DinoFiles ReadDinoFiles(const std::string& DataDir);
