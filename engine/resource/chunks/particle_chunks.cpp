/*
 * Reads and writes the emitters of one atomic as a head word and a run of emitter records. Each
 * record names an emitter class and a particle class, and the emitter class's property ids decide
 * which groups of fields follow. Apart from the matrix chunk nothing marks where a group begins,
 * so reader and writer must walk the groups in the same order; `Visit` and its helpers serve both
 * directions. Classes found in a file go into two process-wide tables, on which a later emitter
 * without classes falls back. The writer includes the classes, so its output doesn't depend on
 * those tables.
 */
#include "engine/resource/chunks/particle_chunks.h"

#include <algorithm>
#include <bit>
#include <map>
#include <mutex>

#include "engine/resource/chunks/chunk_fields.h"
#include "engine/resource/chunks/texture_chunks.h"
#include "platform/kit/particles/emitter.h"

namespace ormo {
namespace {

constexpr uint32_t kDataVersion = 3;
constexpr uint32_t kFirstVersionWithRotation = 3;
constexpr int kVersionShift = 24;
// The low 24 bits of the head word are the count and the top 8 the version: 0x03000002 means
// version 3 and two emitters.
constexpr uint32_t kEmitterCountMask = (1u << kVersionShift) - 1;
constexpr size_t kMatrixGroupTail = 52;  // Four vectors and a flag.

/// A class says which properties its emitters or particles have; here it is just their ids.
using PropertyIds = std::vector<int32_t>;

// Its 8 bytes are also what one property takes in a file's table, and `StreamReadPropertyTable`
// uses `sizeof(Property)` for its bounds check, so a new member would upset that check.
struct Property {
    int32_t id;
    uint32_t size;  // bytes
};

bool Has(const PropertyIds& ids, int32_t id) {
    return std::ranges::find(ids, id) != ids.end();
}

/// The classes that files have brought so far, by id.
class CClassTable {
public:
    void Set(int32_t classId, const PropertyIds& properties) {
        const std::lock_guard lock(m_lock);
        // A later class with the same id replaces the earlier one.
        m_classes[classId] = properties;
    }
    /// An unknown class fails the stream: without it nobody can tell what follows.
    PropertyIds Get(CByteReader& stream, int32_t classId) const {
        // The list goes out by value, so the caller's copy stays valid after the lock is released,
        // even if another thread replaces the entry.
        const std::lock_guard lock(m_lock);
        const auto found = m_classes.find(classId);
        if (found != m_classes.end()) return found->second;
        StreamFail(stream);
        // With no ids, `ReadGroups` finds no group to read.
        return {};
    }

private:
    mutable std::mutex m_lock;
    std::map<int32_t, PropertyIds> m_classes;
};

// Particle and emitter classes are numbered separately, so the same id may stand for one of each.
CClassTable g_particleClasses;
CClassTable g_emitterClasses;

// The file holds all ids and then all sizes: three properties are 12 bytes of ids and 12 of sizes.
// A negative count is taken as 0, and a count that the stream can't hold gives an empty table
// instead of a huge allocation.
PropertyIds StreamReadPropertyTable(CByteReader& stream) {
    StreamFindChunk(stream, kChunkParticleData);
    stream.Skip(sizeof(int32_t));  // The table's id.
    const int32_t count = std::max(stream.ReadI32(), 0);
    PropertyIds ids(stream.CanHold(count, sizeof(Property)) ? count : 0);
    stream.ReadArray(std::span(ids));
    stream.Skip(ids.size() * sizeof(uint32_t));  // Sizes in memory, which say nothing about the file.
    return ids;
}

void StreamWritePropertyTable(CByteWriter& stream, int32_t tableId, std::span<const Property> properties) {
    const CChunkScope chunk(stream, kChunkParticleData);
    stream.WriteI32(tableId);
    stream.WriteU32(properties.size());
    // Two loops, because every id comes before the first size.
    for (const Property& property : properties) stream.WriteI32(property.id);
    for (const Property& property : properties) stream.WriteU32(property.size);
}

/// Answers the class's id.
int32_t StreamReadClass(CByteReader& stream) {
    // Just the class id is taken. `ReadEmitter` matches classes to tables by their position, not
    // by the table id that follows here.
    return CRecord(stream, StreamFindChunk(stream, kChunkParticleData).value_or(ChunkHeader{}).size).ReadI32();
}

void StreamWriteClass(CByteWriter& stream, int32_t classId, int32_t tableId) {
    const CChunkScope chunk(stream, kChunkParticleData);
    stream.WriteI32(classId);
    stream.WriteI32(tableId);
}

/// The two directions of `Visit`, so that the order of the fields is written down once.
struct FieldReader {
    CByteReader& stream;

