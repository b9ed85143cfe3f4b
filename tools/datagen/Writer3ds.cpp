/*
 * Turns a scene description into the nested chunks of a 3DS file. All objects are validated first,
 * then materials, master scale and objects are appended to one byte buffer through a chunk writer,
 * and the finished buffer is moved out. Each chunk's length is known only once its contents are
 * written, so every opening must be matched by a closing, innermost first. The file version
 * encodes before it touches the disk.
 */
#include "tools/datagen/Writer3ds.h"

#include "platform/scene/Format3ds.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

namespace datagen {

namespace {

namespace f = scene::format3ds;

// Little-endian chunk builder: Open() writes a header whose length Close() fills in.
class ChunkWriter {
public:
    // Remembers where the chunk starts and leaves four zero bytes for its length. The starts form
    // a stack, which is what lets chunks nest.
    void Open(std::uint16_t id) {
        open_.push_back(bytes_.size());
        U16(id);
        U32(0);
    }
    // Ends the innermost open chunk; one must be open. The length runs from the chunk's first
    // byte, so it includes the 6-byte header and all nested chunks: a chunk holding one U16 gets
    // 8. The + 2 skips the id.
    void Close() {
        const std::size_t start = open_.back();
        open_.pop_back();
        const auto length = static_cast<std::uint32_t>(bytes_.size() - start);
        for (int i = 0; i < 4; ++i) bytes_[start + 2 + i] = static_cast<std::uint8_t>(length >> (8 * i));
    }
    void U16(std::uint16_t v) {
        bytes_.push_back(static_cast<std::uint8_t>(v));
        bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Copies the bit pattern, since a cast to an integer would convert the value instead.
    void F32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }
    void Text(const std::string& s) {
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        bytes_.push_back(0);
    }
    // Nests a byte-per-channel colour inside chunk `id`. Channels are clamped to 0..1 first,
    // because converting an out-of-range float to a byte is undefined; adding 0.5 rounds to
    // nearest, so 0.5 becomes 128.
    void Colour(std::uint16_t id, const glm::vec3& c) {
        Open(id);
        Open(f::kColor24);
        for (int i = 0; i < 3; ++i) {
            const float v = c[i] < 0.0f ? 0.0f : (c[i] > 1.0f ? 1.0f : c[i]);
            bytes_.push_back(static_cast<std::uint8_t>(v * 255.0f + 0.5f));
        }
        Close();
        Close();
    }
    // Empties the writer, so it belongs after the last Close(), when all lengths are filled in.
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
    std::vector<std::size_t> open_;
};

void WriteMaterial(ChunkWriter& w, const Material3ds& m) {
    w.Open(f::kMaterial);
    w.Open(f::kMatName);
    w.Text(m.Name);
    w.Close();
    w.Colour(f::kMatAmbient, m.Ambient);
    w.Colour(f::kMatDiffuse, m.Diffuse);
    w.Colour(f::kMatSpecular, m.Specular);
    if (!m.TextureFile.empty()) {
        w.Open(f::kMatTexMap);
        w.Open(f::kPercentInt);
        w.U16(100);
        w.Close();
        w.Open(f::kMatMapName);
        w.Text(m.TextureFile);
        w.Close();
        w.Close();
    }
    w.Close();
}

// Guards what WriteObject relies on: vertex and face counts are cast to 16 bits there, and the
// optional lists must match their object in length. An index equal to the count is already
// refused, so with 4 vertices the highest valid index is 3.
void Check(const Object3ds& o) {
    if (o.Vertices.size() > f::kMaxObjectVertices || o.Faces.size() > f::kMaxObjectVertices)
        throw std::invalid_argument("3DS object " + o.Name + " has more than 65535 vertices or faces");
    if (!o.TexCoords.empty() && o.TexCoords.size() != o.Vertices.size())
        throw std::invalid_argument("3DS object " + o.Name + " needs one texture coordinate per vertex");
    if (!o.SmoothGroups.empty() && o.SmoothGroups.size() != o.Faces.size())
        throw std::invalid_argument("3DS object " + o.Name + " needs one smoothing group per face");
    for (const auto& face : o.Faces) {
        for (const std::uint16_t i : face) {
            if (i >= o.Vertices.size()) throw std::invalid_argument("3DS object " + o.Name + " has a face past its vertices");
        }
    }
    for (const auto& group : o.Materials) {
        for (const std::uint16_t i : group.Faces) {
            if (i >= o.Faces.size()) throw std::invalid_argument("3DS object " + o.Name + " names a face it lacks");
        }
    }
}

void WriteObject(ChunkWriter& w, const Object3ds& o) {
    w.Open(f::kObject);
    w.Text(o.Name);
    w.Open(f::kTriMesh);

    w.Open(f::kPointArray);
    w.U16(static_cast<std::uint16_t>(o.Vertices.size()));
    for (const auto& v : o.Vertices) {
        w.F32(v.x);
        w.F32(v.y);
        w.F32(v.z);
    }
    w.Close();

    if (!o.TexCoords.empty()) {
        w.Open(f::kTexVerts);
        w.U16(static_cast<std::uint16_t>(o.TexCoords.size()));
        for (const auto& t : o.TexCoords) {
            w.F32(t.x);
            w.F32(t.y);
        }
        w.Close();
    }

    // Identity mesh matrix: vertices are stored where they are drawn.
    w.Open(f::kMeshMatrix);
    // Twelve floats: three axis rows, then the origin row, where row 3 never equals a column and
    // all values come out zero.
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 3; ++col) w.F32(row == col ? 1.0f : 0.0f);
    }
    w.Close();

