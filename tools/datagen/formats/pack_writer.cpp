/*
 * Keeps folders and files as a tree and lays it out as header, node records, names and file
 * contents. Offsets count from the start of the pack, so Build needs the final number of nodes
 * before it can place a name or a file. Add never removes a node, which keeps the indices stored
 * in `children` valid.
 */
#include "tools/datagen/formats/pack_writer.h"

#include "engine/core/io/byte_writer.h"
#include "engine/core/io/pack_format.h"
#include "engine/core/io/path.h"
#include "engine/core/io/text.h"

namespace datagen {
namespace {

using ormo::PackHeader;
using ormo::PackNode;

constexpr uint32_t kMark = 1;  // for the header words that only have to be non-zero

uint32_t GetNodeOffset(size_t index) {
    return static_cast<uint32_t>(PackHeader::kSize + index * PackNode::kSize);
}

}  // namespace

bool CPackWriter::Add(std::string_view path, std::span<const uint8_t> contents) {
    size_t index = 0;
    for (const std::string& name : ormo::SplitString(ormo::NormalizePathSeparatorsFwd(path), '/')) {
        // Leading, doubled and trailing separators leave empty names, so "/a//b/" means "a/b".
        if (name.empty()) continue;
        if (m_nodes[index].isFile) return false;
        // A new name gets the index that the next node will have, which tells the line below to
        // create it. After "Data/a", "DATA/b" lands in the same folder, still spelled "Data".
        index = m_nodes[index].children.try_emplace(ormo::ToLower(name), m_nodes.size()).first->second;
        if (index == m_nodes.size()) m_nodes.push_back({name});
    }
    Node& file = m_nodes[index];
    // Nodes created by this call are neither files nor parents of anything once the loop ends, so
    // a refused path leaves the tree as it was.
    if (index == 0 || !file.children.empty()) return false;
    file.isFile = true;
    file.contents.assign(contents.begin(), contents.end());
    return true;
}

std::vector<uint8_t> CPackWriter::Build() const {
    std::vector<PackNode> records(m_nodes.size());
    const uint32_t namesOffset = GetNodeOffset(m_nodes.size());
    ormo::CByteWriter tail;  // the names, then the files' bytes
    const auto nextOffset = [&] { return static_cast<uint32_t>(namesOffset + tail.GetSize()); };

    for (size_t index = 0; index < m_nodes.size(); ++index) {
        records[index].name = nextOffset();
        tail.WriteTerminatedText(m_nodes[index].name);
    }
    const uint32_t directorySize = nextOffset();

    // Depth first, linking each folder's children from the last to the first.
    for (std::vector<size_t> pending = {0}; !pending.empty();) {
        const Node& node = m_nodes[pending.back()];
        PackNode& record = records[pending.back()];
        pending.pop_back();
        if (node.isFile) {
            record.dataOffset = nextOffset();
            record.dataSize = static_cast<uint32_t>(node.contents.size());
            tail.WriteBytes(node.contents);
        }
        // Going backwards puts the first child on top of the stack and at the head of the sibling
        // list. Children a, b, c are pushed as c, b, a, then visited and linked as a, b, c.
        for (auto entry = node.children.crbegin(); entry != node.children.crend(); ++entry) {
            const size_t child = entry->second;
            records[child].nextSibling = record.firstChild;
            record.firstChild = GetNodeOffset(child);
            pending.push_back(child);
        }
    }

    ormo::CByteWriter pack;
    const auto nodeCount = static_cast<uint32_t>(records.size());
    for (const uint32_t word : {GetNodeOffset(0), kMark, nodeCount, kMark, kMark, directorySize, kMark})
        pack.WriteU32(word);
    for (const PackNode& node : records) {
        for (const uint32_t word : {node.firstChild, node.nextSibling, node.name, node.dataOffset, node.dataSize})
            pack.WriteU32(word);
    }
    pack.WriteBytes(tail.GetBytes());
    return pack.TakeBytes();
}

}  // namespace datagen
