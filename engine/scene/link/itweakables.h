/// Tweakables: named, typed values of the running game that an external tool watches and changes over the editor
/// link. The game runs the server and registers its values; the tool runs the client. The object warehouse makes
/// both: `CreateTweakableServer` and `CreateTweakableClient`.
///
/// Both sides are polled on the main thread, and both need the event manager's loop to run, since what arrives is
/// dispatched as events of CLASS_TWEAKABLES. What a side sends during a dispatch leaves at its next `Poll`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/event/event.h"
#include "engine/core/property/component_kind.h"

namespace ormo {

class IGameObject;

/// How a tweakable is shown.
enum TweakableKind : uint32_t {
    kTweakablePlain,
    kTweakableWithText,
    kTweakableWithRange,
};

/// The storage of a registered value: exactly a number of the type, or the characters of a zero-terminated text
/// with room for its terminator. It must outlive its registration.
using TweakableStorage = std::span<std::byte>;

/// `StorageOf(m_fGravity)`, `StorageOf(m_szTitle)` for a `char[32]`.
template <class T>
TweakableStorage StorageOf(T& value) {
    return std::as_writable_bytes(std::span(&value, 1));
}

class ITweakablesServer : public virtual IObject {
public:
    /// False for a key that is registered already, a type code above 8, and storage that is not the type's width
    /// (a text needs at least one byte). A new text from the tool must fit the storage with its terminator.
    [[nodiscard]] virtual bool RegisterProperty(std::string_view key, uint32_t type, TweakableStorage storage) = 0;
    [[nodiscard]] virtual bool RegisterPropertyWithText(std::string_view key, uint32_t type, TweakableStorage storage,
                                                        std::string_view text) = 0;
    [[nodiscard]] virtual bool RegisterPropertyWithRange(std::string_view key, uint32_t type, TweakableStorage storage,
                                                         float low, float high, int32_t extra) = 0;
    /// Every named property of the object's component of that kind, the built-in "info" and "pos" included, keyed
    /// "object;kind;property", as far as the key is free. Each request
    /// reads the component anew; once the object or the component is gone the entry gives nothing and takes nothing.
    /// False without an object or a name; otherwise what the last registration answered.
    [[nodiscard]] virtual bool RegisterComponentProperties(IGameObject* object, ComponentKind kind) = 0;
    /// The same for each component that the object holds.
    [[nodiscard]] virtual bool RegisterObjectProperties(IGameObject* object) = 0;
    [[nodiscard]] virtual bool Unregister(std::string_view key) = 0;
    [[nodiscard]] virtual bool UnregisterAll() = 0;

    /// Listens on the loopback address at `port`, closing any earlier socket. False when the port can't be taken.
    [[nodiscard]] virtual bool SetPort(uint32_t port) = 0;
    [[nodiscard]] virtual bool Close() = 0;
    /// Accepts a tool and moves what waits to be sent and received. When a tool leaves, or is dropped for what it
    /// sent, the port takes the next one.
    virtual void Poll() = 0;
    virtual int32_t HandleEvent(const Event& event) = 0;
};

/// Told with the list message or the value message that the client was given.
using TweakableNotifier = std::function<void(uint32_t message)>;

class ITweakablesClient : public virtual IObject {
public:
    /// Asks the game for its list; each answer adds an entry. False while not connected.
    [[nodiscard]] virtual bool RequestUpdateList() = 0;

    /// The entries in arrival order. Outside the list each getter gives its stated answer.
    virtual uint32_t GetCount() const = 0;
    virtual uint32_t GetIndex(uint32_t position) const = 0;                        ///< 0 outside.
    virtual std::optional<std::string_view> GetName(uint32_t position) const = 0;  ///< Nothing outside.
    virtual uint32_t GetType(uint32_t position) const = 0;                         ///< 8 outside.
    /// Empty until the first value arrives; nothing outside.
    virtual std::optional<std::string_view> GetValue(uint32_t position) const = 0;
    virtual uint32_t GetKind(uint32_t position) const = 0;                         ///< 0 outside.
    virtual std::optional<std::string_view> GetText(uint32_t position) const = 0;  ///< Nothing outside.
    virtual float GetLow(uint32_t position) const = 0;                             ///< 0 outside.
    virtual float GetHigh(uint32_t position) const = 0;                            ///< 0 outside.
    virtual int32_t GetExtra(uint32_t position) const = 0;                         ///< 1 outside.
    [[nodiscard]] virtual bool IsWatched(uint32_t position) const = 0;

    /// Sends the new value as text; the game converts and stores it. False outside the list or while not connected.
    [[nodiscard]] virtual bool ChangeValue(uint32_t position, std::string_view text) = 0;
    /// Only watched entries are asked for, once a second.
    [[nodiscard]] virtual bool SetWatched(uint32_t position, bool watched) = 0;

    /// Connects to port 11111 of `host`, whatever `port` says, and starts the one-second timer.
    [[nodiscard]] virtual bool SetHostAndPort(std::string_view host, uint32_t port) = 0;
    [[nodiscard]] virtual bool Close() = 0;
    [[nodiscard]] virtual bool IsConnected() const = 0;
    /// Connects and moves what waits; a lost connection is told once, with the list message.
    virtual void Poll() = 0;

    /// Told when the list grows or the connection is lost (list message) and when a value changes (value message).
    /// A message number of 0 tells nothing.
    virtual void SetNotifyWindow(TweakableNotifier notify) = 0;
    virtual void SetListMessage(uint32_t message) = 0;
    virtual void SetValueMessage(uint32_t message) = 0;
    virtual int32_t HandleEvent(const Event& event) = 0;
};

}  // namespace ormo
