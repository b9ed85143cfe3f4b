// The 3D Studio (.3ds) chunk ids we write and check. A chunk is a 16-bit id and a 32-bit length
// (header included), little-endian, followed by its data and sub-chunks.
#pragma once

#include <cstdint>

namespace scene::format3ds {

constexpr std::uint32_t kChunkHeaderBytes = 6;

enum Chunk : std::uint16_t {
    kMain = 0x4D4D,
    kVersion = 0x0002,
    kColorF = 0x0010,
    kColor24 = 0x0011,
    kLinColor24 = 0x0012,
    kLinColorF = 0x0013,
    kPercentInt = 0x0030,
    kPercentFloat = 0x0031,
    kMasterScale = 0x0100,
    kEditor = 0x3D3D,
    kMeshVersion = 0x3D3E,
    kObject = 0x4000,
    kTriMesh = 0x4100,
    kPointArray = 0x4110,
    kFaceArray = 0x4120,
    kFaceMaterial = 0x4130,
    kTexVerts = 0x4140,
    kSmoothGroup = 0x4150,
    kMeshMatrix = 0x4160,
    kLight = 0x4600,
    kCamera = 0x4700,
    kMaterial = 0xAFFF,
    kMatName = 0xA000,
    kMatAmbient = 0xA010,
    kMatDiffuse = 0xA020,
    kMatSpecular = 0xA030,
    kMatShininess = 0xA040,
    kMatTwoSided = 0xA081,
    kMatTexMap = 0xA200,
    kMatMapName = 0xA300,
    kKeyframer = 0xB000,
};

// 3DS counts vertices and faces of one object in 16 bits.
constexpr std::uint32_t kMaxObjectVertices = 0xFFFF;

}  // namespace scene::format3ds
