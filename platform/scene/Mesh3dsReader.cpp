#include "platform/scene/Mesh3dsReader.h"

#include "platform/scene/Format3ds.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/ReaderFiles.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <new>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>

namespace scene {

namespace {

namespace f = format3ds;
using Bytes = std::span<const std::uint8_t>;

// An id assimp reads nowhere inside an object, so that it passes over the chunk.
constexpr std::uint16_t kSkippedId = 0x0000;

std::uint16_t U16(Bytes b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }
std::uint32_t U32(Bytes b, std::size_t at) { return U16(b, at) | std::uint32_t(U16(b, at + 2)) << 16; }

std::string Hex(std::uint16_t id) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "0x";
    for (int shift = 12; shift >= 0; shift -= 4) text += kDigits[(id >> shift) & 0xF];
    return text;
}

struct Chunk {
    std::uint16_t Id;
    Bytes Whole;         // header and data
    std::size_t Offset;  // of the header in the file
    [[nodiscard]] Bytes Data() const { return Whole.subspan(f::kChunkHeaderBytes); }
    [[nodiscard]] std::size_t DataOffset() const { return Offset + f::kChunkHeaderBytes; }
};

// What the check learns on its way, to match assimp's output to the file.
struct Outline {
    std::vector<std::string> MeshNames;      // the object name of every tri mesh, in file order
    std::vector<std::string> MaterialNames;  // in file order
    std::vector<std::uint8_t> ImporterBytes;  // the main chunk without its keyframer
};

// Walks the chunk tree before assimp sees the file: every length must fit in its parent, and the
// arrays where broken files crash readers must fit in their chunks and hold sane values. Only the
// chunks that assimp's 3DS importer reads are opened.
class ChunkCheck {
public:
    explicit ChunkCheck(const std::string& fileName) : fileName_(fileName) {}

    [[nodiscard]] Outline Run(Bytes file) {
        if (file.size() < f::kChunkHeaderBytes || U16(file, 0) != f::kMain) Fail("not a 3DS file");
        const std::uint32_t length = U32(file, 2);
        if (length < f::kChunkHeaderBytes) Fail("damaged 3DS file: main chunk length " + std::to_string(length));
        if (length > file.size()) {
            Fail("truncated 3DS file: " + std::to_string(file.size()) + " of " + std::to_string(length) + " bytes");
        }
        // Bytes after the main chunk are not the file's: they never reach assimp.
        const Chunk main{f::kMain, file.first(length), 0};
        std::vector<std::uint8_t>& out = outline_.ImporterBytes;
        out.assign(main.Whole.begin(), main.Whole.begin() + f::kChunkHeaderBytes);
        ForEach(main.Data(), main.DataOffset(), [&](const Chunk& c) {
            if (c.Id == f::kEditor) {
                hiddenShift_ = c.Offset - out.size();  // the editor is copied whole to out.size()
                Editor(c);
            }
            // The keyframer only animates. Without it assimp leaves every vertex where the file
            // stores it (with it, vertices are moved into the keyframer's object frames and objects
            // it does not list are dropped), and its track parsing is where assimp's known failures
            // on broken files lie.
            if (c.Id != f::kKeyframer) out.insert(out.end(), c.Whole.begin(), c.Whole.end());
        });
        for (const std::size_t at : hidden_) {
            out[at] = static_cast<std::uint8_t>(kSkippedId);
            out[at + 1] = static_cast<std::uint8_t>(kSkippedId >> 8);
        }
        const auto outLength = static_cast<std::uint32_t>(out.size());
        for (int i = 0; i < 4; ++i) out[2 + i] = static_cast<std::uint8_t>(outLength >> (8 * i));
        CheckMaterialNames();
        return std::move(outline_);
    }

private:
    [[noreturn]] void Fail(const std::string& reason) const { throw LoadError(fileName_, reason); }
    [[noreturn]] void Fail(const Chunk& c, const std::string& what) const {
        Fail("damaged 3DS file: chunk " + Hex(c.Id) + " at byte " + std::to_string(c.Offset) + ": " + what);
    }

