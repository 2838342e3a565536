#include "engine/input/keyboard.h"

namespace ormo {
namespace {

constexpr bool IsPrintable(uint32_t code) {
    return code >= ' ' && code <= '~';
}

constexpr bool HasSide(Key key) {
    return key >= kKeyLeftShift && key < kKeyCount;
}

/// The keys with a side come in pairs, in the order of those without.
constexpr Key EitherSide(Key key) {
    return HasSide(key) ? Key(kKeyShift + (key - kKeyLeftShift) / 2) : key;
}

static_assert(EitherSide(kKeyRightShift) == kKeyShift && EitherSide(kKeyRightAlt) == kKeyAlt);

}  // namespace

bool CInputDevKeyboard::HandleMessage(const platform::WindowEvent& message) {
    if (const auto* changed = std::get_if<platform::KeyChanged>(&message); changed && changed->key != kKeyNone) {
        return changed->down ? OnKeyDown(changed->key, changed->repeat) : OnKeyUp(changed->key);
    }
    const auto* typed = std::get_if<platform::CharacterTyped>(&message);
    return typed && IsPrintable(typed->character) && PostCharacter(typed->character);
}

bool CInputDevKeyboard::OnKeyDown(Key key, bool repeat) {
    const bool pressed = !repeat && HasFlag(kKeyboardKeyEvents);
    if (pressed) {
        if (key == kKeyF4) return false;
        PostKey(key, true);
    }
    // Printable keys arrive again as typed characters, with the layout and the modifiers applied.
    return (!IsPrintable(key) && PostCharacter(EitherSide(key))) || pressed;
}

bool CInputDevKeyboard::OnKeyUp(Key key) {
    if (!HasFlag(kKeyboardKeyEvents)) return false;
    PostKey(key, false);
    return true;
}

bool CInputDevKeyboard::PostCharacter(uint32_t code) {
    if (!HasFlag(kKeyboardCharacterEvents)) return false;
    QueueEvent(MakeEvent(IEVENT_BUTTON_PRESS, code, 0));
    return true;
}

void CInputDevKeyboard::PostKey(Key key, bool down) {
    if (HasSide(key) && m_sidesHeld[key - kKeyLeftShift] != down) {
        m_sidesHeld[key - kKeyLeftShift] = down;
        QueueEvent(MakeButtonEvent(key, down));
    }
    QueueEvent(MakeButtonEvent(EitherSide(key), down));
}

OrmoPtr<CInputDevKeyboard> CreateKeyboardDevice(IEventManager* eventManager) {
    const auto keyboard = CreateObject<CInputDevKeyboard>();
    return keyboard && keyboard->Attach(eventManager) ? keyboard : nullptr;
}

}  // namespace ormo
