/// A mounted pack file: its directory in memory, and streams over its entries.
/// Names match component by component, without regard to case. Once mounted it may be used from any thread.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/io/layered_streams.h"

namespace ormo {

class CMetaFile {
public:
    /// Reads and checks the directory of the disk file `name`; false for a missing or damaged pack, and then `why`,
    /// when it is given, says what is wrong, in words for a message that names the file: "is missing", "is a folder,
    /// not a file", "cannot be read (...)", "has a damaged header" and the like.
    /// Names that are looked up lose `stripPrefix` when they start with it, and then gain `addPrefix`.
    [[nodiscard]] bool Mount(std::string_view name, std::string_view stripPrefix, std::string_view addPrefix,
                             std::string* why = nullptr);

    const std::string& GetName() const { return m_strName; }

    /// Lower case, '/' between components, "." and ".." resolved, the prefixes applied.
    std::string NormalizePath(std::string_view name) const;

    /// Whether the pack has a file or folder of this name, taken as it is, without normalising.
    [[nodiscard]] bool Contains(std::string_view name) const;

    /// The bytes of a file, or the smallest range that holds a folder's files; nothing when that is empty.
    /// A folder alone means its whole subtree. With a `suffix`, or a last component that names nothing and so counts as
    /// a prefix, it means its matching direct children. Both are compared with case.
    std::optional<ByteRange> GetEntryInfo(std::string_view name, std::string_view suffix = {}) const;

    /// A stream over one entry (empty for a folder), or null. With `useCache` it reads from a living buffered stream
    /// that holds the entry's bytes; otherwise it opens the pack file anew.
    OrmoPtr<IStream> OpenEntry(std::string_view name, bool useCache);

    /// Reads the range of `GetEntryInfo` into memory. Entries inside it are served from there while the result lives.
    OrmoPtr<IStream> OpenBufferedEntry(std::string_view name, std::string_view suffix = {});

    /// Stops serving entries from a stream of `OpenBufferedEntry`. One that has died is forgotten without this.
    void ReleaseCachedStream(const IStream* stream);

private:
    struct Node {
        std::string name;
        ByteRange data;
        std::vector<uint32_t> children;  // indices into `m_nodes`
    };

    /// Where a walk down the directory ended, and the part of the path that it could not follow.
    struct Walk {
        const Node* node = nullptr;
        std::string_view rest;
    };

    /// What is wrong with the pack, in the words of `Mount`; empty when it is sound.
    std::string ReadDirectory(IStream& file);
    Walk FindDeepestNode(std::string_view path) const;
    const Node* FindNode(std::string_view path) const;
    ByteRange CollectRange(const Node& folder, std::string_view prefix, std::string_view suffix) const;
    OrmoPtr<IStream> FindCoveringStream(ByteRange range);

    std::string m_strName;
    std::string m_strStripPrefix;
    std::string m_strAddPrefix;
    std::vector<Node> m_nodes;  // the root first

    std::mutex m_bufferedMutex;
    std::vector<OrmoWeakPtr<BufferedStream>> m_buffered;
};

}  // namespace ormo
