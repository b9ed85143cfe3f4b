// A static mesh node loaded from a file; it draws with materials of its MaterialLibrary by name.
#pragma once

#include "platform/scene/Mesh.h"
#include "platform/scene/Node.h"

#include <string>
#include <vector>

namespace scene {

class MaterialLibrary;

class FreeForm : public Node {
public:
    [[nodiscard]] NodeKind Kind() const override { return NodeKind::FreeForm; }

    scene::MaterialLibrary* MaterialLibrary = nullptr;  // observed; where the file's materials go
    std::vector<MeshObject> MeshObjects;

    // Replaces the mesh with the file's, choosing the reader by the name's ending (".3ds", any
    // letter case). The file's materials are added to MaterialLibrary by name, reusing library
    // materials of the same name; their textures are read from the current directory, by the name
    // the file gives or, when none has it, another letter case of it (FindFileIgnoringCase).
    // Throws LoadError naming the file; on failure the mesh and the library are left as they were.
    void LoadFromFile(const std::string& fileName);
};

}  // namespace scene
