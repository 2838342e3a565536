/// The HUD's colours, shared by its widgets and by the generator of its scenes and pictures.
#pragma once

#include "platform/kit/types.h"

namespace zb_skateboarding::palette {

inline constexpr kit::Color kSun{255, 214, 56, 255};
inline constexpr kit::Color kOrange{255, 142, 36, 255};
inline constexpr kit::Color kCoral{255, 84, 72, 255};
inline constexpr kit::Color kLime{140, 230, 80, 255};
inline constexpr kit::Color kSky{96, 208, 255, 255};
inline constexpr kit::Color kCream{255, 250, 235, 255};
inline constexpr kit::Color kDusk{70, 78, 108, 255};
inline constexpr kit::Color kInk{20, 24, 46, 255};

}  // namespace zb_skateboarding::palette
