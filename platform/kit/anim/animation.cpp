/*
 * Makes animations in either key scheme, converts plain keys to 16-bit ones and samples a node's
 * pose at a given time. Both Create overloads first have the key tracks built from the keys, which
 * also checks them, and only then move the keys in. Sample asks those tracks for two keys and a
 * weight, expands the keys if they are compressed, and blends them. InterleaveTracks goes the
 * other way and turns separate tracks into the single ordered list that Create expects.
 */
#include "platform/kit/anim/animation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <tuple>
#include <utility>

#include "platform/os/contract.h"

namespace kit {
namespace {

constexpr uint32_t kSignBit = 0x8000;
// Exponent and mantissa together. With all of them set the value is 2 - 2^-11, about 1.9995, the
// largest there is.
constexpr uint32_t kMagnitudeBits = 0x7FFF;
constexpr uint32_t kExponentBias = 0x38000000;  // 2^-15 as a 32-bit float
// A 32-bit float has 23 mantissa bits and the short form keeps 11.
constexpr int kDroppedMantissaBits = 12;

/// The range in which every translation of `keys` becomes a value between -1 and 1.
TranslationRange MeasureTranslations(std::span<const StandardKey> keys) {
    // Needs at least one key. Starting from a key and not from zero keeps the origin out of the
    // range when no key lies there.
    glm::vec3 low = keys.front().pose.translation;
    glm::vec3 high = low;
    for (const StandardKey& key : keys) {
        low = glm::min(low, key.pose.translation);
        high = glm::max(high, key.pose.translation);
    }
    // Middle and half extent: x values from 2 to 6 give offset 4 and scale 2, so that 2 is stored
    // as -1 and 6 as 1.
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

CompressedKey CompressKey(const StandardKey& key, const TranslationRange& range) {
    const glm::quat& q = key.pose.rotation;
    CompressedKey compressed{.time = key.time, .previous = key.previous};
    compressed.rotation = {CompressKeyValue(q.x), CompressKeyValue(q.y), CompressKeyValue(q.z), CompressKeyValue(q.w)};
    for (int axis = 0; axis < 3; ++axis) {
        const float scale = range.scale[axis];
        // An axis along which nothing moves has scale 0. Storing 0 avoids the division and expands
        // to exactly the offset.
        const float value = scale > 0.0f ? (key.pose.translation[axis] - range.offset[axis]) / scale : 0.0f;
        compressed.translation[static_cast<size_t>(axis)] = CompressKeyValue(value);
    }
    return compressed;
}

}  // namespace

float ExpandKeyValue(uint16_t value) {
    const uint32_t sign = (value & kSignBit) << 16;
    const uint32_t magnitude = value & kMagnitudeBits;
    // Magnitude 0 is kept apart, since adding the bias would turn it into 2^-15. As an example,
    // 0x7800 shifts to 0x07800000, and with the bias becomes 0x3F800000, which is 1.0.
    return std::bit_cast<float>(magnitude == 0 ? sign : sign | ((magnitude << kDroppedMantissaBits) + kExponentBias));
}

uint16_t CompressKeyValue(float value) {
    constexpr uint32_t kHalfStep = 1u << (kDroppedMantissaBits - 1);
    // The bit patterns of positive floats sort like their values, so limits can be applied to the
    // bits. Anything below 2^-15 is raised to the bias and comes out as 0.
    const uint32_t bits = std::max(std::bit_cast<uint32_t>(std::fabs(value)), kExponentBias);
    // Half a step is added so that the shift rounds to nearest; a carry out of the mantissa
    // correctly moves on to the next exponent. For 3.0 the shift gives 0x8400, which is cut to
    // 0x7FFF.
    const uint32_t magnitude = std::min((bits - kExponentBias + kHalfStep) >> kDroppedMantissaBits, kMagnitudeBits);
    return static_cast<uint16_t>((std::signbit(value) ? kSignBit : 0) | magnitude);
}

// Take node A with keys at 0, 1 and 2 and node B with keys at 0, 0.5 and 3. The result starts with
// A0, B0, A1, B1. B's third key comes next, as it is needed from 0.5 on, and A's third follows,
// needed from 1 on.
std::vector<StandardKey> InterleaveTracks(std::span<const std::vector<StandardKey>> tracks) {
    ORMO_CHECK_MSG(std::ranges::all_of(tracks, [](const auto& track) { return track.size() >= 2; }),
                   "a track with fewer than two keys");
    struct Place {
        size_t round;    // first keys, second keys, all the later ones
        float neededAt;  // a later key is needed once its predecessor has been reached
        size_t index;
        size_t node;
    };
    std::vector<Place> places;
    for (size_t node = 0; node < tracks.size(); ++node) {
        for (size_t index = 0; index < tracks[node].size(); ++index) {
            const float neededAt = index < 2 ? 0.0f : tracks[node][index - 1].time;
            places.push_back({std::min<size_t>(index, 2), neededAt, index, node});
        }
    }
    // Index and node make every place distinct, so the order is fully determined although the sort
    // isn't stable. Index also keeps a node's keys in sequence when their times are equal.
    std::ranges::sort(places, {}, [](const Place& p) { return std::tie(p.round, p.neededAt, p.index, p.node); });

    std::vector<StandardKey> keys;
    std::vector<uint32_t> lastKeyOfNode(tracks.size(), 0);
    for (const Place& place : places) {
        StandardKey key = tracks[place.node][place.index];
        // keys.size() is the index this key is about to get. It is left for the node's next key,
        // while the exchange returns the index of the one before. A first key gets 0, which is
        // ignored.
        key.previous = std::exchange(lastKeyOfNode[place.node], static_cast<uint32_t>(keys.size()));
        keys.push_back(key);
    }
    return keys;
}

CAnimation::CAnimation(CKeyTracks tracks, float duration, int32_t flags)
    : m_tracks(std::move(tracks)), m_duration(duration), m_flags(flags) {}

template <class Key>
std::shared_ptr<CAnimation> CAnimation::CreateWithoutKeys(const std::vector<Key>& keys, float duration, int32_t flags) {
    // Only reads the keys; the caller moves them in afterwards, when there is an animation to hold
    // them.
    std::optional<CKeyTracks> tracks = CKeyTracks::Build(keys);
    if (!tracks || !std::isfinite(duration) || duration < 0.0f) {
        return nullptr;
    }
    // The constructor is private, which puts it out of reach of make_shared.
    return std::shared_ptr<CAnimation>(new CAnimation(std::move(*tracks), duration, flags));
}

std::shared_ptr<const CAnimation> CAnimation::Create(std::vector<StandardKey> keys, float duration, int32_t flags) {
    std::shared_ptr<CAnimation> animation = CreateWithoutKeys(keys, duration, flags);
    if (animation) {
        animation->m_standardKeys = std::move(keys);
    }
    return animation;
}

std::shared_ptr<const CAnimation> CAnimation::Create(std::vector<CompressedKey> keys, const TranslationRange& range,
                                                     float duration, int32_t flags) {
    std::shared_ptr<CAnimation> animation = CreateWithoutKeys(keys, duration, flags);
    if (animation) {
        animation->m_compressedKeys = std::move(keys);
        animation->m_range = range;
    }
    return animation;
}

std::shared_ptr<const CAnimation> CAnimation::Compress() const {
    if (GetScheme() == KeyScheme::kCompressed) {
        // Already compressed keys are copied as they are, so they are not rounded a second time.
        return std::make_shared<CAnimation>(*this);
    }
    const TranslationRange range = MeasureTranslations(m_standardKeys);
    std::vector<CompressedKey> keys;
    keys.reserve(m_standardKeys.size());
    for (const StandardKey& key : m_standardKeys) {
        keys.push_back(CompressKey(key, range));
    }
    // Times and predecessors were carried over unchanged, so the keys are still in playing order
    // when Create checks them.
    return Create(std::move(keys), range, m_duration, m_flags);
}

NodePose CAnimation::Sample(uint32_t node, float time) const {
    ORMO_CHECK_MSG(node < GetNodeCount(), "node %u of %u", node, GetNodeCount());
    // The time is passed on as given; looping is up to the caller, as in CInterpolator.
    const KeyPair pair = m_tracks.Find(node, time);
    return BlendPoses(GetKeyPose(pair.from), GetKeyPose(pair.to), pair.weight);
}

NodePose CAnimation::GetKeyPose(uint32_t key) const {
    if (GetScheme() == KeyScheme::kStandard) {
        return m_standardKeys[key].pose;
    }
    const auto& [x, y, z, w] = m_compressedKeys[key].rotation;
    const auto& [tx, ty, tz] = m_compressedKeys[key].translation;
    // The quaternion constructor takes w first, whereas the keys store it last.
    return {glm::quat(ExpandKeyValue(w), ExpandKeyValue(x), ExpandKeyValue(y), ExpandKeyValue(z)),
            glm::vec3(ExpandKeyValue(tx), ExpandKeyValue(ty), ExpandKeyValue(tz)) * m_range.scale + m_range.offset};
}

}  // namespace kit
