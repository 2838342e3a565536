/// The object model. Every service and game object is an IObject, made by CreateObject and destroyed with its last
/// OrmoPtr. Owners hold OrmoPtrs, links back to owners are OrmoWeakPtrs, and plain pointers are borrowed.
///
/// Interfaces derive virtually (`class IThing : public virtual IObject`), so an object has one count and one identity
/// however many interfaces it has, and may inherit an interface's implementation from a sibling base.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/memory/allocator.h"
#include "engine/core/object/ref_block.h"

namespace ormo {

class IObject {
public:
    IObject(const IObject&) = delete;
    IObject& operator=(const IObject&) = delete;

    /// This object as a T, or null. Adds no reference.
    template <class T>
    T* QueryInterface() {
        return dynamic_cast<T*>(this);
    }
    template <class T>
    const T* QueryInterface() const {
        return dynamic_cast<const T*>(this);
    }

    void AddRef() const { m_refBlock->AddStrong(); }
    void Release() const;

    /// The object's serial number: unique, above 65,535 and never all ones. Events carry it as their device.
    uint32_t GetIdentity() const { return m_identity; }
    CRefBlock* GetRefBlock() const { return m_refBlock; }
    uint32_t GetRefCount() const { return m_refBlock->GetStrongCount(); }

protected:
    /// Starts with its creator's reference, so a constructor may already hand out references to `this`.
    IObject();
    virtual ~IObject();

private:
    CRefBlock* const m_refBlock;
    const uint32_t m_identity;
};

template <class T>
class OrmoWeakPtr;

/// A counted reference. Like std::shared_ptr it can be held, copied and destroyed where T is only declared.
template <class T>
class OrmoPtr {
public:
    constexpr OrmoPtr() = default;
    constexpr OrmoPtr(std::nullptr_t) {}
    OrmoPtr(T* object) : m_object(object), m_counted(object) { Retain(); }
    OrmoPtr(const OrmoPtr& other) : m_object(other.m_object), m_counted(other.m_counted) { Retain(); }
    OrmoPtr(OrmoPtr&& other) noexcept { Swap(other); }
    template <class U>
    requires std::convertible_to<U*, T*> OrmoPtr(OrmoPtr<U> other)
    noexcept : m_object(std::exchange(other.m_object, nullptr)), m_counted(std::exchange(other.m_counted, nullptr)) {}
    ~OrmoPtr() {
        if (m_counted) m_counted->Release();
    }

    /// The old object goes last, so its destructor already sees the new value.
    OrmoPtr& operator=(OrmoPtr other) noexcept {
        Swap(other);
        return *this;
    }
    void Reset() { OrmoPtr().Swap(*this); }

    T* Get() const { return m_object; }
    /// As the object's own GetRefCount, without finding its counts through its type; 0 for none.
    uint32_t GetRefCount() const { return m_counted ? m_counted->GetRefCount() : 0; }
    operator T*() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }

private:
    template <class>
    friend class OrmoPtr;
    template <class>
    friend class OrmoWeakPtr;
    template <class>
    friend class OrmoObject;

    /// Takes over a reference that was already added.
    OrmoPtr(T* object, const IObject* counted) : m_object(object), m_counted(counted) {}

    void Retain() const {
        if (m_counted) m_counted->AddRef();
    }
    void Swap(OrmoPtr& other) noexcept {
        std::swap(m_object, other.m_object);
        std::swap(m_counted, other.m_counted);
    }

    T* m_object = nullptr;
    const IObject* m_counted = nullptr;
};

/// Watches an object without keeping it alive.
template <class T>
class OrmoWeakPtr {
public:
    constexpr OrmoWeakPtr() = default;
    constexpr OrmoWeakPtr(std::nullptr_t) {}
    OrmoWeakPtr(T* object) { Watch(object, object); }
    template <class U>
    requires std::convertible_to<U*, T*> OrmoWeakPtr(const OrmoPtr<U>& object) {
        Watch(object.m_object, object.m_counted);
    }
    OrmoWeakPtr(const OrmoWeakPtr& other) {
        if (!other.IsExpired()) Watch(other.m_object, other.m_counted);
    }
    OrmoWeakPtr(OrmoWeakPtr&& other) noexcept { Swap(other); }
    ~OrmoWeakPtr() {
        if (m_block) m_block->ReleaseWeak();
    }

    OrmoWeakPtr& operator=(OrmoWeakPtr other) noexcept {
        Swap(other);
        return *this;
    }
    void Reset() { OrmoWeakPtr().Swap(*this); }

    /// Empty once the object is gone or being destroyed.
    OrmoPtr<T> Lock() const { return m_block && m_block->TryAddStrong() ? OrmoPtr<T>(m_object, m_counted) : nullptr; }
    [[nodiscard]] bool IsExpired() const { return !m_block || m_block->GetStrongCount() == 0; }

private:
    void Watch(T* object, const IObject* counted) {
        if (!counted) return;
        m_object = object;
        m_counted = counted;
        m_block = counted->GetRefBlock();
        m_block->AddWeak();
    }
    void Swap(OrmoWeakPtr& other) noexcept {
        std::swap(m_object, other.m_object);
        std::swap(m_counted, other.m_counted);
        std::swap(m_block, other.m_block);
    }

    T* m_object = nullptr;
    const IObject* m_counted = nullptr;
    CRefBlock* m_block = nullptr;
};

/// A concrete class as it lives in engine memory.
template <class T>
class OrmoObject final : public T {
public:
    /// The new object with its only reference; empty when memory is exhausted.
    template <class... Args>
    static OrmoPtr<T> Create(Args&&... args) {
        T* object = new OrmoObject(std::in_place, std::forward<Args>(args)...);
        return OrmoPtr<T>(object, object);
    }

    static void* operator new(size_t size) noexcept { return OrmoMalloc(size, kMemoryGeneral); }
    static void operator delete(void* block) noexcept { OrmoFree(block); }

private:
    template <class... Args>
    explicit OrmoObject(std::in_place_t, Args&&... args) : T(std::forward<Args>(args)...) {}
};

template <class T, class... Args>
OrmoPtr<T> CreateObject(Args&&... args) {
    return OrmoObject<T>::Create(std::forward<Args>(args)...);
}

/// A reference to `object` as a T; empty when it is null or no T.
template <class T, class U>
OrmoPtr<T> QueryPtr(U* object) {
    return dynamic_cast<T*>(object);
}
template <class T, class U>
OrmoPtr<T> QueryPtr(const OrmoPtr<U>& object) {
    return QueryPtr<T>(object.Get());
}

}  // namespace ormo
