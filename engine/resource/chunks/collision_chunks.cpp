/*
 * Reads triangle trees in two layouts and writes the newer one. ReadCollisionData tells them apart
 * by the first word of the sub-chunk: the newer layout goes on as a collision tree chunk, while
 * the older has its splits and leaf words put together here. Both paths check their counts before
 * allocating and end in MakeTree, which refuses a failed stream. An oversized leaf in the older
 * layout costs only the tree, and the stream goes on after the sub-chunk.
 */
#include "engine/resource/chunks/collision_chunks.h"

#include "engine/resource/chunks/chunk_fields.h"
#include "platform/kit/query/triangle_tree.h"

namespace ormo {
namespace {

using Tree = kit::CTriangleTree;

constexpr uint32_t kLastOldLayoutVersion = 0x36000;
constexpr uint32_t kHasTriangleMap = 0x1;
constexpr uint32_t kMaxCount = 0xFFFF;  // Of triangles, and of splits.
constexpr uint32_t kMaxLeafTriangles = 239;
// Both layouts need 16 bytes a split: two branches of 8 in the newer one, and four bytes, two
// indices and two floats in the older.
constexpr size_t kSplitSize = 16;
constexpr uint8_t kLeftBranchBit = 0x1;
constexpr uint8_t kOldChildIsSplit = 2;

/// Files give an axis as a byte offset into three floats.
uint8_t ToAxis(uint8_t type) {
    // Byte offsets 0, 4 and 8 become axes 0, 1 and 2. The shift also drops the side bit, so 9, a
    // left branch on axis 2, gives 2.
    return type >> 2 & 0x3;
}

Tree::Branch ReadBranch(CByteReader& stream) {
    return {ToAxis(stream.ReadU8()), stream.ReadU8(), stream.ReadU16(), stream.ReadFloat()};
}

void WriteBranch(CByteWriter& stream, const Tree::Branch& branch, uint8_t sideBit) {
    stream.WriteU8(branch.axis * sizeof(float) | sideBit);
    stream.WriteU8(branch.content);
    stream.WriteU16(branch.index);
    stream.WriteFloat(branch.value);
}

/// A leaf's count and place come later, from the leaf words.
Tree::Split ReadOldSplit(CByteReader& stream) {
    Tree::Split split;
    split.right.content = stream.ReadU8() == kOldChildIsSplit ? Tree::kSplit : 0;
    split.left.content = stream.ReadU8() == kOldChildIsSplit ? Tree::kSplit : 0;
    split.left.axis = split.right.axis = ToAxis(stream.ReadU8());
    stream.Skip(1);
    split.right.index = stream.ReadU16();
    split.left.index = stream.ReadU16();
    split.left.value = stream.ReadFloat();
    split.right.value = stream.ReadFloat();
    return split;
}

template <class Entry>
std::vector<uint32_t> ReadTriangleMap(CByteReader& stream, uint32_t triangleCount) {
    std::vector<uint32_t> order(stream.CanHold(triangleCount, sizeof(Entry)) ? triangleCount : 0);
    // The older layout stores 32 bits an entry, of which the low 16 are kept. That is enough, as
    // CanHoldTree has limited the triangles to 65535.
    for (uint32_t& triangle : order) triangle = static_cast<uint16_t>(stream.Read<Entry>());
    return order;
}

/// One word for each leaf, depth first. False when a leaf is too large or the splits are no tree.
bool ReadOldLeaves(CByteReader& stream, std::vector<Tree::Split>& splits) {
    // A tree without splits is a single leaf, and its one word is passed over.
    if (splits.empty()) return stream.Skip(sizeof(uint32_t));

    // A split that is reached twice means a cycle or a shared branch. Refusing it also guarantees
    // that the walk ends.
    std::vector<bool> reached(splits.size());
    Tree::Branch root{.content = Tree::kSplit};
    for (std::vector<Tree::Branch*> pending{&root}; !pending.empty();) {
        Tree::Branch& branch = *pending.back();
        pending.pop_back();
        if (branch.content == Tree::kSplit) {
            if (branch.index >= splits.size() || reached[branch.index]) return StreamFail(stream);
            reached[branch.index] = true;
            // The right branch goes in first so that the left is taken off first, which is the
            // order of the leaf words. The pointers stay valid because the splits are not resized
            // during the walk.
            pending.insert(pending.end(), {&splits[branch.index].right, &splits[branch.index].left});
            continue;
        }
        branch.index = stream.ReadU16();
        const uint16_t triangleCount = stream.ReadU16();
        if (triangleCount > kMaxLeafTriangles) {
            // This records an error but leaves the stream working, unlike StreamFail above, so the
            // caller can skip the tree and go on.
            RecordStreamError(kErrorLeafTooLarge, kPluginCollision);
            return false;
        }
        // The content byte holds either the split mark or a leaf's triangle count, so the count
        // must fit in it.
        branch.content = static_cast<uint8_t>(triangleCount);
    }
    return true;
}

std::shared_ptr<const Tree> MakeTree(CByteReader& stream, const kit::Box& bounds, uint32_t triangleCount,
                                     std::vector<Tree::Split> splits, std::vector<uint32_t> order) {
    auto tree = stream.IsOk() ? Tree::Create(bounds, triangleCount, std::move(splits), std::move(order)) : nullptr;
    if (!tree) return StreamFail(stream);
    return tree;
}

bool CanHoldTree(CByteReader& stream, uint32_t triangleCount, uint32_t splitCount) {
    return triangleCount <= kMaxCount && splitCount <= kMaxCount && stream.CanHold(splitCount, kSplitSize);
}

}  // namespace

std::shared_ptr<const Tree> StreamReadCollTree(CByteReader& stream) {
    StreamFindChunk(stream, kChunkStruct);
    const bool hasMap = stream.ReadU32() & kHasTriangleMap;
    const kit::Box bounds = ReadBox(stream);
    const uint32_t triangleCount = stream.ReadU32();
    const uint32_t splitCount = stream.ReadU32();
    if (!CanHoldTree(stream, triangleCount, splitCount)) return StreamFail(stream);

    std::vector<Tree::Split> splits(splitCount);
    for (Tree::Split& split : splits) split = {ReadBranch(stream), ReadBranch(stream)};
    // Without a map the order stays empty, and the writer clears the flag for such a tree.
    auto order = ReadTriangleMap<uint16_t>(stream, hasMap ? triangleCount : 0);
    return MakeTree(stream, bounds, triangleCount, std::move(splits), std::move(order));
}

void StreamWriteCollTree(CByteWriter& stream, const Tree& tree) {
    const CChunkScope chunk(stream, kChunkCollisionTree);
    const CChunkScope record(stream, kChunkStruct);
    stream.WriteU32(tree.GetOrder().empty() ? 0 : kHasTriangleMap);
    WriteBox(stream, tree.GetBounds());
    stream.WriteU32(tree.GetTriangleCount());
    stream.WriteU32(tree.GetSplits().size());
    for (const Tree::Split& split : tree.GetSplits()) {
        WriteBranch(stream, split.left, kLeftBranchBit);
        WriteBranch(stream, split.right, 0);
    }
    // Indices are cut to 16 bits here without a check. WriteCollisionData keeps larger trees away,
    // and any other caller has to do the same.
    for (const uint32_t triangle : tree.GetOrder()) stream.WriteU16(triangle);
}

std::shared_ptr<const Tree> ReadCollisionData(CByteReader& stream, uint32_t size, const kit::Box& ownerBounds) {
    // Taken before the first word is read, because the declared size includes that word.
    const size_t end = stream.GetPosition() + size;
    const uint32_t version = stream.ReadU32();
    if (version > kLastOldLayoutVersion) {
        return StreamReadChunk(stream, kChunkCollisionTree, StreamReadCollTree);
    }

    // The older layout has no version: that word counts its leaves.
    const uint32_t splitCount = version - 1;
    const uint32_t triangleCount = stream.ReadU32();
    if (!CanHoldTree(stream, triangleCount, splitCount)) return StreamFail(stream);
    std::vector<Tree::Split> splits(splitCount);
    for (Tree::Split& split : splits) split = ReadOldSplit(stream);
    if (!ReadOldLeaves(stream, splits)) {
        // Seeking is only meant to go forward. If the leaf words ran beyond the declared size, the
        // contents contradict themselves and the stream fails.
        if (stream.GetPosition() > end) return StreamFail(stream);
        stream.Seek(end);
        return nullptr;
    }
    auto order = ReadTriangleMap<uint32_t>(stream, triangleCount);
    return MakeTree(stream, ownerBounds, triangleCount, std::move(splits), std::move(order));
}

void WriteCollisionData(CByteWriter& stream, const Tree* tree) {
    // A tree too large for the 16-bit indices of the file is built again by the first query.
    if (!tree || tree->GetTriangleCount() > kMaxCount) return;
    const CChunkScope part(stream, kPluginCollision);
    // This word is above kLastOldLayoutVersion, which is how ReadCollisionData knows the newer
    // layout.
    stream.WriteU32(kChunkVersion);
    StreamWriteCollTree(stream, *tree);
}

}  // namespace ormo
