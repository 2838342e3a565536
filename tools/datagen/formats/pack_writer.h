/// Builds the pack files that `IStreamManager::MountPackFile` reads.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace datagen {

class CPackWriter {
public:
    /// Adds a file under a path with either separator, replacing one of the same name in any case.
    /// False for a path without a name, and for one that would make a file of a folder or a folder of a file.
    bool Add(std::string_view path, std::span<const uint8_t> contents);

    /// The whole pack, which must stay below 4 GB. Each folder's bytes lie together, so it can be buffered as one
    /// range.
    std::vector<uint8_t> Build() const;

private:
    struct Node {
        std::string name;
        bool isFile = false;
        std::vector<uint8_t> contents;
        std::map<std::string, size_t> children;  ///< Indices into `m_nodes`, by lower-case name.
    };

    std::vector<Node> m_nodes{1};  ///< The root first.
};

}  // namespace datagen
