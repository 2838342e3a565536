// Sorts an animation's interleaved keys into one track for each node.
//
// Keys are stored in playing order: the first key of every node, then the second key of every node, then each later
// key when it is needed. Every key after the first ones names the index of its predecessor.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kit {

/// The two keys around a moment, by index, and how far the moment lies between them (0 to 1).
struct KeyPair {
    uint32_t from = 0;
    uint32_t to = 0;
    float weight = 0.0f;
};

class CKeyTracks {
public:
    /// `Key` has the members `time` and `previous`. Nothing when the keys don't form chains that run forward in time.
    template <class Key>
    static std::optional<CKeyTracks> Build(const std::vector<Key>& keys) {
        std::vector<Link> links;
        links.reserve(keys.size());
        for (const Key& key : keys) {
            links.push_back({key.time, key.previous});
        }
        return BuildFromLinks(links);
    }

    uint32_t GetNodeCount() const { return static_cast<uint32_t>(m_trackStarts.size() - 1); }

    /// A time outside the node's keys holds the nearest one.
    KeyPair Find(uint32_t node, float time) const;

private:
    struct Link {
        float time;
        uint32_t previous;
    };
    struct Entry {
        float time;
        uint32_t key;
    };

    CKeyTracks() = default;
    static std::optional<CKeyTracks> BuildFromLinks(std::span<const Link> links);

    std::vector<Entry> m_entries;         // track after track
    std::vector<uint32_t> m_trackStarts;  // one more than there are nodes
};

/// Brings `time` into [0, duration] by whole durations. Both ends stay where they are.
float WrapTime(float time, float duration);

}  // namespace kit
