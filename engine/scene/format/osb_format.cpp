/*
 * Writes a scene as a binary image and builds a scene from one. WriteOsbImage puts down the
 * header, the objects and the groups, and COsbLoader::Parse takes them in the same order, with no
 * record sizes by which to skip ahead. A record that can't be read therefore ends the load. The
 * settings follow the table kObjectSettings on both sides, so a change to that table's order or
 * flags changes the format.
 */
#include "engine/scene/format/osb_format.h"

#include <array>

#include "engine/render/core/iframe.h"
#include "engine/scene/format/component_serializer.h"
#include "engine/scene/format/stored_text.h"
#include "engine/scene/object/object_settings.h"

namespace ormo {
namespace {

constexpr uint32_t kVersion = 4;
constexpr int kMatrixWords = 16;
// The fixed part of an object: four 32-bit numbers (16 bytes), 16 floats (64) and the settings
// (17). Name, child ids and components come on top, so this is a lower bound.
constexpr size_t kObjectRecordSize = 97;

/// What an object record holds after its counts.
struct Placement {
    CMatrix world;
    std::array<int32_t, std::size(kObjectSettings)> settings{};
};

Placement ReadPlacement(CByteReader& reader) {
    Placement placement;
    for (int word = 0; word < kMatrixWords; ++word) placement.world[word] = reader.ReadFloat();
    placement.world.ResetFourthColumn();
    for (size_t i = 0; i < placement.settings.size(); ++i) {
        placement.settings[i] = kObjectSettings[i].isFlag ? reader.ReadU8() : reader.ReadI32();
    }
    return placement;
}

void WritePlacement(const IGameObject& object, CByteWriter& writer) {
    // Works on a copy, so resetting the column leaves the object's frame as it is.
    CMatrix world = object.GetFrame()->GetWorldMatrix();
    world.ResetFourthColumn();
    for (int word = 0; word < kMatrixWords; ++word) writer.WriteFloat(world[word]);
    for (const ObjectSetting& setting : kObjectSettings) {
        setting.isFlag ? writer.WriteU8(setting.get(object) != 0) : writer.WriteI32(setting.get(object));
    }
}

std::vector<uint32_t> ReadIds(CByteReader& reader, uint32_t count) {
    // Checked before the vector is made: a damaged count of 4294967295 would otherwise ask for
    // about 16 GiB. A count that doesn't fit gives no ids.
    std::vector<uint32_t> ids(reader.CanHold(count, sizeof(uint32_t)) ? count : 0);
    reader.ReadArray(std::span(ids));
    return ids;
}

void WriteIds(const CGameObjectSeq& objects, CByteWriter& writer) {
    for (const auto& object : objects) writer.WriteU32(object->GetId());
}

bool WriteObject(const IGameObject& object, CByteWriter& writer) {
    writer.WriteU32(object.GetId());
    WriteTextLength(writer, object.GetName());
    writer.WriteU32(object.GetChildren()->GetSize());
    writer.WriteU32(object.GetComponents()->GetSize());
    WritePlacement(object, writer);
    writer.WriteTerminatedText(object.GetName());
    WriteIds(*object.GetChildren(), writer);
    for (const auto& component : *object.GetComponents()) {
        const auto serializer = CreateComponentSerializer(component->GetType());
        // Leaves the record half written, so the caller has to discard the writer's contents.
        if (!serializer) return false;
        writer.WriteU32(component->GetType());
        serializer->Write(*component, writer);
    }
    return true;
}

void WriteGroup(const IObjectGroup& group, CByteWriter& writer) {
    WriteTextLength(writer, group.GetName());
    writer.WriteU32(group.GetMembers()->GetSize());
    writer.WriteTerminatedText(group.GetName());
    WriteIds(*group.GetMembers(), writer);
}

}  // namespace

bool WriteOsbImage(const IObjectSceneFile& scene, CByteWriter& writer) {
    writer.WriteU32(kVersion);
    // The number of objects is known only after the walk, so a 0 holds its place until Patch fills
    // it in. The position is taken from the writer, which may already hold other bytes.
    const size_t objectCountPosition = writer.GetSize();
    writer.WriteU32(0);
    writer.WriteU32(scene.GetGroups()->GetSize());

    uint32_t objectCount = 0;
    for (const auto walk = scene.CreateIterator(); const auto object = walk->Next(); ++objectCount) {
        if (!WriteObject(*object, writer)) return false;
    }
    writer.Patch(objectCountPosition, objectCount);
    for (const auto& group : *scene.GetGroups()) WriteGroup(*group, writer);
    return true;
}

bool COsbLoader::Parse(std::string_view name, IByteSeq* contents) {
    const auto image = ReadImage(name, contents);
    if (!image) return false;
    CByteReader reader(*image);
    const uint32_t version = reader.ReadU32();
    const uint32_t objectCount = reader.ReadU32();
    const uint32_t groupCount = reader.ReadU32();
    // Rejects an impossible count before the first object is made: 1000 objects need at least
    // 97,000 more bytes.
    if (version != kVersion || !reader.CanHold(objectCount, kObjectRecordSize)) return false;

    if (!ReadWithProgress(objectCount, [&](uint32_t) { return ReadObject(reader); })) return false;
    for (uint32_t group = 0; group < groupCount; ++group) {
        if (!ReadGroup(reader)) return false;
    }
    return true;
}

bool COsbLoader::ReadObject(CByteReader& reader) {
    const uint32_t id = reader.ReadU32();
    const uint32_t nameLength = reader.ReadU32();
    const uint32_t childCount = reader.ReadU32();
    const uint32_t componentCount = reader.ReadU32();
    const Placement placement = ReadPlacement(reader);
    const std::string_view name = ReadStoredText(reader, nameLength);
    std::vector<uint32_t> childIds = ReadIds(reader, childCount);

    // Created once the fixed part, the name and the child ids have been read, so damage there adds
    // no object.
    ObjectRecord* record = reader.IsOk() ? CreateObject(name, "", id) : nullptr;
    if (!record) return false;
    record->childIds = std::move(childIds);
    IGameObject& object = *record->object;
    for (uint32_t component = 0; component < componentCount; ++component) {
        if (!ReadComponent(reader, object)) return false;
    }
    // Applied after the components, so the stored matrix and settings prevail over what reading a
    // component may have set.
    object.GetFrame()->SetMatrix(placement.world);
    for (size_t i = 0; i < placement.settings.size(); ++i) kObjectSettings[i].set(object, placement.settings[i]);
    EndObject(object);
    return true;
}

bool COsbLoader::ReadComponent(CByteReader& reader, IGameObject& object) {
    const auto kind = static_cast<ComponentKind>(reader.ReadU32());
    const auto serializer = CreateComponentSerializer(kind);
    // The number comes straight from the image. One that is no stored kind gives no serializer and
    // is refused before a component is added.
    const OrmoPtr<IComponent> component = serializer ? GetOrAddComponent(object, kind) : nullptr;
    return component && serializer->Read(*component, reader);
}

bool COsbLoader::ReadGroup(CByteReader& reader) {
    const uint32_t nameLength = reader.ReadU32();
    const uint32_t memberCount = reader.ReadU32();
    const std::string_view name = ReadStoredText(reader, nameLength);
    const std::vector<uint32_t> memberIds = ReadIds(reader, memberCount);

    // Begun after the ids are read, so a record cut short leaves no group behind.
    const OrmoPtr<IObjectGroup> group = reader.IsOk() ? BeginGroup(name) : nullptr;
    if (!group) return false;
    for (const uint32_t id : memberIds) AddGroupMember(*group, id);
    return true;
}

}  // namespace ormo