    // `decltype(value)` is a reference type here, and the reference must come off before the type
    // can be read from the stream.
    void operator()(Scalar auto& value) const { value = stream.Read<std::remove_reference_t<decltype(value)>>(); }
    // A flag fills a whole 32-bit word, and any value but 0 is true. Being no template, this
    // overload is preferred to the scalar one for a `bool`.
    void operator()(bool& flag) const { flag = stream.ReadU32() != 0; }
    void operator()(kit::Blend& blend) const { blend = ReadBlend(stream, blend); }
    // The alpha is in the word's lowest byte and is rotated to the top: 0x11223344 becomes
    // 0x44112233, which has alpha 0x44 and red 0x11.
    void operator()(kit::Color& color) const { color = kit::Color::FromArgb(std::rotr(stream.ReadU32(), 8)); }
    void operator()(std::shared_ptr<kit::CTexture>& texture) const { texture = ReadTextureField(stream); }
};

struct FieldWriter {
    CByteWriter& stream;

    void operator()(Scalar auto value) const { stream.Write(value); }
    void operator()(bool flag) const { stream.WriteU32(flag); }
    void operator()(kit::Blend blend) const { stream.WriteU32(static_cast<uint32_t>(blend)); }
    // The channels are passed back to front, as the counterpart of the rotation in `FieldReader`.
    void operator()(kit::Color color) const { WriteColor(stream, {color.a, color.b, color.g, color.r}); }
    void operator()(const std::shared_ptr<kit::CTexture>& texture) const { WriteTextureField(stream, texture.get()); }
};

/// Takes `value` apart into the fields that files store.
template <class Visitor, class T>
void Visit(const Visitor& visit, T& value) {
    // The shape of the type picks the branch, and compound types recurse until the visitor gets a
    // single field. A range whose start and end each have a value and a bias is stored as start
    // value, start bias, end value, end bias. An empty optional takes no bytes, so whether it is
    // there must be known from the property ids.
    if constexpr (requires { value.has_value(); }) {
        if (value) Visit(visit, *value);
    } else if constexpr (requires { value.bias; }) {
        Visit(visit, value.value);
        Visit(visit, value.bias);
    } else if constexpr (requires { value.start; }) {
        Visit(visit, value.start);
        Visit(visit, value.end);
    } else if constexpr (requires { value.length(); }) {
        for (int i = 0; i < value.length(); ++i) visit(value[i]);
    } else if constexpr (requires { value.begin(); }) {
        // By reference, so that a reader fills the elements themselves and not copies.
        for (auto& element : value) Visit(visit, element);
    } else {
        visit(value);
    }
}

// The fold over the comma runs from left to right, so the order of the arguments is the order in
// the file.
template <class Visitor, class... Ts>
void VisitAll(const Visitor& visit, Ts&... values) {
    (Visit(visit, values), ...);
}

void VisitStandard(const auto& visit, auto& block, uint32_t version) {
    VisitAll(visit, block.seed, block.maxParticles, block.force, block.position, block.gap, block.count, block.life,
             block.speed, block.direction, block.size, block.color, block.corners, block.texture);
    // Files before version 3 end the block at the texture, and the rotation then keeps its
    // default.
    if (version >= kFirstVersionWithRotation) Visit(visit, block.rotation);
}

void VisitTank(const auto& visit, auto& block) {
    VisitAll(visit, block.dataFlags, block.emitFlags, block.sourceBlend, block.destBlend, block.vertexAlpha);
}

/// An advanced group: a fixed part, or a count and that many entries.
struct AdvancedGroup {
    int32_t id;
    size_t fixedSize;
    // 0 for a group without an array; the file then has no count word either.
    size_t entrySize;
};

constexpr int32_t kPointListGroup = 0x1000006;
/// In the order in which files store them.
constexpr AdvancedGroup kAdvancedGroups[] = {
    {0x1000004, 0, 40}, {0x1000002, 0, 40},       {0x1000003, 0, 40}, {0x1000005, 0, 24},
    {0x1000001, 16, 0}, {kPointListGroup, 8, 12}, {0x1000007, 20, 0}, {0x1000008, 12, 0},
};

// The count comes first, then the fixed part, then the array. A point list of 5 with both flags
// set takes 4 + 8 + 4 + 60 + 4 + 60 = 140 bytes.
void SkipAdvancedGroup(CByteReader& stream, const AdvancedGroup& group) {
    // The product is formed in 64 bits: 0x08000000 entries of 40 bytes would wrap around in 32
    // bits and skip too little.
    const uint64_t arraySize = group.entrySize > 0 ? uint64_t{stream.ReadU32()} * group.entrySize : 0;
    stream.Skip(group.fixedSize);
    if (group.id != kPointListGroup) {
        stream.Skip(arraySize);
        return;
    }
    // Points, then directions, each behind a flag.
    if (stream.ReadU32() != 0) stream.Skip(arraySize);
    if (stream.ReadU32() != 0) stream.Skip(arraySize);
}

// The groups are tested in the order in which files store them, whatever the order of the ids in
// the table. A group left out here would shift all that follows it.
void ReadGroups(CByteReader& stream, kit::EmitterDefinition& emitter, const PropertyIds& groups, uint32_t version) {
    const FieldReader read{stream};
    if (Has(groups, kit::kBlockStandard)) VisitStandard(read, emitter.standard, version);
    // `emplace` makes the optional exist before its fields are read, and its existence later tells
    // `WriteClasses` to list the group.
    if (Has(groups, kit::kBlockColor)) Visit(read, emitter.color.emplace());
    if (Has(groups, kit::kBlockTexCoords)) Visit(read, emitter.texCoords.emplace());
    if (Has(groups, kit::kBlockMatrix)) {
        if (const auto header = StreamFindChunk(stream, kChunkMatrix)) {
            {
                // The matrix is read and dropped. The inner braces end `body` first, because the
                // tail lies behind the chunk and not inside it.
                const CChunkBody body(stream, *header);
                StreamReadMatrix(stream);
            }
            stream.Skip(kMatrixGroupTail);
        }
    }
    if (Has(groups, kit::kBlockSize)) Visit(read, emitter.size.emplace());
    if (Has(groups, kit::kBlockRotation)) Visit(read, emitter.rotation.emplace());
    if (Has(groups, kit::kBlockTank)) VisitTank(read, emitter.tank);
    for (const AdvancedGroup& group : kAdvancedGroups) {
        if (Has(groups, group.id)) SkipAdvancedGroup(stream, group);
    }
}

kit::EmitterDefinition ReadEmitter(CByteReader& stream, uint32_t version) {
    kit::EmitterDefinition emitter;
    VisitAll(FieldReader{stream}, emitter.emitterClassId, emitter.flags, emitter.particleClassId, emitter.batchSize);
    emitter.flags |= kit::kEmitterFromFile;

    const bool classesIncluded = stream.ReadU32() != 0;
    // The particle table precedes the emitter table, and the two class chunks below follow in the
    // same order. These statements must not be swapped.
    const auto parts =
        classesIncluded ? StreamReadPropertyTable(stream) : g_particleClasses.Get(stream, emitter.particleClassId);
    const auto groups =
        classesIncluded ? StreamReadPropertyTable(stream) : g_emitterClasses.Get(stream, emitter.emitterClassId);
    if (classesIncluded) {
        const int32_t particleClassId = StreamReadClass(stream);
        const int32_t emitterClassId = StreamReadClass(stream);
        // Must come before the tables are changed, or a damaged file would leave its classes
        // behind for the emitters of later files.
        if (!stream.IsOk()) return emitter;
        g_particleClasses.Set(particleClassId, parts);
        g_emitterClasses.Set(emitterClassId, groups);
    }

    // The default parts are dropped, so that only those of the class count. An id that occurs
    // twice sets the same bit again.
    emitter.parts = 0;
    for (const int32_t part : parts) emitter.parts |= kit::PartBit(part);
    ReadGroups(stream, emitter, groups, version);
    return emitter;
}

void WriteClasses(CByteWriter& stream, const kit::EmitterDefinition& emitter) {
    constexpr int32_t kParticleTableId = 0;
    constexpr int32_t kEmitterTableId = 1;
    // The sizes are those that the properties have in the memory of a 32-bit program.
    constexpr Property kParts[] = {{kit::kPartStandard, 16},  {kit::kPartPosition, 0}, {kit::kPartColor, 32},
                                   {kit::kPartTexCoords, 32}, {kit::kPartRotation, 8}, {kit::kPartSize, 16},
                                   {kit::kPartVelocity, 12},  {kit::kPartMatrix, 0}};

    std::vector<Property> parts;
    std::ranges::copy_if(kParts, std::back_inserter(parts),
                         [&](const Property& part) { return emitter.parts & kit::PartBit(part.id); });
    // These ids must agree with what `WriteEmitter` writes: the standard and tank groups
    // unconditionally, the others if their optional is filled.
    std::vector<Property> groups{{kit::kBlockStandard, 156}, {kit::kBlockTank, 20}};
    if (emitter.color) groups.push_back({kit::kBlockColor, 64});
    if (emitter.texCoords) groups.push_back({kit::kBlockTexCoords, 64});
    if (emitter.size) groups.push_back({kit::kBlockSize, 32});
    if (emitter.rotation) groups.push_back({kit::kBlockRotation, 16});

    StreamWritePropertyTable(stream, kParticleTableId, parts);
    StreamWritePropertyTable(stream, kEmitterTableId, groups);
    StreamWriteClass(stream, emitter.particleClassId, kParticleTableId);
    StreamWriteClass(stream, emitter.emitterClassId, kEmitterTableId);
}

void WriteEmitter(CByteWriter& stream, const kit::EmitterDefinition& emitter) {
    const FieldWriter write{stream};
    VisitAll(write, emitter.emitterClassId, emitter.flags, emitter.particleClassId, emitter.batchSize);
    stream.WriteU32(1);  // The classes are included.
    WriteClasses(stream, emitter);
    VisitStandard(write, emitter.standard, kDataVersion);
    // The order is that of `ReadGroups`, with the tank last.
    VisitAll(write, emitter.color, emitter.texCoords, emitter.size, emitter.rotation);
    VisitTank(write, emitter.tank);
}

}  // namespace

bool ReadEmitters(CByteReader& stream, kit::CAtomic& atomic) {
    const uint32_t head = stream.ReadU32();
    std::vector<kit::EmitterDefinition> emitters;
    // The list grows as emitters are read and stops at the first failure, so a false count of
    // millions costs no memory up front.
    while (stream.IsOk() && emitters.size() < (head & kEmitterCountMask)) {
        emitters.push_back(ReadEmitter(stream, head >> kVersionShift));
    }
    if (!StreamCheck(stream)) return false;
    // Reached only when the whole stream was read well; after a failure the atomic keeps the
    // attachment it had.
    if (!emitters.empty()) atomic.SetAttachment(std::make_shared<kit::CEmitterSet>(std::move(emitters)));
    return true;
}

void WriteEmitters(CByteWriter& stream, const kit::CAtomic& atomic) {
    const kit::CEmitterSet* set = kit::CEmitterSet::Of(atomic);
    if (!set) return;
    const CChunkScope part(stream, kPluginParticles);
    // The count must stay within 24 bits, or it would run into the version.
    stream.WriteU32(kDataVersion << kVersionShift | set->GetEmitters().size());
    for (const kit::CEmitter& emitter : set->GetEmitters()) WriteEmitter(stream, *emitter.GetDefinition());
}

}  // namespace ormo
