/*
 * Converts materials and material lists to and from the nested chunks of a model file. A material
 * is a fixed struct record, then an optional texture chunk, then an extension whose sub-chunks
 * carry rights, effects, light-map words and texture-coordinate animations; readers and writers
 * have to keep the same field order. A list puts a table of slot numbers in front of its material
 * chunks, so a shared material comes back as one shared object. Bad data marks the stream as
 * failed, and the public readers answer that with null or an empty list.
 */
#include "engine/resource/chunks/material_chunks.h"

#include <algorithm>

#include "engine/resource/chunks/chunk_fields.h"
#include "engine/resource/chunks/surface_chunks.h"
#include "engine/resource/chunks/texture_chunks.h"
#include "platform/kit/anim/uv_animation.h"

namespace ormo {
namespace {

// In a list's slot table, marks a slot whose material follows as a chunk of its own. Other valid
// values name an earlier slot to share.
constexpr int32_t kNewMaterialSlot = -1;

// The numbers go into the file as they are, so renumbering them would break the reading of
// existing models.
enum EffectPass : uint32_t {
    kPassNone = 0,
    kPassBump = 1,
    kPassEnvironment = 2,
    kPassDual = 4,
    kPassUvTransform = 5,
};

/// By `kit::MaterialEffect`.
constexpr std::array<EffectPass, 2> kEffectPasses[] = {
    {kPassNone, kPassNone}, {kPassBump, kPassNone},        {kPassEnvironment, kPassNone}, {kPassBump, kPassEnvironment},
    {kPassDual, kPassNone}, {kPassUvTransform, kPassNone}, {kPassUvTransform, kPassDual},
};

// Nothing is read for a none or UV-transform pass, as neither has data of its own. The reads must
// match WritePass field by field, since nothing in the data marks where a pass ends.
void ReadPass(CByteReader& stream, uint32_t pass, kit::CMaterial& material) {
    if (pass == kPassBump) {
        material.bump.coefficient = stream.ReadFloat();
        material.bump.bumpTexture = ReadTextureField(stream);
        material.bump.baseTexture = ReadTextureField(stream);
    } else if (pass == kPassEnvironment) {
        material.environment.coefficient = stream.ReadFloat();
        material.environment.frameBufferAlpha = stream.ReadU32() != 0;
        material.environment.texture = ReadTextureField(stream);
    } else if (pass == kPassDual) {
        material.dual.sourceBlend = ReadBlend(stream, material.dual.sourceBlend);
        material.dual.destBlend = ReadBlend(stream, material.dual.destBlend);
        material.dual.texture = ReadTextureField(stream);
    }
}

void WritePass(CByteWriter& stream, EffectPass pass, const kit::CMaterial& material) {
    stream.WriteU32(pass);
    if (pass == kPassBump) {
        stream.WriteFloat(material.bump.coefficient);
        WriteTextureField(stream, material.bump.bumpTexture.get());
        WriteTextureField(stream, material.bump.baseTexture.get());
    } else if (pass == kPassEnvironment) {
        stream.WriteFloat(material.environment.coefficient);
        stream.WriteU32(material.environment.frameBufferAlpha);
        WriteTextureField(stream, material.environment.texture.get());
    } else if (pass == kPassDual) {
        stream.WriteU32(static_cast<uint32_t>(material.dual.sourceBlend));
        stream.WriteU32(static_cast<uint32_t>(material.dual.destBlend));
        WriteTextureField(stream, material.dual.texture.get());
    }
}

bool ReadEffects(CByteReader& stream, kit::CMaterial& material) {
    const uint32_t effect = stream.ReadU32();
    // Tested before the cast and the table lookup, both of which need a value from 0 to 6.
    if (effect >= std::size(kEffectPasses)) return StreamFail(stream);
    material.effect = static_cast<kit::MaterialEffect>(effect);

    const auto& passes = kEffectPasses[effect];
    for (size_t i = 0; i < passes.size(); ++i) {
        const uint32_t pass = stream.ReadU32();
        // The passes may come in either order, and one may be none, but a pass foreign to the
        // effect is refused. Effect 3 allows bump and environment: the pass words 2 and then 1 are
        // accepted, while a 4 fails before any of its fields are read.
        if (pass != kPassNone && pass != passes[0] && pass != passes[1]) return StreamFail(stream);
        ReadPass(stream, pass, material);
    }
    return true;
}

// A material without an effect gets no sub-chunk at all. Otherwise both table entries are written,
// even a none, because ReadEffects expects two pass words.
void WriteEffects(CByteWriter& stream, const kit::CMaterial& material) {
    if (material.effect == kit::MaterialEffect::kNone) return;
    const CChunkScope part(stream, kPluginMaterialEffects);
    const auto effect = static_cast<uint32_t>(material.effect);
    stream.WriteU32(effect);
    for (const EffectPass pass : kEffectPasses[effect]) WritePass(stream, pass, material);
}

// Bit n of the mask stands for slot n, and a name is stored for each set bit, lowest slot first.
// Names of clear slots take no space, so skipping a slot must not read anything.
void ReadUvAnimations(CByteReader& stream, kit::CMaterial& material) {
    StreamFindChunk(stream, kChunkStruct);
    const uint32_t slotMask = stream.ReadU32();
    const auto dictionary = kit::CUvAnimDictionary::GetCurrent();
    for (uint32_t slot = 0; slot < kit::CUvAnimator::kSlotCount; ++slot) {
        if (!(slotMask & 1u << slot)) continue;
        const std::string_view name = stream.ReadText(kNameFieldSize);
        const auto animation = dictionary ? dictionary->Find(name) : nullptr;
        // Created at the first set bit, so a mask of 0 leaves the material without an animator.
        if (!material.uvAnimator) material.uvAnimator = std::make_shared<kit::CUvAnimator>();
        // A name that isn't found still fills its slot, with an identity animation made from that
        // name.
        material.uvAnimator->SetAnimation(slot, animation ? animation : kit::CUvAnimation::CreateIdentity(name));
    }
}

void WriteUvAnimations(CByteWriter& stream, const kit::CMaterial& material) {
    if (!material.uvAnimator || !material.uvAnimator->HasAnimations()) return;
    const CChunkScope part(stream, kPluginUvAnimation);
    const CChunkScope record(stream, kChunkStruct);
    // The mask is complete once the slots have been walked, but it stands in front of the names. A
    // 0 holds its place and is patched at the end.
    const size_t maskField = stream.GetSize();
    uint32_t slotMask = 0;
    stream.WriteU32(slotMask);
    for (uint32_t slot = 0; slot < kit::CUvAnimator::kSlotCount; ++slot) {
        const auto animation = material.uvAnimator->GetAnimation(slot);
        if (!animation) continue;
        slotMask |= 1u << slot;
        stream.WriteText(animation->GetName(), kNameFieldSize);
    }
    stream.Patch(maskField, slotMask);
}

/// The nearest earlier slot that holds the same material.
int32_t FindSharedSlot(const kit::MaterialList& materials, int32_t slot) {
    for (int32_t earlier = slot - 1; earlier >= 0; --earlier) {
        if (materials[earlier] == materials[slot]) return earlier;
    }
    return kNewMaterialSlot;
}

}  // namespace

std::shared_ptr<kit::CMaterial> StreamReadMaterial(CByteReader& stream) {
    auto material = std::make_shared<kit::CMaterial>();
    CRecord record(stream);
    record.Skip(sizeof(uint32_t));  // Flags, of which none is defined.
    material->color = ReadColor(record);
    record.Skip(sizeof(uint32_t));  // Reserved.
    const bool textured = record.ReadU32() != 0;
    material->ambient = record.ReadFloat();
    material->specular = record.ReadFloat();
    material->diffuse = record.ReadFloat();
    // The texture is a chunk of its own behind the record, so it is read from the stream and not
    // from the record, and before the extension.
    if (textured) material->texture = StreamReadChunk(stream, kChunkTexture, StreamReadTexture);

    // The handlers fill the material through references and drop the results of the functions they
    // call. A failure inside one shows in the stream's state instead.
    const bool read = StreamReadExtension(
        stream, {RightsPlugin(stream, material->rights),
                 {kPluginMaterialEffects, [&](uint32_t) { ReadEffects(stream, *material); }},
                 {kPluginLightMap, [&](uint32_t) { ReadLightMapWords(stream, material->lightMapSettings); }},
                 {kPluginUvAnimation, [&](uint32_t) { ReadUvAnimations(stream, *material); }}});
    return read ? material : nullptr;
}

void StreamWriteMaterial(CByteWriter& stream, const kit::CMaterial& material) {
    const CChunkScope chunk(stream, kChunkMaterial);
    {
        // The inner block ends the struct chunk before the texture is written; otherwise the
        // texture would be nested in the record instead of following it.
        const CChunkScope record(stream, kChunkStruct);
        stream.WriteU32(0);  // Flags.
        WriteColor(stream, material.color);
        stream.WriteU32(0);  // Reserved.
        stream.WriteU32(material.texture != nullptr);
        for (const float factor : {material.ambient, material.specular, material.diffuse}) stream.WriteFloat(factor);
    }
    if (material.texture) StreamWriteTexture(stream, *material.texture);

    const CChunkScope extension(stream, kChunkExtension);
    WriteRights(stream, material.rights);
    WriteEffects(stream, material);
    // A first word of 0 means no light-map sub-chunk, whatever the other words hold.
    if (material.lightMapSettings[0] != 0) WriteLightMapWords(stream, material.lightMapSettings);
    WriteUvAnimations(stream, material);
}

kit::MaterialList StreamReadMaterialList(CByteReader& stream) {
    StreamFindChunk(stream, kChunkStruct);
    const int32_t slotCount = std::max(stream.ReadI32(), 0);
    // The count comes from the file, so the table is sized by it only when the stream can hold
    // that many words.
    std::vector<int32_t> slots(stream.CanHold(slotCount, sizeof(int32_t)) ? slotCount : 0);
    stream.ReadArray(std::span(slots));

    kit::MaterialList materials;
    for (const int32_t slot : slots) {
        // The list grows by one for each slot, so a shared slot can only point backwards: the
        // table -1, -1, 0, 3 fails at its last entry, when three materials exist. A value below -1
        // turns huge in the cast and fails as well.
        if (slot == kNewMaterialSlot) {
            materials.push_back(StreamReadChunk(stream, kChunkMaterial, StreamReadMaterial));
        } else if (static_cast<size_t>(slot) < materials.size()) {
            materials.push_back(materials[slot]);
        } else {
            StreamFail(stream);
        }
        // One bad slot discards the whole list. Leaving it out would move every later material to
        // a different slot number.
        if (!stream.IsOk()) return {};
    }
    return materials;
}

void StreamWriteMaterialList(CByteWriter& stream, const kit::MaterialList& materials) {
    const CChunkScope chunk(stream, kChunkMaterialList);
    const auto slotCount = static_cast<int32_t>(materials.size());
    {
        const CChunkScope record(stream, kChunkStruct);
        stream.WriteI32(slotCount);
        // For the materials A, B, A, A the table is -1, -1, 0, 2. The last entry names slot 2,
        // which the reader has by then already resolved to A.
        for (int32_t slot = 0; slot < slotCount; ++slot) stream.WriteI32(FindSharedSlot(materials, slot));
    }
    // The chunks follow in slot order, one for each -1 in the table, because the reader takes the
    // next chunk whenever it meets a -1.
    for (int32_t slot = 0; slot < slotCount; ++slot) {
        if (FindSharedSlot(materials, slot) == kNewMaterialSlot) StreamWriteMaterial(stream, *materials[slot]);
    }
}

}  // namespace ormo