    // Calls visit for every chunk in `data` (which starts at file offset `offset`). A tail shorter
    // than a chunk header is ignored, as assimp does.
    template <class Visit>
    void ForEach(Bytes data, std::size_t offset, const Visit& visit) {
        for (std::size_t at = 0; data.size() - at >= f::kChunkHeaderBytes;) {
            const Chunk header{U16(data, at), data.subspan(at, f::kChunkHeaderBytes), offset + at};
            const std::uint32_t length = U32(data, at + 2);
            if (length < f::kChunkHeaderBytes) Fail(header, "length " + std::to_string(length) + " is below 6");
            if (length > data.size() - at) {
                Fail(header, "length " + std::to_string(length) + " runs past its parent (truncated or damaged)");
            }
            visit(Chunk{header.Id, data.subspan(at, length), offset + at});
            at += length;
        }
    }

    // The length of the zero-ended string that starts `data`, terminator included.
    std::size_t Text(const Chunk& c, Bytes data, const char* what) const {
        const auto end = std::find(data.begin(), data.end(), std::uint8_t{0});
        if (end == data.end()) Fail(c, std::string(what) + " is not terminated");
        return static_cast<std::size_t>(end - data.begin()) + 1;
    }

    // The entry count of an array chunk, after checking that `entryBytes` each fit in the chunk.
    std::size_t Count(const Chunk& c, Bytes data, std::size_t entryBytes, const char* what) const {
        if (data.size() < 2) Fail(c, std::string(what) + " has no count");
        const std::size_t count = U16(data, 0);
        if (2 + count * entryBytes > data.size()) {
            Fail(c, std::string(what) + " of " + std::to_string(count) + " entries needs " +
                        std::to_string(2 + count * entryBytes) + " bytes, the chunk holds " +
                        std::to_string(data.size()));
        }
        return count;
    }

    // NaN would break the ordering that assimp's spatial sort (normals, joining) relies on.
    void Finite(const Chunk& c, std::size_t floats, const char* what) const {
        for (std::size_t i = 0; i < floats; ++i) {
            float value;
            std::memcpy(&value, c.Data().data() + 2 + 4 * i, sizeof value);
            if (!std::isfinite(value)) Fail(c, std::string(what) + " holds a value that is not a finite number");
        }
    }

    void Editor(const Chunk& editor) {
        ForEach(editor.Data(), editor.DataOffset(), [&](const Chunk& c) {
            if (c.Id == f::kObject) Object(c);
            if (c.Id == f::kMaterial) Material(c);
        });
    }

    void Object(const Chunk& object) {
        const std::size_t nameBytes = Text(object, object.Data(), "object name");
        const std::string name(reinterpret_cast<const char*>(object.Data().data()), nameBytes - 1);
        ForEach(object.Data().subspan(nameBytes), object.DataOffset() + nameBytes, [&](const Chunk& c) {
            // assimp 5.2.5 leaks the cameras and lights it has read when the import fails later on
            // (on a file without faces, say). The game reads neither, so assimp gets their chunks
            // under an id it skips.
            if (c.Id == f::kCamera || c.Id == f::kLight) hidden_.push_back(c.Offset - hiddenShift_);
            if (c.Id != f::kTriMesh) return;
            outline_.MeshNames.push_back(name);
            TriMesh(c);
        });
    }

    void TriMesh(const Chunk& mesh) {
        std::size_t vertices = 0;
        std::size_t texVerts = 0;
        bool hasTexVerts = false;
        std::vector<std::pair<Chunk, std::size_t>> faceArrays;
        ForEach(mesh.Data(), mesh.DataOffset(), [&](const Chunk& c) {
            if (c.Id == f::kPointArray) {
                const std::size_t count = Count(c, c.Data(), 12, "point array");
                Finite(c, count * 3, "point array");
                vertices += count;
            } else if (c.Id == f::kTexVerts) {
                const std::size_t count = Count(c, c.Data(), 8, "texture vertex list");
                Finite(c, count * 2, "texture vertex list");
                texVerts += count;
                hasTexVerts = true;
            } else if (c.Id == f::kFaceArray) {
                const std::size_t faces = Count(c, c.Data(), 8, "face array");
                faceArrays.emplace_back(c, faces);
                const std::size_t listBytes = 2 + faces * 8;
                ForEach(c.Data().subspan(listBytes), c.DataOffset() + listBytes, [&](const Chunk& sub) {
                    if (sub.Id != f::kFaceMaterial) return;
                    const std::size_t nameBytes = Text(sub, sub.Data(), "face material name");
                    Count(sub, sub.Data().subspan(nameBytes), 2, "face material list");
                });
            }
        });
        // The point array may follow the faces, so their indices are checked once the mesh is read.
        for (const auto& [c, faces] : faceArrays) {
            for (std::size_t i = 0; i < faces * 4; ++i) {
                const std::size_t index = U16(c.Data(), 2 + 2 * i);
                if (i % 4 != 3 && index >= vertices) {
                    Fail(c, "a face uses vertex " + std::to_string(index) + " of " + std::to_string(vertices));
                }
            }
        }
        // assimp would clamp the faces' vertex indices to the shorter texture list and move vertices.
        if (hasTexVerts && texVerts < vertices) Fail(mesh, "fewer texture coordinates than vertices");
    }

