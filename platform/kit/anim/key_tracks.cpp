/*
 * Threads a flat list of keys into one run of entries per node, then finds the keys around a
 * moment by binary search within a run. Building rejects links that would break a run or its time
 * order. Lookups rely on that and check neither, and they expect a node below the node count.
 */
#include "platform/kit/anim/key_tracks.h"

#include <algorithm>
#include <cmath>

namespace kit {

std::optional<CKeyTracks> CKeyTracks::BuildFromLinks(std::span<const Link> links) {
    const auto keyCount = static_cast<uint32_t>(links.size());
    if (keyCount < 2 || !std::ranges::all_of(links, [](const Link& link) { return std::isfinite(link.time); })) {
        return std::nullopt;
    }

    // Node 0's second key ends the run of first keys. Those name no meaningful predecessor, so search from the back.
    uint32_t nodeCount = keyCount - 1;
    // Predecessors 7, 7, 0, 1 stop the search at index 2, so there are two nodes whatever the
    // first two keys name.
    while (nodeCount > 0 && links[nodeCount].previous != 0) {
        --nodeCount;
    }
    if (nodeCount == 0) {
        return std::nullopt;
    }

    constexpr uint32_t kNoSuccessor = UINT32_MAX;
    std::vector<uint32_t> successors(keyCount, kNoSuccessor);
    for (uint32_t key = nodeCount; key < keyCount; ++key) {
        const uint32_t previous = links[key].previous;
        // Links must point backwards, a key can have one successor, and time may stand still but
        // not fall. So each chain starts at a first key and can't loop.
        if (previous >= key || successors[previous] != kNoSuccessor || links[key].time < links[previous].time) {
            return std::nullopt;
        }
        successors[previous] = key;
    }

    CKeyTracks tracks;
    tracks.m_entries.reserve(keyCount);
    tracks.m_trackStarts.push_back(0);
    for (uint32_t node = 0; node < nodeCount; ++node) {
        for (uint32_t key = node; key != kNoSuccessor; key = successors[key]) {
            tracks.m_entries.push_back({links[key].time, key});
        }
        tracks.m_trackStarts.push_back(static_cast<uint32_t>(tracks.m_entries.size()));
    }
    return tracks;
}

KeyPair CKeyTracks::Find(uint32_t node, float time) const {
    const auto first = m_entries.begin() + m_trackStarts[node];
    const auto last = m_entries.begin() + m_trackStarts[node + 1] - 1;
    // The negated test also sends NaN to the first key.
    if (!(time > first->time) || first == last) {
        return {first->key, first->key, 0.0f};
    }
    // The last key is left out of the search so that `to` stays valid past the end: keys at 0, 1
    // and 2 with time 5 give the last two and a weight cut from 4 to 1.
    const auto to = std::ranges::upper_bound(first + 1, last, time, {}, &Entry::time);
    const auto from = to - 1;
    const float span = to->time - from->time;
    return {from->key, to->key, span > 0.0f ? std::min((time - from->time) / span, 1.0f) : 0.0f};
}

float WrapTime(float time, float duration) {
    if (!(duration > 0.0f) || !std::isfinite(time)) {
        return 0.0f;
    }
    if (time >= 0.0f && time <= duration) {
        return time;
    }
    const float rest = std::fmod(time, duration);
    // A positive multiple lands on the end, not the start: with duration 2, time 4 gives 2, while
    // -0.5 gives 1.5.
    const bool addDuration = time > 0.0f ? rest == 0.0f : rest < 0.0f;
    return addDuration ? rest + duration : rest;
}

}  // namespace kit
