/*
 * Turns components into binary records and back. Most kinds are described by a table of fields,
 * and one serializer walks that table in both directions, moving values through the component's
 * named properties. Scripts nest commands inside event blocks, which the table can't express, so
 * they have a serializer of their own. CreateComponentSerializer picks between the two by
 * component kind. Reading applies values as it goes, so a failed read can leave a component partly
 * filled.
 */
#include "engine/scene/format/component_serializer.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/component/component_roles.h"
#include "engine/scene/component/iscript_component.h"
#include "engine/scene/component/property_table.h"
#include "engine/scene/format/stored_text.h"
#include "engine/scene/script/script_parser.h"

namespace ormo {
namespace {

/// Every field takes four bytes in a block's fixed part. The bytes of the sized ones follow it, in the same order.
enum FieldKind {
    kWord,         ///< An integer or a float.
    kFlag,         ///< One byte and three unused ones.
    kSlotCount,    ///< The number of slot blocks that follow the head.
    kCharSpacing,  ///< A word that is written from the spacing in use.
    kText,         ///< Sized, with its terminating zero.
    kBytes,        ///< Sized: a value of any type.
    kNothing,      ///< Sized: written empty, and skipped.
};

struct Field {
    std::string_view property;
    FieldKind kind = kWord;

    // Relies on the order of FieldKind: the sized kinds must stay at the end, from kText on.
    bool IsSized() const { return kind >= kText; }
};

/// A head block, then one block for each slot. A reader applies the fields in the order in which they are stored.
struct RecordLayout {
    ComponentKind kind;
    std::vector<Field> head;
    // Combined with the slot's number and the field's name to give the property name.
    std::string_view slotPrefix;
    std::vector<Field> slot;
    // Used when the head doesn't start with a count. The menu transition layout has an empty head
    // and exactly 2 slots, so its record begins directly with the first slot.
    uint32_t fixedSlotCount = 0;
};

// clang-format off
const RecordLayout kLayouts[] = {
    {kComponentWorld,
     {{"bspPath", kText}, {"minX"}, {"minY"}, {"minZ"}, {"maxX"}, {"maxY"}, {"maxZ"}, {"lod"},
      {"nearMidClipPercent"}, {"farMidClipPercent"}}},
    {kComponentGraphic,
     {{"renderMethod"}, {"lightingMethod"}, {"resourcePath", kText}, {"currentState"}, {"sortAlphaAtomics"},
      {"orientType"}, {"opacity"}}},
    {kComponentCamera, {{"type"}}},
    {kComponentGuiElement,
     {{"charSpacingOverrideFlag", kFlag}, {"charSpacingOverride", kCharSpacing}, {"type"}, {"captionFont", kText},
      {"captionOffsetX"}, {"captionOffsetY"}, {"textWidth"}, {"textHeight"}, {"textJustification"},
      {"textVertJustification"}, {"caption", kText}}},
    {kComponentAnimation, {{"numAnims", kSlotCount}}, "anim", {{"Name", kText}, {"ResourcePath", kText}}},
    {kComponentSky, {{"nearClip"}, {"farClip"}, {"resourcePath", kText}}},
    {kComponentTerrain, {{"texture palette", kText}, {"texture map", kText}}},
    {kComponentFont, {{"fontID", kText}, {"resourcePath", kText}, {"opacity"}}},
    {kComponentMenu,
     {{"eventMode"}, {"nextScenePath", kText}, {"prevScenePath", kText}, {"otherScene1Path", kText},
      {"otherScene2Path", kText}}},
    {kComponentVariables, {{"numVars", kSlotCount}}, "var",
     {{"Name", kText}, {"Type"}, {"Units", kText}, {"Value", kBytes}}},
    {kComponentSfx, {{"numSfx", kSlotCount}, {"is3d", kFlag}, {"distMin"}, {"distMax"}}, "sfx",
     {{"Name", kText}, {"ResourcePath", kText}, {"loopingState"}, {"retriggerMin"}, {"retriggerMax"}, {"pickType"},
      {"volume"}, {"volMin"}, {"volMax"}, {"sPan"}, {"sPMin"}, {"sPMax"}, {"pan"}, {"pMin"}, {"pMax"},
      {"pitch"}, {"pitMin"}, {"pitMax"}}},
    {kComponentCollision,
     {{"type"}, {"radius"}, {"offsetX"}, {"offsetY"}, {"offsetZ"}, {"maskGiveCollision"}, {"maskReceiveCollision"}}},
    {kComponentEmitter, {{"resourcePath", kText}, {"orientToDirection", kFlag}, {"srcBlendFunc"}, {"dstBlendFunc"}}},
    {kComponentSpline, {{"numSplines", kSlotCount}}, "spline", {{"Name", kText}, {"ResourcePath", kText}}},
    {kComponentMenuTransition, {}, "trans",
     {{"Type"}, {"Direction"}, {"StopStyle"}, {"Speed"}, {"ResourcePath", kText}, {"SfxName", kText}}, 2},
    {kComponentExpression, {{"numExps", kSlotCount}}, "exp",
     {{"name", kText}, {"material", kText}, {"texture", kText}, {"resource", kNothing}}},
};
// clang-format on

class CLayoutSerializer : public CComponentSerializer {
public:
    // Keeps a reference, so the layout must outlive the serializer; the entries of kLayouts do.
    explicit CLayoutSerializer(const RecordLayout& layout) : m_layout(layout) {}

