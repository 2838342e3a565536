/*
 * Turns a pack's directory into a flat list of nodes that refer to their children by index, and
 * opens streams over the bytes those nodes describe. Mount comes first: it checks header, links
 * and data ranges, and lookups rely on that. A name is canonicalised, has its prefixes exchanged
 * and is walked down from the root; the node's range then goes to an entry stream, over a buffered
 * stream that covers it or a page cache with its own file handle. Nodes stay unchanged after
 * Mount, so the lock guards just the list of buffered streams.
 */
#include "engine/core/io/meta_file.h"

#include <algorithm>
#include <limits>

#include "engine/core/io/byte_reader.h"
#include "engine/core/io/file_fault.h"
#include "engine/core/io/file_stream.h"
#include "engine/core/io/pack_format.h"
#include "engine/core/io/path.h"
#include "engine/core/io/text.h"
#include "platform/os/file_system.h"

namespace ormo {
namespace {

constexpr uint32_t kPageSize = 4096;
constexpr size_t kMaxNameLength = 259;

/// Nothing unless the header is sound and its nodes lie inside a directory that lies inside the file; then `fault`
/// says what is wrong.
std::optional<PackHeader> ReadHeader(IStream& file, std::string& fault) {
    uint8_t bytes[PackHeader::kSize];
    if (file.ReadAt(0, bytes) != sizeof(bytes)) {
        fault = "is shorter than its header";
        return std::nullopt;
    }
    CByteReader in(bytes);
    // Initialisers in braces run from left to right, so the fields are read in file order; the
    // arguments of a function call would have no such promise.
    const PackHeader header{in.ReadU32(), in.ReadU32(), in.ReadU32(), in.ReadU32(),
                            in.ReadU32(), in.ReadU32(), in.ReadU32()};
    const bool marked = header.word1 != 0 && header.word3 != 0 && header.word4 != 0 && header.word6 != 0;
    // Computed in 64 bits, so that a huge node count can't wrap and pass the test. TakeNode relies
    // on this bound when it cuts its bytes out of the directory.
    const uint64_t nodesEnd = header.rootOffset + uint64_t{header.nodeCount} * PackNode::kSize;
    if (!marked || header.nodeCount == 0 || header.rootOffset < PackHeader::kSize) {
        fault = "has a damaged header";
    } else if (header.directorySize > file.GetSize()) {
        fault = "has a directory longer than the file";
    } else if (nodesEnd > header.directorySize) {
        fault = "has more nodes than its directory holds";
    } else {
        return header;
    }
    return std::nullopt;
}

/// The bytes of a directory, handing out each node at most once: a second request means that the links form a cycle.
class CDirectoryReader {
public:
    CDirectoryReader(const PackHeader& header, std::span<const uint8_t> bytes)
        : m_uRootOffset(header.rootOffset), m_bytes(bytes), m_taken(header.nodeCount) {}

    std::optional<PackNode> TakeNode(uint32_t offset) {
        // This wraps for an offset before the root. The test below rejects that case first, and
        // looks into `m_taken` only after the index has proved to be in range.
        const uint32_t distance = offset - m_uRootOffset;
        const uint32_t index = distance / PackNode::kSize;
        if (offset < m_uRootOffset || distance % PackNode::kSize != 0 || index >= m_taken.size() || m_taken[index]) {
            return std::nullopt;
        }
        m_taken[index] = true;
        CByteReader in(m_bytes.subspan(offset));
        return PackNode{in.ReadU32(), in.ReadU32(), in.ReadU32(), in.ReadU32(), in.ReadU32()};
    }