    void Material(const Chunk& material) {
        outline_.MaterialNames.emplace_back();
        ForEach(material.Data(), material.DataOffset(), [&](const Chunk& c) {
            switch (c.Id) {
            case f::kMatName:
                outline_.MaterialNames.back().assign(reinterpret_cast<const char*>(c.Data().data()),
                                                     Text(c, c.Data(), "material name") - 1);
                break;
            case f::kMatAmbient:
            case f::kMatDiffuse:
            case f::kMatSpecular: Colour(c); break;
            case f::kMatTexMap:
                ForEach(c.Data(), c.DataOffset(), [&](const Chunk& sub) {
                    if (sub.Id == f::kMatMapName) Text(sub, sub.Data(), "texture file name");
                });
                break;
            default: break;
            }
        });
    }

    // assimp skips sub-chunks until it meets a colour, one recursion each: the colour comes first.
    void Colour(const Chunk& colour) {
        bool first = true;
        ForEach(colour.Data(), colour.DataOffset(), [&](const Chunk& c) {
            const bool isColour =
                c.Id == f::kColorF || c.Id == f::kColor24 || c.Id == f::kLinColor24 || c.Id == f::kLinColorF;
            if (first && !isColour) Fail(colour, "material colour does not start with a colour");
            first = false;
        });
        if (first) Fail(colour, "material colour holds no colour");
    }

    // assimp finds a face list's material ignoring letter case, so it cannot keep such names apart.
    void CheckMaterialNames() const {
        std::map<std::string, const std::string*> byLowerCase;
        for (const std::string& name : outline_.MaterialNames) {
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            const auto [it, added] = byLowerCase.emplace(lower, &name);
            if (!added && *it->second != name) {
                Fail("materials \"" + *it->second + "\" and \"" + name + "\" differ only in letter case");
            }
        }
    }

