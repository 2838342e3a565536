/// A lookup by class of what the application owns above `base`, so that each folder finds the managers, the level's
/// objects and the players' skaters and cameras while `base` names none of them: whoever asks includes the class's
/// header and instantiates the template.
///
/// The owner lends the place where it keeps an object (an `OrmoPtr` that it fills and empties as the object comes and
/// goes) or the object itself, under the object's class and a slot: the player for what exists once for each player,
/// 0 for the rest. A lookup reads the place at the moment it asks, so it answers null while the place is empty. The key
/// is the address of a tag of each class, so no RTTI is needed. A search walks a few dozen entries, which is cheap for
/// the few hundred lookups of a frame; a loop that asks at every step asks once before it instead.
///
/// Asking for a class and slot that was never lent, or Get of an empty place, is a fault of the program and not of its
/// data: it ends the game with a fatal error that names the class and the slot, in every build. Every class must be
/// complete where it is lent or asked for, so that a lookup cannot reach an object whose header the folder never saw.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "game/base/fwd.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {

/// What one class lends at most: one for each player.
constexpr uint32_t kLentSlots = kMaxPlayers;

/// The name of T as the compiler writes it, for the messages of faults.
template <class T>
std::string_view LentName() {
    const std::string_view signature = __PRETTY_FUNCTION__;
    const size_t start = signature.find("T = ") + 4;
    return signature.substr(start, signature.find_first_of(";]", start) - start);
}

/// A class whose definition the compiler has seen. A class named only in passing, as in `Find<class CThing>()`, is not.
template <class T>
concept LentComplete = requires {
    sizeof(T);
};

class CLentObjects {
public:
    /// Lends whatever `holder` holds from now on; `holder` must outlive the loan. A class and slot is lent once, and
    /// the slot is below kLentSlots.
    template <class T>
    void Lend(const OrmoPtr<T>& holder, uint32_t slot = 0) {
        Add({Key<T>(), slot, &holder, &ReadHolder<T>, &LentName<T>});
    }
    /// Lends `object` itself, which must outlive the loan.
    template <class T>
    void LendObject(T& object, uint32_t slot = 0) {
        Add({Key<T>(), slot, &object, &ReadObject<T>, &LentName<T>});
    }
    /// Ends a loan; nothing happens where there is none.
    template <class T>
    void Withdraw(uint32_t slot = 0) {
        Remove(Key<T>(), slot);
    }

    /// Null while the place that was lent is empty. Asking for a class and slot that was never lent (a slot from
    /// kLentSlots on never is) is fatal.
    template <class T>
    T* Find(uint32_t slot = 0) const {
        return static_cast<T*>(Read(Key<T>(), slot, &LentName<T>));
    }
    /// Find for each slot, players' order: for what is lent in every slot.
    template <class T>
    std::array<T*, kLentSlots> FindEach() const {
        std::array<T*, kLentSlots> found{};
        for (uint32_t slot = 0; slot < kLentSlots; ++slot) found[slot] = Find<T>(slot);
        return found;
    }
    /// As Find, for what the caller knows exists: an empty place is fatal too.
    template <class T>
    T& Get(uint32_t slot = 0) const {
        T* object = Find<T>(slot);
        if (!object) [[unlikely]]
            FailAbsent(slot, &LentName<T>);
        return *object;
    }

private:
    using KeyTag = const void*;
    using Reader = void* (*)(const void* place);
    /// Called only to report a fault, so that a lookup costs no more than its search.
    using Namer = std::string_view (*)();

    struct Entry {
        KeyTag key = nullptr;
        uint32_t slot = 0;
        const void* place = nullptr;
        Reader read = nullptr;
        Namer name = nullptr;
    };

    template <class T>
    struct Tag {
        static constexpr char kTag = 0;
    };

    /// Every loan and lookup passes here.
    template <class T>
    static KeyTag Key() {
        static_assert(LentComplete<T>, "a class is lent and asked for where its definition is seen");
        return &Tag<std::remove_cv_t<T>>::kTag;
    }
    template <class T>
    static void* ReadHolder(const void* place) {
        return static_cast<const OrmoPtr<T>*>(place)->Get();
    }
    template <class T>
    static void* ReadObject(const void* place) {
        return const_cast<T*>(static_cast<const T*>(place));
    }

    void Add(const Entry& entry);
    void Remove(KeyTag key, uint32_t slot);
    void* Read(KeyTag key, uint32_t slot, Namer name) const;
    [[noreturn]] static void FailUnlent(uint32_t slot, Namer name);
    [[noreturn]] static void FailAbsent(uint32_t slot, Namer name);
    const Entry* Search(KeyTag key, uint32_t slot) const;

    /// The managers, the level's objects and two players' skaters and cameras, with room to spare.
    static constexpr size_t kCapacity = 48;
    std::array<Entry, kCapacity> m_entries{};
    size_t m_count = 0;
};

}  // namespace zb_skateboarding
