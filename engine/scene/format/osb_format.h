/// Binary scene files: packed, little-endian, and read whole or not at all.
///
///     header   version (4), object count, group count
///     object   id, name length, child count, component count, world matrix (16 floats), settings (17 bytes),
///              name, child ids, and for each component its kind and its record (component_serializer.h)
///     group    name length, member count, name, member ids
#pragma once

#include <string_view>

#include "engine/core/io/byte_reader.h"
#include "engine/core/io/byte_writer.h"
#include "engine/scene/format/scene_loader.h"

namespace ormo {

/// False when an object has a component of a kind that has no record.
[[nodiscard]] bool WriteOsbImage(const IObjectSceneFile& scene, CByteWriter& writer);

class COsbLoader : public CSceneLoaderBase {
private:
    [[nodiscard]] bool Parse(std::string_view name, IByteSeq* contents) override;
    [[nodiscard]] bool ReadObject(CByteReader& reader);
    [[nodiscard]] static bool ReadComponent(CByteReader& reader, IGameObject& object);
    [[nodiscard]] bool ReadGroup(CByteReader& reader);
};

}  // namespace ormo
