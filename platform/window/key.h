/// The keys that produce events. The numbers are stored in recordings and control files, and never change.
#pragma once

#include <cstdint>

namespace platform {

/// The space bar, the digits and the letters have the codes of ' ', '0' to '9' and 'A' to 'Z'.
enum Key : uint32_t {
    kKeyNone = 0,
    kKeySpace = ' ',
    kKeyEscape = 256,
    kKeyF1,
    kKeyF2,
    kKeyF3,
    kKeyF4,
    kKeyF5,
    kKeyF6,
    kKeyF7,
    kKeyF8,
    kKeyF9,
    kKeyF10,
    kKeyF11,
    kKeyF12,
    kKeyBackspace,
    kKeyTab,
    kKeyCapsLock,
    kKeyEnter,
    kKeyShift,  ///< Either side, like the next two. The window reports only the keys with a side.
    kKeyControl,
    kKeyAlt,
    kKeyPause,
    kKeyInsert,
    kKeyDelete,
    kKeyHome,
    kKeyEnd,
    kKeyPageUp,
    kKeyPageDown,
    kKeyUp,
    kKeyDown,
    kKeyLeft,
    kKeyRight,
    kKeyPad1,
    kKeyPad2,
    kKeyPad3,
    kKeyPad4,
    kKeyPad5,
    kKeyPad6,
    kKeyPad7,
    kKeyPad8,
    kKeyPad9,
    kKeyPad0,
    kKeyPadDecimal,
    kKeyPadAdd,
    kKeyPadSubtract,
    kKeyPadMultiply,
    kKeyPadDivide,
    kKeyLeftShift,
    kKeyRightShift,
    kKeyLeftControl,
    kKeyRightControl,
    kKeyLeftAlt,
    kKeyRightAlt,
    kKeyCount,
};

}  // namespace platform