    std::optional<std::string> ReadName(uint32_t offset) const {
        // An offset past the directory leaves an empty span, which has no terminator and so gives
        // no name. The search covers 260 bytes: a name of 259 and its zero still fit.
        std::span<const uint8_t> text = m_bytes.subspan(std::min<size_t>(offset, m_bytes.size()));
        text = text.first(std::min(text.size(), kMaxNameLength + 1));
        const auto end = std::ranges::find(text, 0);
        return end == text.end() ? std::nullopt : std::optional(std::string(text.begin(), end));
    }

private:
    uint32_t m_uRootOffset;
    std::span<const uint8_t> m_bytes;
    std::vector<bool> m_taken;
};

/// Lower case with single '/' separators and no "." or resolvable ".."; a leading and a final separator stay.
std::string Canonicalize(std::string_view name) {
    const std::string path = ToLower(NormalizePathSeparatorsFwd(name));
    std::vector<std::string> components;
    for (std::string& component : SplitString(path, '/')) {
        // "Data\.\Maps/../X.txt" becomes "data/x.txt". A ".." with nothing before it to remove is
        // kept, and so is one that follows another kept "..", as in "../../a".
        if (component == ".." && !components.empty() && components.back() != "..") {
            components.pop_back();
        } else if (!component.empty() && component != ".") {
            components.push_back(std::move(component));
        }
    }
    std::string result = path.starts_with('/') ? "/" : "";
    for (const std::string& component : components) result = AppendPathFwd(result, component);
    return path.ends_with('/') ? AppendPathFwd(result, "") : result;
}

}  // namespace

bool CMetaFile::Mount(std::string_view name, std::string_view stripPrefix, std::string_view addPrefix,
                      std::string* why) {
    m_strName = name;
    m_strStripPrefix = Canonicalize(stripPrefix);
    m_strAddPrefix = Canonicalize(addPrefix);
    const OrmoPtr<IStream> file = OpenDiskStream(name, kStreamReadDisk);
    std::string fault =
        file ? ReadDirectory(*file) : platform::DescribeUnreadable(name).value_or(std::string(kFileMissing));
    // An empty text means success, so each failure in ReadDirectory has to return some words.
    if (fault.empty()) return true;
    // ReadDirectory may have stopped half way; without nodes, lookups find nothing.
    m_nodes.clear();
    if (why) *why = std::move(fault);
    return false;
}

std::string CMetaFile::ReadDirectory(IStream& file) {
    std::string fault;
    const auto header = ReadHeader(file, fault);
    if (!header) return fault;
    // ReadHeader has limited this size to that of the file, so a damaged header can't ask for more
    // memory than that.
    std::vector<uint8_t> bytes(header->directorySize);
    if (file.ReadAt(0, bytes) != bytes.size()) return "cannot be read";
    CDirectoryReader directory(*header, bytes);

    // Breadth first, so that no depth of folders can exhaust the stack. `firstChild` runs parallel to `m_nodes`.
    m_nodes.assign(1, Node{});
    // The root can be dereferenced unchecked: ReadHeader demands at least one node, and none is
    // taken yet. Taking it here also makes a link back to the root count as a cycle.
    std::vector<uint32_t> firstChild = {directory.TakeNode(header->rootOffset)->firstChild};
    for (size_t parent = 0; parent < m_nodes.size(); ++parent) {
        // Offset 0 ends a list of siblings. As each node is taken once at most, the node count
        // bounds both loops, even for cyclic links.
        for (uint32_t offset = firstChild[parent]; offset != 0;) {
            const auto node = directory.TakeNode(offset);
            if (!node) return "has a damaged directory (a link that leads to no node, or to one linked already)";
            auto name = directory.ReadName(node->name);
            if (!name) return "has a damaged directory (a name that does not end inside it)";
            if (uint64_t{node->dataOffset} + node->dataSize > file.GetSize()) {
                return "has a damaged directory (the bytes of \"" + *name + "\" lie past the end of the file)";
            }
            // The child's index is the size before it is appended. Nodes are reached by index
            // throughout, because appending can move them in memory.
            m_nodes[parent].children.push_back(static_cast<uint32_t>(m_nodes.size()));
            m_nodes.push_back({std::move(*name), {node->dataOffset, node->dataSize}, {}});
            firstChild.push_back(node->firstChild);
            offset = node->nextSibling;
        }
    }
    return {};
}

std::string CMetaFile::NormalizePath(std::string_view name) const {
    const std::string path = Canonicalize(name);
    // The prefixes are joined as plain text, with no separator supplied. Exchanging "data/" for
    // "maps/" turns "data/a.txt" into "maps/a.txt"; stripping "data" instead would give
    // "maps//a.txt", which the walk refuses for its empty component.
    return m_strAddPrefix + path.substr(path.starts_with(m_strStripPrefix) ? m_strStripPrefix.size() : 0);
}

CMetaFile::Walk CMetaFile::FindDeepestNode(std::string_view path) const {
    // `rest` is a view into `path`, so the caller's string must outlive the walk.
    Walk walk{m_nodes.empty() ? nullptr : &m_nodes.front(), path};
    while (walk.node && !walk.rest.empty()) {
        const std::string_view component = walk.rest.substr(0, walk.rest.find_first_of("\\/"));
        if (component.empty()) return {};
        const auto child = std::ranges::find_if(
            walk.node->children, [&](uint32_t index) { return EqualsNoCase(m_nodes[index].name, component); });
        // The walk stops at the last node it could reach: if "maps" has no child "town",
        // "maps/town/a" ends at "maps" with "town/a" left over.
        if (child == walk.node->children.end()) break;
        walk = {&m_nodes[*child], walk.rest.substr(std::min(component.size() + 1, walk.rest.size()))};
    }
    return walk;
}

const CMetaFile::Node* CMetaFile::FindNode(std::string_view path) const {
    const Walk walk = FindDeepestNode(path);
    // An empty path gives the root.
    return walk.rest.empty() ? walk.node : nullptr;
}

bool CMetaFile::Contains(std::string_view name) const {
    return FindNode(name) != nullptr;
}

ByteRange CMetaFile::CollectRange(const Node& folder, std::string_view prefix, std::string_view suffix) const {
    // Starting with low above high marks that nothing was found. Files at 100 to 149 and 300 to
    // 319 give offset 100 and size 220, including whatever lies between them.
    uint64_t low = std::numeric_limits<uint32_t>::max();
    uint64_t high = 0;
    for (std::vector<uint32_t> pending = folder.children; !pending.empty();) {
        const Node& node = m_nodes[pending.back()];
        pending.pop_back();
        // Folders are entered only when there is no filter; otherwise the direct children alone
        // are compared.
        if (prefix.empty() && suffix.empty()) pending.insert(pending.end(), node.children.begin(), node.children.end());
        if (node.data.size > 0 && node.name.starts_with(prefix) && node.name.ends_with(suffix)) {
            low = std::min<uint64_t>(low, node.data.offset);
            high = std::max(high, node.data.GetEnd());
        }
    }
    return low < high ? ByteRange{static_cast<uint32_t>(low), static_cast<uint32_t>(high - low)} : ByteRange{};
}

std::optional<ByteRange> CMetaFile::GetEntryInfo(std::string_view name, std::string_view suffix) const {
    const std::string path = NormalizePath(name);
    const auto [node, rest] = FindDeepestNode(path);
    if (!node) return std::nullopt;
    // What the walk could not follow serves as the name prefix: "maps/to" selects the children of
    // "maps" that begin with "to".
    const ByteRange range = node->children.empty() ? node->data : CollectRange(*node, rest, suffix);
    return range.size > 0 ? std::optional(range) : std::nullopt;
}

OrmoPtr<IStream> CMetaFile::FindCoveringStream(ByteRange range) {
    const std::scoped_lock lock(m_bufferedMutex);
    for (const OrmoWeakPtr<BufferedStream>& listed : m_buffered) {
        // Lock keeps the stream alive while it is tested and returned. Covers takes the stream's
        // own mutex inside this one, so nothing that holds a stream's mutex may wait for the
        // list's.
        if (OrmoPtr<BufferedStream> stream = listed.Lock(); stream && stream->Covers(range)) return stream;
    }
    return nullptr;
}

OrmoPtr<IStream> CMetaFile::OpenEntry(std::string_view name, bool useCache) {
    const Node* node = FindNode(NormalizePath(name));
    if (!node) return nullptr;
    OrmoPtr<IStream> source = useCache ? FindCoveringStream(node->data) : nullptr;
    if (!source) {
        // A file handle of its own lets the entry be read on any thread.
        const OrmoPtr<CCachedStream> cached = CreateObject<CCachedStream>();
        if (!cached || !cached->Attach(OpenDiskStream(m_strName, kStreamReadDisk), kPageSize)) return nullptr;
        source = cached;
    }
    OrmoPtr<CMetaFileStream> entry = CreateObject<CMetaFileStream>();
    // The node's range fits either source unchanged, since both count positions from the start of
    // the pack file.
    if (!entry || !entry->Attach(source, node->data)) return nullptr;
    return entry;
}

OrmoPtr<IStream> CMetaFile::OpenBufferedEntry(std::string_view name, std::string_view suffix) {
    const auto range = GetEntryInfo(name, suffix);
    OrmoPtr<BufferedStream> stream = range ? CreateObject<BufferedStream>() : nullptr;
    // The window is filled before the list is locked, so other threads can search the list during
    // the read.
    if (!stream || !stream->Attach(OpenDiskStream(m_strName, kStreamReadDisk), range->size, range->offset)) {
        return nullptr;
    }
    const std::scoped_lock lock(m_bufferedMutex);
    std::erase_if(m_buffered, [](const auto& listed) { return !listed.Lock(); });
    // The list holds a weak reference, so it doesn't keep the window in memory once its users have
    // let go.
    m_buffered.emplace_back(stream);
    return stream;
}

void CMetaFile::ReleaseCachedStream(const IStream* stream) {
    const std::scoped_lock lock(m_bufferedMutex);
    // This changes the list alone; entry streams already attached to the stream keep it as their
    // source.
    std::erase_if(m_buffered, [&](const auto& listed) { return listed.Lock().Get() == stream; });
}

}  // namespace ormo
