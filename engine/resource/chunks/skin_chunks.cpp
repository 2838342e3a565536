/*
 * Converts hierarchies and skins between their kit objects and the bytes of model files. Both skin
 * readers share `ReadWeightsAndBones` and differ in the header, in the padding before each matrix
 * and in where the used bones come from. The skin data doesn't hold its vertex count, so the
 * caller must pass that of the geometry. Before a skin is handed out, `NamesOnlyItsBones` has
 * checked its bone numbers against the matrices.
 */
#include "engine/resource/chunks/skin_chunks.h"

#include <algorithm>

#include "engine/resource/chunks/chunk_fields.h"
#include "platform/kit/frame.h"
#include "platform/kit/hierarchy.h"
#include "platform/kit/skin.h"

namespace ormo {
namespace {

constexpr int32_t kHierarchyVersion = 0x100;
constexpr size_t kNodeSize = 12;
// Each influence is one byte for the bone and four for the weight.
constexpr size_t kVertexWeightsSize = kit::kWeightsPerVertex * (sizeof(uint8_t) + sizeof(float));
constexpr size_t kBoneRowPadding = 4;
constexpr size_t kOldBonePadding = 12;
constexpr uint32_t kMaxBones = 256;  // Vertices name them in one byte.

/// Reads `count` elements that consist of bytes.
template <class Element>
std::vector<Element> ReadByteTable(CByteReader& stream, uint32_t count) {
    // The count is checked against the stream before memory is taken; if it doesn't fit, the table
    // stays empty.
    std::vector<Element> table(stream.CanHold(count, sizeof(Element)) ? count : 0);
    ReadFields<uint8_t>(stream, std::span(table));
    return table;
}

// The bones of all vertices come first, then all weights, then the matrices, each with
// `bonePadding` bytes before it.
void ReadWeightsAndBones(CByteReader& stream, kit::CSkin& skin, size_t vertexCount, uint32_t boneCount,
                         size_t bonePadding) {
    if (!stream.CanHold(vertexCount, kVertexWeightsSize)) return;
    skin.vertexBones.resize(vertexCount);
    skin.vertexWeights.resize(vertexCount);
    ReadFields<uint8_t>(stream, std::span(skin.vertexBones));
    ReadFields<float>(stream, std::span(skin.vertexWeights));
    // Needs no check against the stream, since neither caller passes more than 256.
    skin.inverseBindMatrices.resize(boneCount);
    for (kit::Matrix& matrix : skin.inverseBindMatrices) {
        stream.Skip(bonePadding);
        matrix = ReadMatrixRows(stream, kBoneRowPadding);
    }
}

/// The bone beside a weight of 0 may be anything.
bool NamesOnlyItsBones(const kit::CSkin& skin) {
    // With 30 bones the valid numbers are 0 to 29. A vertex naming bone 30 fails with a weight of
    // 0.5 and passes with 0, but a used bone has no weight to excuse it.
    const auto isBone = [&](uint8_t bone) { return bone < skin.inverseBindMatrices.size(); };
    for (size_t vertex = 0; vertex < skin.vertexBones.size(); ++vertex) {
        for (int i = 0; i < kit::kWeightsPerVertex; ++i) {
            if (skin.vertexWeights[vertex][i] != 0 && !isBone(skin.vertexBones[vertex][i])) return false;
        }
    }
    return std::ranges::all_of(skin.usedBones, isBone);
}

void ReadSplit(CByteReader& stream, kit::CSkin::Split& split, uint32_t boneCount) {
    split.boneLimit = stream.ReadU32();
    const uint32_t meshCount = stream.ReadU32();
    const uint32_t runCount = stream.ReadU32();
    // Without meshes no tables follow, whatever the run count says. Otherwise 40 bones, 3 meshes
    // and 7 runs make 40 + 6 + 14 = 60 bytes.
    if (meshCount == 0) return;
    split.boneRemap = ReadByteTable<uint8_t>(stream, boneCount);
    split.meshRuns = ReadByteTable<std::array<uint8_t, 2>>(stream, meshCount);
    split.runs = ReadByteTable<std::array<uint8_t, 2>>(stream, runCount);
}

void WriteSplit(CByteWriter& stream, const kit::CSkin::Split& split) {
    stream.WriteU32(split.boneLimit);
    stream.WriteU32(split.meshRuns.size());
    stream.WriteU32(split.runs.size());
    if (split.meshRuns.empty()) return;
    // `ReadSplit` takes one byte per bone, so the remap table must be as long as the list of
    // matrices.
    stream.WriteBytes(split.boneRemap);
    WriteFields<uint8_t>(stream, std::span(split.meshRuns));
    WriteFields<uint8_t>(stream, std::span(split.runs));
}

}  // namespace

bool ReadHierarchy(CByteReader& stream, kit::CFrame& frame) {
    if (stream.ReadI32() != kHierarchyVersion) return StreamFail(stream);
    frame.SetNodeId(stream.ReadI32());
    const int32_t nodeCount = stream.ReadI32();
    // A frame that is no root ends here: it has its node id but gets no hierarchy, and the file
    // holds neither flags nor keyframe size.
    if (nodeCount <= 0) return StreamCheck(stream);

    const uint32_t flags = stream.ReadU32();
    const int32_t keyframeSize = stream.ReadI32();
    if (!stream.CanHold(nodeCount, kNodeSize)) return StreamFail(stream);
    std::vector<kit::HierarchyNode> nodes(nodeCount);
    // Braces guarantee that the three reads run from left to right; as arguments in parentheses
    // they could run in any order.
    for (kit::HierarchyNode& node : nodes) node = {stream.ReadI32(), stream.ReadI32(), stream.ReadU32()};
    frame.SetHierarchy(std::make_shared<kit::CHierarchy>(std::move(nodes), flags, keyframeSize));
    return true;
}

void WriteHierarchy(CByteWriter& stream, const kit::CFrame& frame) {
    const kit::CHierarchy* hierarchy = frame.GetHierarchy().get();
    if (!hierarchy && frame.GetNodeId() == kit::CFrame::kNoNodeId) return;

    const CChunkScope part(stream, kPluginHierarchy);
    stream.WriteI32(kHierarchyVersion);
    stream.WriteI32(frame.GetNodeId());
    // A sub-hierarchy is written with a count of 0, so only the frame's node id remains of it.
    const int32_t nodeCount =
        hierarchy && !(hierarchy->GetFlags() & kit::kHierarchySub) ? hierarchy->GetNodeCount() : 0;
    stream.WriteI32(nodeCount);
    if (nodeCount == 0) return;

    stream.WriteU32(hierarchy->GetFlags());
    stream.WriteI32(hierarchy->GetKeyframeSize());
    for (const kit::HierarchyNode& node : hierarchy->GetNodes()) {
        stream.WriteI32(node.id);
        stream.WriteI32(node.index);
        stream.WriteU32(node.flags);
    }
}

std::shared_ptr<kit::CSkin> ReadSkin(CByteReader& stream, size_t vertexCount) {
    auto skin = std::make_shared<kit::CSkin>();
    const uint8_t boneCount = stream.ReadU8();
    const uint8_t usedBoneCount = stream.ReadU8();
    const uint8_t maxWeights = stream.ReadU8();
    stream.Skip(1);
    // A number out of range, such as 0, isn't an error; the skin keeps its default.
    if (maxWeights >= 1 && maxWeights <= kit::kWeightsPerVertex) skin->maxWeights = maxWeights;
    skin->usedBones = ReadByteTable<uint8_t>(stream, usedBoneCount);
    ReadWeightsAndBones(stream, *skin, vertexCount, boneCount, 0);
    ReadSplit(stream, skin->split, boneCount);
    // The stream is tested first, because after a failed read the tables may be empty or
    // incomplete.
    if (!stream.IsOk() || !NamesOnlyItsBones(*skin)) return StreamFail(stream);
    return skin;
}

std::shared_ptr<kit::CSkin> ReadAtomicSkin(CByteReader& stream, size_t vertexCount) {
    auto skin = std::make_shared<kit::CSkin>();
    const uint32_t boneCount = stream.ReadU32();
    // The count is a full word in this layout, so it has to be limited before the matrices are
    // allocated.
    if (boneCount > kMaxBones) return StreamFail(stream);
    stream.Skip(sizeof(uint32_t));
    ReadWeightsAndBones(stream, *skin, vertexCount, boneCount, kOldBonePadding);
    if (!stream.IsOk() || !NamesOnlyItsBones(*skin)) return StreamFail(stream);
    // This layout has no list of used bones, so it is worked out from the skin, after the bone
    // numbers have been checked.
    skin->FindUsedBones();
    return skin;
}

bool SkipNativeSkin(CByteReader& stream) {
    if (CRecord(stream).ReadU32() != kNativePlatformId) return StreamFail(stream);
    return true;
}

void WriteSkin(CByteWriter& stream, const kit::CSkin* skin) {
    if (!skin) return;
    const CChunkScope part(stream, kPluginSkin);
    stream.WriteU8(skin->inverseBindMatrices.size());
    stream.WriteU8(skin->usedBones.size());
    stream.WriteU8(skin->maxWeights);
    stream.WriteU8(0);
    stream.WriteBytes(skin->usedBones);
    // From here on the order must match `ReadWeightsAndBones` with a padding of 0, followed by
    // `ReadSplit`.
    WriteFields<uint8_t>(stream, std::span(skin->vertexBones));
    WriteFields<float>(stream, std::span(skin->vertexWeights));
    for (const kit::Matrix& matrix : skin->inverseBindMatrices) WriteMatrixRows(stream, matrix, kBoneRowPadding);
    WriteSplit(stream, skin->split);
}

}  // namespace ormo
