// The device that draws with OpenGL 3.3.
#pragma once

#include <memory>
#include <string>

#include "platform/kit/device.h"

namespace platform {
class CWindow;
}

namespace kit::gl {

/// A device that presents in `window`, which must outlive it; hand it to `SetDevice`. Null, with the reason in
/// `error`, when there is no usable OpenGL.
std::unique_ptr<IDevice> CreateDevice(platform::CWindow& window, std::string& error);

}  // namespace kit::gl
