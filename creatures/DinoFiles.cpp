/*
 * Loads the dinosaur's two meshes and four clips from the data folder into memory, then measures
 * the soles from them. The first file that fails ends the load with an exception, so no
 * half-filled result is returned.
 */
#include "creatures/DinoFiles.h"

#include "creatures/DinoSoles.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/ReaderFiles.h"

namespace {

DinoFiles::File Read(const std::string& name, scene::SmdContent content) {
    if (!scene::EndsWithNoCase(name, ".smd")) throw scene::LoadError(name, "unknown actor format (only .smd files are read)");
    return {name, scene::ReadSmdFile(name, content)};
}

}  // namespace

DinoFiles ReadDinoFiles(const std::string& DataDir) {
    const std::string folder = DataDir + "dino/";
    DinoFiles files;
    files.Body = Read(folder + "d_body.smd", scene::SmdContent::MeshAndSkeleton);
    files.Head = Read(folder + "d_head.smd", scene::SmdContent::MeshAndSkeleton);
    const char* const animations[] = {"walk.smd", "run.smd", "action.smd", "charge.smd"};
    for (std::size_t i = 0; i < files.Animations.size(); ++i) {
        files.Animations[i] = Read(folder + animations[i], scene::SmdContent::SkeletonOnly);
    }
    // Last, because the measuring poses the body with all four clips.
    files.Soles = MeasureSoles(files);
    return files;
}