    // Stays open until after the material groups and smoothing groups, which are written as chunks
    // nested inside the face array.
    w.Open(f::kFaceArray);
    w.U16(static_cast<std::uint16_t>(o.Faces.size()));
    for (const auto& face : o.Faces) {
        w.U16(face[0]);
        w.U16(face[1]);
        w.U16(face[2]);
        w.U16(0x7);  // all three edges visible
    }
    for (const auto& group : o.Materials) {
        w.Open(f::kFaceMaterial);
        w.Text(group.MaterialName);
        w.U16(static_cast<std::uint16_t>(group.Faces.size()));
        for (const std::uint16_t i : group.Faces) w.U16(i);
        w.Close();
    }
    if (!o.SmoothGroups.empty()) {
        w.Open(f::kSmoothGroup);
        // No count precedes these values, so their number has to follow from the face count; Check
        // has made sure the two are equal.
        for (const std::uint32_t g : o.SmoothGroups) w.U32(g);
        w.Close();
    }
    w.Close();  // face array

    w.Close();  // tri mesh
    w.Close();  // object
}

}  // namespace

std::vector<std::uint8_t> Encode3ds(const Scene3ds& scene) {
    // Every object is checked before the first byte is built, so a bad last object costs no
    // encoding work.
    for (const auto& o : scene.Objects) Check(o);

    ChunkWriter w;
    w.Open(f::kMain);
    w.Open(f::kVersion);
    w.U32(3);
    w.Close();
    w.Open(f::kEditor);
    w.Open(f::kMeshVersion);
    w.U32(3);
    w.Close();
    for (const auto& m : scene.Materials) WriteMaterial(w, m);
    w.Open(f::kMasterScale);
    w.F32(scene.MasterScale);
    w.Close();
    for (const auto& o : scene.Objects) WriteObject(w, o);
    w.Close();  // editor
    w.Close();  // main
    return w.Take();
}

void Write3dsFile(const Scene3ds& scene, const std::string& path) {
    // Encoding comes before opening: an invalid scene throws while an existing file at `path` is
    // still untouched, whereas opening would truncate it.
    const std::vector<std::uint8_t> bytes = Encode3ds(scene);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error(path + ": cannot write the 3DS file");
}

}  // namespace datagen
