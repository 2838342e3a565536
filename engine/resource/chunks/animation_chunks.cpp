/*
 * Converts skeletal and texture-coordinate animations between their chunks and the kit's objects.
 * Both kinds share one head, whose scheme number selects the key layout and whose key count sizes
 * the array that follows. `KeyFormat` holds what differs between key types, and `ReadKeys` and
 * `WriteKeys` do the rest for all three. The readers expect the stream just past the animation
 * chunk's header, while the writers emit that header themselves. A dictionary is a counted run of
 * texture-coordinate animation chunks.
 */
#include "engine/resource/chunks/animation_chunks.h"

#include "engine/resource/chunks/chunk_fields.h"
#include "platform/kit/anim/animation.h"
#include "platform/kit/anim/uv_animation.h"

namespace ormo {
namespace {

constexpr int32_t kAnimationVersion = 0x100;
constexpr uint32_t kOldestUvDictionaryVersion = 0x36000;

/// One kind of key in files: its size there, and what its predecessor's index is multiplied by.
template <class Key>
struct KeyFormat;

template <>
struct KeyFormat<kit::StandardKey> {
    // The time takes 4 bytes, the rotation 16, the translation 12 and the link 4, which makes 36.
    // The link is a byte offset into an array of such keys, so a predecessor with index 2 is
    // stored as 72.
    static constexpr size_t kSize = 36;
    static constexpr uint32_t kLinkUnit = 36;

    static void ReadValues(CByteReader& stream, kit::StandardKey& key) {
        // The file has x, y, z and then w, but glm::quat takes w first. The imaginary part needs
        // its own statement, because the order in which function arguments are evaluated is
        // unspecified and both of these move the stream.
        const kit::Vec3 imaginary = ReadVec3(stream);
        key.pose.rotation = glm::quat(stream.ReadFloat(), imaginary);
        key.pose.translation = ReadVec3(stream);
    }
    static void WriteValues(CByteWriter& stream, const kit::StandardKey& key) {
        const glm::quat& rotation = key.pose.rotation;
        WriteVec3(stream, {rotation.x, rotation.y, rotation.z});
        stream.WriteFloat(rotation.w);
        WriteVec3(stream, key.pose.translation);
    }
};

template <>
struct KeyFormat<kit::CompressedKey> {
    // A key takes 22 bytes in the file: 4 for the time, 14 for the 16-bit values and 4 for the
    // link. Links nevertheless count in steps of 24, so index 3 is stored as 72 and not as 66. The
    // two constants must not be merged.
    static constexpr size_t kSize = 22;
    static constexpr uint32_t kLinkUnit = 24;

    static void ReadValues(CByteReader& stream, kit::CompressedKey& key) {
        ReadFields<uint16_t>(stream, std::span(key.rotation));
        ReadFields<uint16_t>(stream, std::span(key.translation));
    }
    static void WriteValues(CByteWriter& stream, const kit::CompressedKey& key) {
        WriteFields<uint16_t>(stream, std::span(key.rotation));
        WriteFields<uint16_t>(stream, std::span(key.translation));
    }
};

template <>
struct KeyFormat<kit::UvKey> {
    // Six floats between the time and the link make 4 + 24 + 4 bytes. The link is already an index
    // here, hence the unit of 1.
    static constexpr size_t kSize = 32;
    static constexpr uint32_t kLinkUnit = 1;

