/// Geometry that a file stores as a device's vertex and index buffers, and its way back to plain geometry.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/resource/chunks/chunk_stream.h"

namespace kit {
class CGeometry;
}

namespace ormo {

/// As a triangle's material: it has none, and is not drawn.
constexpr uint16_t kNoMaterial = 0xFFFF;
/// The bits of a format word that say what a vertex has and how it is shaded.
constexpr uint32_t kPlainFormatMask = 0x00FF00FF;

/// What the bin-mesh sub-chunk says about the indices.
struct MeshLayout {
    bool strips = false;
    std::vector<uint32_t> indexCounts;  ///< For each mesh; empty when the owner has no such sub-chunk.
};

/// The spans point into the file.
struct NativeGeometry {
    struct Mesh {
        uint32_t indexCount = 0;
        uint32_t firstVertex = 0;  ///< The mesh's indices count from here.
        uint32_t material = 0;
    };
    /// Where one attribute lies in a vertex.
    struct Element {
        uint16_t buffer = 0;
        uint16_t offset = 0;
        uint8_t type = 0;
        uint8_t usage = 0;
        uint8_t usageIndex = 0;
    };
    struct VertexBuffer {
        uint32_t stride = 0;
        std::span<const uint8_t> bytes;
    };

    uint32_t vertexCount = 0;
    std::vector<Mesh> meshes;
    std::vector<Element> elements;
    std::optional<std::span<const uint8_t>> indices;  ///< Without them each mesh takes its vertices in order.
    std::array<VertexBuffer, 2> buffers;
};

std::optional<NativeGeometry> ReadNativeGeometry(CByteReader& stream);
/// Plain geometry with the attributes that `format` asks for. Null when the data contradicts itself.
std::shared_ptr<kit::CGeometry> DecodeNativeGeometry(const NativeGeometry& native, const MeshLayout& layout,
                                                     uint32_t format);

}  // namespace ormo
