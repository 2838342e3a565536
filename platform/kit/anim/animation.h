// A skeleton's keyframe animation. It never changes once made, so any number of interpolators can share it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/kit/anim/key_tracks.h"
#include "platform/kit/anim/pose.h"

namespace kit {

/// The numbers are the ones that files use.
enum class KeyScheme : int32_t { kStandard = 1, kCompressed = 2 };

struct StandardKey {
    float time = 0.0f;  // seconds
    NodePose pose;
    uint32_t previous = 0;  // index of the same node's key before this one; ignored for a node's first key
};

/// The components are 16-bit floats (see `ExpandKeyValue`).
struct CompressedKey {
    float time = 0.0f;
    std::array<uint16_t, 4> rotation{};  // x, y, z, w
    std::array<uint16_t, 3> translation{};
    uint32_t previous = 0;
};

/// A compressed translation stands for `value * scale + offset`.
struct TranslationRange {
    glm::vec3 offset{0.0f};
    glm::vec3 scale{1.0f};
};

/// One sign bit, four exponent bits and eleven mantissa bits: magnitudes from 2^-15 to just under 2.
float ExpandKeyValue(uint16_t value);
/// The nearest 16-bit float; magnitudes outside its range saturate or become zero.
uint16_t CompressKeyValue(float value);

/// Keys for writing: `tracks[node]` lists that node's keys by time (at least two; `previous` is ignored). The result is
/// in playing order, with the predecessors filled in.
std::vector<StandardKey> InterleaveTracks(std::span<const std::vector<StandardKey>> tracks);

class CAnimation {
public:
    /// Null when the duration is negative or not finite, or the keys are not in playing order (see key_tracks.h).
    static std::shared_ptr<const CAnimation> Create(std::vector<StandardKey> keys, float duration, int32_t flags = 0);
    static std::shared_ptr<const CAnimation> Create(std::vector<CompressedKey> keys, const TranslationRange& range,
                                                    float duration, int32_t flags = 0);

    /// The same motion in the compressed scheme.
    std::shared_ptr<const CAnimation> Compress() const;

    KeyScheme GetScheme() const { return m_compressedKeys.empty() ? KeyScheme::kStandard : KeyScheme::kCompressed; }
    float GetDuration() const { return m_duration; }
    int32_t GetFlags() const { return m_flags; }
    uint32_t GetNodeCount() const { return m_tracks.GetNodeCount(); }

    /// The keys of the scheme that the animation doesn't use are empty.
    std::span<const StandardKey> GetStandardKeys() const { return m_standardKeys; }
    std::span<const CompressedKey> GetCompressedKeys() const { return m_compressedKeys; }
    /// Offset 0 and scale 1 for standard keys.
    const TranslationRange& GetTranslationRange() const { return m_range; }

    /// `node` is below the node count. Costs a binary search over that node's keys.
    NodePose Sample(uint32_t node, float time) const;

private:
    CAnimation(CKeyTracks tracks, float duration, int32_t flags);

    template <class Key>
    static std::shared_ptr<CAnimation> CreateWithoutKeys(const std::vector<Key>& keys, float duration, int32_t flags);
    NodePose GetKeyPose(uint32_t key) const;

    CKeyTracks m_tracks;
    float m_duration;
    int32_t m_flags;
    std::vector<StandardKey> m_standardKeys;
    std::vector<CompressedKey> m_compressedKeys;
    TranslationRange m_range;
};

}  // namespace kit
