/*
 * Assembles the dinosaur's meshes and animations in memory, then writes them to a folder along
 * with the textures the meshes use. Every file gets the same node list, so the bone indices in
 * triangles and frames mean the same thing throughout. The material names gathered from the
 * triangles during writing decide which textures are painted.
 */
#include "tools/datagen/DinoData.h"

#include "platform/scene/ImageFile.h"
#include "tools/datagen/DinoAnimations.h"
#include "tools/datagen/DinoBody.h"
#include "tools/datagen/DinoSkeleton.h"
#include "tools/datagen/DinoTextures.h"

#include <filesystem>
#include <set>
#include <stdexcept>

namespace datagen {

std::vector<DinoFile> BuildDinoFiles() {
    const std::vector<smd::Node> nodes = dino::Nodes();
    const std::vector<smd::Frame> reference{dino::ReferenceFrame()};
    std::vector<DinoFile> files;
    files.push_back({"d_body.smd", {nodes, reference, dino::BuildBodyTriangles()}});
    files.push_back({"d_head.smd", {nodes, reference, dino::BuildHeadTriangles()}});
    files.push_back({"walk.smd", {nodes, dino::WalkFrames(), {}}});
    files.push_back({"run.smd", {nodes, dino::RunFrames(), {}}});
    files.push_back({"charge.smd", {nodes, dino::ChargeFrames(), {}}});
    files.push_back({"action.smd", {nodes, dino::ActionFrames(), {}}});
    return files;
}

void GenerateDinoData(const std::string& dinoFolder) {
    const std::filesystem::path folder(dinoFolder);
    std::filesystem::create_directories(folder);
    std::set<std::string> named;
    for (const DinoFile& file : BuildDinoFiles()) {
        smd::WriteSmdFile(file.Content, (folder / file.FileName).string());
        // Animation files have no triangles, so only the two meshes add names.
        for (const smd::Triangle& t : file.Content.Triangles) named.insert(t.Material);
    }
    struct Texture {
        const char* FileName;
        scene::Image (*Paint)();
    };
    for (const Texture& texture : {Texture{dino::kSkin, dino::PaintSkin}, Texture{dino::kDetail, dino::PaintDetail}}) {
        // Erasing both tests and ticks off the name: 0 means no triangle uses this texture, and
        // whatever survives the loop has no painter.
        if (named.erase(texture.FileName) == 0) continue;
        scene::SaveImageBmp(texture.Paint(), (folder / texture.FileName).string());
    }
    if (!named.empty()) throw std::logic_error("no painter for the dinosaur texture " + *named.begin());
}

}  // namespace datagen
