// A static mesh node loaded from a file; it draws with materials of its MaterialLibrary by name.
#pragma once

#include "platform/scene/Mesh.h"
#include "platform/scene/Node.h"

#include <optional>
#include <string>
#include <vector>

namespace scene {

class MaterialLibrary;

class FreeForm : public Node {
public:
    [[nodiscard]] NodeKind Kind() const override { return NodeKind::FreeForm; }

    scene::MaterialLibrary* MaterialLibrary = nullptr;  // observed; where the file's materials go
    std::vector<MeshObject> MeshObjects;
    // A box (mesh coordinates, Z up) inside the mesh's closed opaque body, which may be open below
    // it: whatever the box hides from an eye outside the body is hidden. The renderer checks it
    // against the triangles before it skips anything behind it.
    std::optional<Bounds> SolidBox;
    // Its sides meet a neighbour's of the same kind along the footprint's corners: between two such
    // meshes side by side (world Y up) nothing shows from an eye below the top of their solid boxes.
    bool SolidJoins = false;

    // Replaces the mesh with the file's, choosing the reader by the name's ending (".3ds", any
    // letter case). The file's materials are added to MaterialLibrary by name, reusing library
    // materials of the same name; their textures are read from the mesh file's folder, by the name
    // the file gives or, when none has it, another letter case of it (FindFileBeside).
    // Throws LoadError naming the file; on failure the mesh and the library are left as they were.
    void LoadFromFile(const std::string& fileName);
};

}  // namespace scene
