/// Colours as four floats, and the ways in which they become bytes.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/container/sequence.h"
#include "platform/kit/types.h"

namespace ormo {

/// Each channel runs from 0 to 1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    [[nodiscard]] constexpr bool operator==(const Color&) const = default;
};

using IColorSeq = ISeq<Color>;
using CColorSeq = CStructSeqImpl<Color>;

constexpr Color kColorWhite{1, 1, 1, 1};
constexpr float kMaxChannel = 255.0f;

/// The low byte of the whole part of `value`; 0 for what no integer holds.
constexpr uint8_t LowByte(float value) {
    constexpr float kIntegerLimit = 2147483648.0f;
    return value > -kIntegerLimit && value < kIntegerLimit ? static_cast<uint8_t>(static_cast<int32_t>(value)) : 0;
}

/// Only the clamped form keeps a channel outside 0 to 1 from wrapping around.
constexpr uint8_t TruncateChannel(float channel) {
    return LowByte(channel * kMaxChannel);
}
constexpr uint8_t RoundChannel(float channel) {
    return LowByte(channel * kMaxChannel + 0.5f);
}
constexpr uint8_t ClampChannel(float channel) {
    return TruncateChannel(std::clamp(channel, 0.0f, 1.0f));
}

constexpr float ChannelFromByte(uint8_t byte) {
    return byte / kMaxChannel;
}

constexpr kit::Color ToBytes(const Color& color, uint8_t (*convert)(float) = TruncateChannel) {
    return {convert(color.r), convert(color.g), convert(color.b), convert(color.a)};
}

constexpr Color FromBytes(kit::Color color) {
    return {ChannelFromByte(color.r), ChannelFromByte(color.g), ChannelFromByte(color.b), ChannelFromByte(color.a)};
}

/// 0xAARRGGBB.
constexpr uint32_t PackColor(kit::Color color) {
    return uint32_t{color.a} << 24 | uint32_t{color.r} << 16 | uint32_t{color.g} << 8 | color.b;
}

}  // namespace ormo