    // For the sky layout with the path "a.b", the fixed part is 12 bytes: nearClip, farClip and
    // the length 4. The four bytes of the text and its zero follow, 16 in all.
    void Write(IComponent& component, CByteWriter& writer) const override {
        WriteBlock(m_layout.head, "", component, writer);
        for (uint32_t slot = 0; slot < GetSlotCount(component); ++slot) {
            WriteBlock(m_layout.slot, GetSlotPrefix(slot), component, writer);
        }
    }

    bool Read(IComponent& component, CByteReader& reader) const override {
        // Peeks at the count through a copy of the reader, which leaves the real one at the start
        // of the head. ReadBlock then reads the same word again as an ordinary field and so sets
        // the count property before any slot property is looked up.
        const uint32_t slotCount = HasSlotCount() ? CByteReader(reader).ReadU32() : m_layout.fixedSlotCount;
        // The count is tested first, so one that is too large is refused before the component is
        // touched.
        if (slotCount > kMaxSlotCount || !ReadBlock(m_layout.head, "", component, reader)) return false;
        for (uint32_t slot = 0; slot < slotCount; ++slot) {
            if (!ReadBlock(m_layout.slot, GetSlotPrefix(slot), component, reader)) return false;
        }
        return true;
    }

private:
    /// A count is always the first field.
    bool HasSlotCount() const { return !m_layout.head.empty() && m_layout.head[0].kind == kSlotCount; }
    // Takes the count from the component's own property, so the slots written agree with the count
    // stored in the head.
    uint32_t GetSlotCount(IComponent& component) const {
        return HasSlotCount() ? GetPropertyValue<uint32_t>(component.GetProperty(m_layout.head[0].property))
                              : m_layout.fixedSlotCount;
    }
    std::string GetSlotPrefix(uint32_t slot) const { return GetSlotPropertyName(m_layout.slotPrefix, slot, ""); }

    static OrmoPtr<IByteSeq> GetFieldValue(const Field& field, const std::string& prefix, IComponent& component) {
        // The spacing comes from the caption source, not from the property of that name, so a
        // component whose layout has this field must offer ICaptionSource. On reading, the field
        // is a plain word and does go into the property.
        if (field.kind == kCharSpacing) {
            return MakeValue(component.QueryInterface<ICaptionSource>()->GetCharSpacing());
        }
        const OrmoPtr<IProperty> property = component.GetProperty(prefix + std::string(field.property));
        if (field.kind == kText) return MakeValue(GetPropertyValue<std::string>(property));
        // A missing property gives an empty value, so a sized field is stored with length 0 and
        // adds nothing to the tail.
        return property && field.kind != kNothing ? property->GetValue() : CreateObject<CByteSeq>();
    }

    static void WriteBlock(std::span<const Field> fields, const std::string& prefix, IComponent& component,
                           CByteWriter& writer) {
        // Sized bytes are collected aside, because the whole fixed part has to come before the
        // first of them.
        CByteWriter tail;
        for (const Field& field : fields) {
            const OrmoPtr<IByteSeq> value = GetFieldValue(field, prefix, component);
            if (field.IsSized()) {
                // The fixed part holds only the length. A reader needs it to find where this value
                // ends and the next one starts.
                writer.WriteU32(value->GetSize());
                tail.WriteBytes(value->Items());
            } else {
                // Flags are stored as 0 or 1 whatever the property holds: 5 becomes 1.
                writer.WriteU32(field.kind == kFlag ? ReadInt32(value) != 0 : ReadInt32(value));
            }
        }
        writer.WriteBytes(tail.GetBytes());
    }

    /// `word` is what the fixed part holds for the field.
    static OrmoPtr<IByteSeq> ReadFieldValue(const Field& field, uint32_t word, CByteReader& tail) {
        // Only the low byte counts, as the other three may hold anything: 0xFFFFFF00 reads as 0
        // and 0x00000101 as 1.
        if (field.kind == kFlag) return MakeValue<uint32_t>(static_cast<uint8_t>(word) != 0);
        if (field.kind == kText) return MakeValue(ReadStoredText(tail, word));
        // The 32 bits are passed on as they are, so a float isn't converted.
        if (!field.IsSized()) return MakeValue(word);
        const auto bytes = tail.ReadBytes(word);
        return CreateObject<CByteSeq>(std::vector(bytes.begin(), bytes.end()));
    }

