// The input is a 3DS file (its main chunk, as long as its header says) followed by an image: the
// image is written under every texture file name the mesh gives, and a FreeForm loads the mesh
// with its textures into a material library.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzDir.h"
#include "platform/scene/FreeForm.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/MaterialLibrary.h"
#include "platform/scene/Mesh3dsReader.h"

#include <algorithm>
#include <vector>

namespace {

std::size_t MeshBytes(fuzz::Bytes input) {
    if (input.size() < 6) return input.size();
    const std::uint32_t length = input[2] | input[3] << 8 | input[4] << 16 | std::uint32_t(input[5]) << 24;
    return std::min<std::size_t>(length, input.size());
}

// What MeshObject promises: one normal per vertex, texture coordinates for all or none, and
// triangles over the object's own vertices.
void CheckObjects(const std::vector<scene::MeshObject>& objects) {
    for (const scene::MeshObject& o : objects) {
        fuzz::Require(o.Normals.size() == o.Vertices.size(), "one normal per vertex");
        fuzz::Require(o.TexCoords.empty() || o.TexCoords.size() == o.Vertices.size(),
                      "texture coordinates for every vertex or none");
        for (const scene::FaceGroup& group : o.FaceGroups) {
            fuzz::Require(group.Indices.size() % 3 == 0, "faces are triangles");
            for (const std::uint32_t i : group.Indices) {
                fuzz::Require(i < o.Vertices.size(), "faces use the object's vertices");
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Bytes input(data, size);
    const fuzz::Bytes mesh = input.first(MeshBytes(input));
    const fuzz::Bytes image = input.subspan(mesh.size());

    scene::MeshFile file;
    try {
        file = scene::Read3ds(mesh, "model.3ds");
    } catch (const scene::LoadError&) {
        return 0;  // the FreeForm would stop at the same place
    }
    CheckObjects(file.Objects);
    for (const scene::MeshFileMaterial& m : file.Materials) {
        if (!fuzz::StaysInside(m.TextureFile)) return 0;
    }
    const fuzz::InScratchDir scratch;
    for (const scene::MeshFileMaterial& m : file.Materials) {
        if (fuzz::Writable(m.TextureFile)) fuzz::WriteFile(m.TextureFile, image);
    }
    fuzz::WriteFile("model.3ds", mesh);

    scene::MaterialLibrary library;
    scene::FreeForm form;
    form.MaterialLibrary = &library;
    try {
        form.LoadFromFile("model.3ds");
    } catch (const scene::LoadError&) {
    }
    return 0;
}
