// The dinosaur's files in Data/dino/: body and head meshes on one skeleton, the three animations,
// and the textures the meshes name.
#pragma once

#include "tools/datagen/SmdWriter.h"

#include <string>
#include <vector>

namespace datagen {

struct DinoFile {
    std::string FileName;  // exactly as the game loads it
    smd::File Content;
};

// "d_body.smd", "d_head.smd" (each the nodes and the one reference frame, then its triangles),
// then "walk.smd", "run.smd", "action.smd" (the nodes and their frames, no triangles).
[[nodiscard]] std::vector<DinoFile> BuildDinoFiles();

// Writes BuildDinoFiles() and the textures their triangles name into `dinoFolder`, created when
// missing. Throws naming the file that could not be written.
void GenerateDinoData(const std::string& dinoFolder);

}  // namespace datagen
