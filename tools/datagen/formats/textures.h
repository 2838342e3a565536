/// Textures that travel inside a model, a world or a package. For a picture file, see `CCanvas::ToPng`.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/core/io/byte_writer.h"
#include "tools/datagen/formats/mesh.h"

namespace kit {
class CImage;
}

namespace datagen {

struct Texture {
    std::string name;
    std::shared_ptr<const kit::CImage> image;
    kit::Sampling sampling = kTiled;  ///< It holds over that of the materials.
};

/// A dictionary of native textures, whose mipmaps the device makes. Nothing for an empty list.
void WriteTextures(ormo::CByteWriter& stream, std::span<const Texture> textures);

/// The chunk itself, for textures of any format.
void StreamWriteTexDictionary(ormo::CByteWriter& stream, std::span<const std::shared_ptr<kit::CTexture>> textures);

}  // namespace datagen