    static bool ReadBlock(std::span<const Field> fields, const std::string& prefix, IComponent& component,
                          CByteReader& reader) {
        // Taking the fixed part out first moves `reader` on to the sized bytes. With 3 fields that
        // is 12 bytes further, and from there each sized field reads its own share in turn.
        CByteReader fixedPart = reader.ReadBlock(fields.size() * sizeof(uint32_t));
        for (const Field& field : fields) {
            const OrmoPtr<IByteSeq> value = ReadFieldValue(field, fixedPart.ReadU32(), reader);
            // Tested before the property is set, so a value cut short by the end of the data isn't
            // applied.
            if (!reader.IsOk()) return false;
            const OrmoPtr<IProperty> property = component.GetProperty(prefix + std::string(field.property));
            // The skip comes after the value has been read. Its bytes must be consumed even if
            // nobody wants them, or each later sized field would start at the wrong place.
            if (!property || field.kind == kNothing) continue;
            // A flag's property may be narrower than a word.
            if (field.kind == kFlag) value->Resize(GetPropertyTypeSize(property->GetType()));
            // A sized value whose length doesn't fit its property is a damaged record. A word that a narrower
            // property can't take leaves it at its default.
            if (!property->SetValue(value) && field.IsSized()) return false;
        }
        return reader.IsOk();
    }

    const RecordLayout& m_layout;
};

/// The block count; for each block its event class, event type and command count; for each command a length and a text.
class CScriptCompSerializer : public CComponentSerializer {
public:
    // The component must offer IScriptComponent. A script with one block of two commands gives the
    // words 1, class, type and 2, followed by the two texts, each after its length.
    void Write(IComponent& component, CByteWriter& writer) const override {
        const OrmoPtr<CScriptEventSeq> blocks = component.QueryInterface<IScriptComponent>()->GetScript()->GetEvents();
        writer.WriteU32(blocks->GetSize());
        for (const auto& block : *blocks) {
            const std::vector<std::string> lines = block->GetCommandTexts();
            writer.WriteU32(block->GetEvent().eventClass);
            writer.WriteU32(block->GetEvent().eventType);
            writer.WriteU32(static_cast<uint32_t>(lines.size()));
            for (const std::string& line : lines) {
                WriteTextLength(writer, line);
                writer.WriteTerminatedText(line);
            }
        }
    }

    bool Read(IComponent& component, CByteReader& reader) const override {
        IScriptComponent& scriptComponent = *component.QueryInterface<IScriptComponent>();
        const uint32_t blockCount = reader.ReadU32();
        if (blockCount > kMaxSlotCount) return false;
        // The blocks must exist before the loop, which fetches each by its index and fills it in
        // place.
        scriptComponent.SetNumEvents(blockCount);
        for (uint32_t index = 0; index < blockCount; ++index) {
            if (!ReadBlock(*scriptComponent.GetScript()->GetEvents()->Get(index), reader)) return false;
        }
        return reader.IsOk();
    }

private:
    static bool ReadBlock(IScriptEvent& block, CByteReader& reader) {
        // Braces fix the order of evaluation from left to right, so the class is read before the
        // type. Function arguments in parentheses would give no such guarantee.
        block.SetEvent({reader.ReadU32(), reader.ReadU32()});
        // Drops the commands the block already has, so reading replaces them instead of adding to
        // them.
        block.GetCommands()->Resize(0);
        for (uint32_t left = reader.ReadU32(); left > 0; --left) {
            const OrmoPtr<IScriptCommand> command = CVaskParser::ParseCommand(ReadStoredText(reader, reader.ReadU32()));
            // The first command that can't be parsed or read fails the whole record; the commands
            // before it stay in the block.
            if (!command || !reader.IsOk()) return false;
            block.GetCommands()->Append(command);
        }
        return reader.IsOk();
    }
};

}  // namespace

// Null means that the kind has no binary record, so callers must test the result.
std::unique_ptr<CComponentSerializer> CreateComponentSerializer(ComponentKind kind) {
    if (kind == kComponentScript) return std::make_unique<CScriptCompSerializer>();
    const auto* layout = std::ranges::find(kLayouts, kind, &RecordLayout::kind);
    // Passes on a reference into the static table, not to a local copy, which CLayoutSerializer
    // depends on.
    return layout != std::end(kLayouts) ? std::make_unique<CLayoutSerializer>(*layout) : nullptr;
}

}  // namespace ormo