    static void ReadValues(CByteReader& stream, kit::UvKey& key) { ReadFields<float>(stream, std::span(key.values)); }
    static void WriteValues(CByteWriter& stream, const kit::UvKey& key) {
        WriteFields<float>(stream, std::span(key.values));
    }
};

template <class Key>
std::vector<Key> ReadKeys(CByteReader& stream, uint32_t count) {
    // The count comes from the file, so the stream is asked before anything is allocated. A count
    // that it can't hold yields an empty vector, and the loop doesn't run.
    std::vector<Key> keys(stream.CanHold(count, KeyFormat<Key>::kSize) ? count : 0);
    for (Key& key : keys) {
        key.time = stream.ReadFloat();
        KeyFormat<Key>::ReadValues(stream, key);
        // Turns the stored offset back into an index, such as 72 / 36 = 2 for a standard key. The
        // index isn't compared with the key count here.
        key.previous = stream.ReadU32() / KeyFormat<Key>::kLinkUnit;
    }
    return keys;
}

template <class Key>
void WriteKeys(CByteWriter& stream, std::span<const Key> keys) {
    for (const Key& key : keys) {
        stream.WriteFloat(key.time);
        KeyFormat<Key>::WriteValues(stream, key);
        stream.WriteU32(key.previous * KeyFormat<Key>::kLinkUnit);
    }
}

struct AnimationHead {
    int32_t scheme = 0;
    uint32_t keyCount = 0;
    int32_t flags = 0;
    float duration = 0;
};

AnimationHead ReadHead(CByteReader& stream) {
    // A wrong version marks the stream as failed but doesn't return early; callers still get a
    // head.
    if (stream.ReadI32() != kAnimationVersion) StreamFail(stream);
    // Braces guarantee evaluation from left to right, so the reads follow the order of the fields.
    // Parentheses would not.
    return {stream.ReadI32(), stream.ReadU32(), stream.ReadI32(), stream.ReadFloat()};
}

void WriteHead(CByteWriter& stream, const AnimationHead& head) {
    stream.WriteI32(kAnimationVersion);
    stream.WriteI32(head.scheme);
    stream.WriteU32(head.keyCount);
    stream.WriteI32(head.flags);
    stream.WriteFloat(head.duration);
}

}  // namespace

std::shared_ptr<const kit::CAnimation> StreamReadAnimation(CByteReader& stream) {
    const AnimationHead head = ReadHead(stream);
    const auto scheme = static_cast<kit::KeyScheme>(head.scheme);
    std::shared_ptr<const kit::CAnimation> animation;
    if (scheme == kit::KeyScheme::kStandard) {
        animation =
            kit::CAnimation::Create(ReadKeys<kit::StandardKey>(stream, head.keyCount), head.duration, head.flags);
    } else if (scheme == kit::KeyScheme::kCompressed) {
        // The translation range stands after the keys in the file, so the keys have to be read
        // into a local first. As arguments of one call, the two reads could run in either order.
        auto keys = ReadKeys<kit::CompressedKey>(stream, head.keyCount);
        const kit::TranslationRange range{.offset = ReadVec3(stream), .scale = ReadVec3(stream)};
        animation = kit::CAnimation::Create(std::move(keys), range, head.duration, head.flags);
    } else {
        return StreamFail(stream, kErrorUnknownKeyScheme, kPluginAnimation);
    }
    // Both tests are needed: `Create` may refuse the keys of an intact stream, and a stream may
    // have failed while an object was still built.
    if (!animation || !stream.IsOk()) return StreamFail(stream);
    return animation;
}

void StreamWriteAnimation(CByteWriter& stream, const kit::CAnimation& animation) {
    // The chunk's size is filled in when this scope ends, which also covers the early return for
    // standard keys.
    const CChunkScope chunk(stream, kChunkAnimation);
    // Adding the two lists relies on the one that the scheme doesn't use being empty: 10 standard
    // and 0 compressed keys give a count of 10.
    const size_t keyCount = animation.GetStandardKeys().size() + animation.GetCompressedKeys().size();
    WriteHead(stream, {static_cast<int32_t>(animation.GetScheme()), static_cast<uint32_t>(keyCount),
                       animation.GetFlags(), animation.GetDuration()});
    if (animation.GetScheme() == kit::KeyScheme::kStandard) return WriteKeys(stream, animation.GetStandardKeys());

    WriteKeys(stream, animation.GetCompressedKeys());
    WriteVec3(stream, animation.GetTranslationRange().offset);
    WriteVec3(stream, animation.GetTranslationRange().scale);
}

std::shared_ptr<const kit::CUvAnimation> StreamReadUvAnimation(CByteReader& stream) {
    const AnimationHead head = ReadHead(stream);
    kit::CUvAnimation::Description description{
        .scheme = static_cast<kit::UvKeyScheme>(head.scheme), .duration = head.duration, .flags = head.flags};
    // Checked before the rest is read, since the name, the node sets and the keys are laid out as
    // below only for these two schemes.
    if (description.scheme != kit::UvKeyScheme::kMatrix && description.scheme != kit::UvKeyScheme::kParameter) {
        return StreamFail(stream, kErrorUnknownKeyScheme, kPluginAnimation);
    }
    stream.Skip(sizeof(uint32_t));  // Reserved.
    description.name = stream.ReadText(kNameFieldSize);
    ReadFields<uint32_t>(stream, std::span(description.nodeSets));
    description.keys = ReadKeys<kit::UvKey>(stream, head.keyCount);

    auto animation = kit::CUvAnimation::Create(std::move(description));
    if (!animation) return StreamFail(stream);
    return animation;
}

void StreamWriteUvAnimation(CByteWriter& stream, const kit::CUvAnimation& animation) {
    const kit::CUvAnimation::Description& description = animation.GetDescription();
    const CChunkScope chunk(stream, kChunkAnimation);
    WriteHead(stream, {static_cast<int32_t>(description.scheme), static_cast<uint32_t>(description.keys.size()),
                       description.flags, description.duration});
    stream.WriteU32(0);  // Reserved.
    stream.WriteText(description.name, kNameFieldSize);
    WriteFields<uint32_t>(stream, std::span(description.nodeSets));
    WriteKeys<kit::UvKey>(stream, description.keys);
}

std::shared_ptr<kit::CUvAnimDictionary> StreamReadUVAnimDictionary(CByteReader& stream) {
    const auto header = StreamFindChunk(stream, kChunkStruct);
    if (!header || header->version < kOldestUvDictionaryVersion) return StreamFail(stream, kErrorBadVersion);

    auto dictionary = std::make_shared<kit::CUvAnimDictionary>();
    // The record is a temporary that lives just long enough to give the count, but building it
    // moves the stream past the whole struct chunk. A count of zero or less gives an empty
    // dictionary.
    for (int32_t remaining = CRecord(stream, header->size).ReadI32(); remaining > 0; --remaining) {
        auto animation = StreamReadChunk(stream, kChunkAnimation, StreamReadUvAnimation);
        // One unreadable animation rejects the whole dictionary, including those already added.
        if (!animation) return nullptr;
        dictionary->Add(std::move(animation));
    }
    return StreamCheck(stream) ? dictionary : nullptr;
}

}  // namespace ormo