    const std::string& fileName_;
    Outline outline_;
    std::vector<std::size_t> hidden_;  // where camera and light chunk ids sit in the importer's bytes
    std::size_t hiddenShift_ = 0;      // file offset minus importer offset in the current editor chunk
};

glm::vec4 ColourOf(const aiMaterial& material, const char* key, unsigned type, unsigned index) {
    aiColor3D colour(0.0f, 0.0f, 0.0f);
    material.Get(key, type, index, colour);
    return {colour.r, colour.g, colour.b, 1.0f};
}

std::vector<MeshFileMaterial> Materials(const aiScene& scene, std::size_t fileMaterials) {
    std::vector<MeshFileMaterial> materials;
    // assimp appends a material of its own for faces without one: it is not the file's.
    for (std::size_t i = 0; i < std::min<std::size_t>(fileMaterials, scene.mNumMaterials); ++i) {
        const aiMaterial& source = *scene.mMaterials[i];
        MeshFileMaterial& m = materials.emplace_back();
        aiString text;
        if (source.Get(AI_MATKEY_NAME, text) == AI_SUCCESS) m.Name = text.C_Str();
        m.Ambient = ColourOf(source, AI_MATKEY_COLOR_AMBIENT);
        m.Diffuse = ColourOf(source, AI_MATKEY_COLOR_DIFFUSE);
        m.Specular = ColourOf(source, AI_MATKEY_COLOR_SPECULAR);
        if (source.GetTexture(aiTextureType_DIFFUSE, 0, &text) == AI_SUCCESS) m.TextureFile = text.C_Str();
    }
    return materials;
}

// assimp names each mesh after the index of the tri mesh it came from.
std::string ObjectName(const std::string& meshName, const std::vector<std::string>& fileNames) {
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(meshName.data(), meshName.data() + meshName.size(), index);
    const bool isIndex = error == std::errc{} && end == meshName.data() + meshName.size();
    return isIndex && index < fileNames.size() ? fileNames[index] : meshName;
}

// assimp 5.2.5 turns the file's Z-up frame to Y-up and applies the master scale on the root node
// only; with no keyframer the nodes below it are identities. So the meshes' own vertices and
// normals are the file's coordinates, and the node tree is not read at all.
std::vector<MeshObject> Objects(const aiScene& scene, const std::vector<std::string>& meshNames,
                                const std::vector<MeshFileMaterial>& materials, const std::string& fileName) {
    std::vector<MeshObject> objects;
    std::string objectKey;
    for (unsigned i = 0; i < scene.mNumMeshes; ++i) {
        const aiMesh& mesh = *scene.mMeshes[i];
        // The meshes of one tri mesh, one per material, come one after the other.
        if (objects.empty() || objectKey != mesh.mName.C_Str()) {
            objectKey = mesh.mName.C_Str();
            objects.emplace_back().Name = ObjectName(objectKey, meshNames);
        }
        MeshObject& object = objects.back();
        const auto base = static_cast<std::uint32_t>(object.Vertices.size());
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
            const aiVector3D& p = mesh.mVertices[v];
            object.Vertices.emplace_back(p.x, p.y, p.z);
            const aiVector3D n = mesh.HasNormals() ? mesh.mNormals[v] : aiVector3D();
            object.Normals.emplace_back(n.x, n.y, n.z);
            if (mesh.HasTextureCoords(0)) {
                object.TexCoords.emplace_back(mesh.mTextureCoords[0][v].x, mesh.mTextureCoords[0][v].y);
            }
        }
        FaceGroup& group = object.FaceGroups.emplace_back();
        if (mesh.mMaterialIndex < materials.size()) group.MaterialName = materials[mesh.mMaterialIndex].Name;
        group.Indices.reserve(std::size_t{mesh.mNumFaces} * 3);
        for (unsigned face = 0; face < mesh.mNumFaces; ++face) {
            const aiFace& source = mesh.mFaces[face];
            if (source.mNumIndices != 3) throw LoadError(fileName, "3DS importer gave a face that is not a triangle");
            for (unsigned k = 0; k < 3; ++k) group.Indices.push_back(base + source.mIndices[k]);
        }
    }
    return objects;
}

}  // namespace

MeshFile Read3ds(std::span<const std::uint8_t> bytes, const std::string& fileName) {
    const Outline outline = ChunkCheck(fileName).Run(bytes);

    // No step that moves, merges or drops anything the game names; joining identical vertices only
    // undoes assimp's one-vertex-per-corner layout.
    constexpr unsigned kSteps = aiProcess_ValidateDataStructure | aiProcess_JoinIdenticalVertices;
    Assimp::Importer importer;
    const aiScene* scene = nullptr;
    try {
        // The hint picks the 3DS importer alone; assimp never guesses another format.
        scene = importer.ReadFileFromMemory(outline.ImporterBytes.data(), outline.ImporterBytes.size(), kSteps, "3ds");
    } catch (const std::bad_alloc&) {
        throw;  // said as such by the file's reader
    } catch (const std::exception& e) {
        throw LoadError(fileName, std::string("3DS importer failed: ") + e.what());
    }
    if (scene == nullptr) throw LoadError(fileName, std::string("3DS importer failed: ") + importer.GetErrorString());

    MeshFile file;
    file.Materials = Materials(*scene, outline.MaterialNames.size());
    file.Objects = Objects(*scene, outline.MeshNames, file.Materials, fileName);
    return file;
}

MeshFile Read3dsFile(const std::string& fileName) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(fileName, kMax3dsFileBytes);
    return ReadingFile(fileName, [&] { return Read3ds(bytes, fileName); });
}

}  // namespace scene
