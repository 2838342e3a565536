/// The limits of a numeric property. Editors show them, and the property clamps every new value with them.
#pragma once

#include <cstdint>

#include "engine/core/property/property_value.h"

namespace ormo {

enum LimitFlags : uint32_t {
    kLimitMinimum = 2,
    kLimitMaximum = 4,
};

/// Three values of one property type. Each setter copies one value of that type out of the bytes it is given.
class IEditorData : public virtual IObject {
public:
    virtual uint32_t GetType() const = 0;

    /// A value kept for editors. It takes no part in clamping, and neither does the spare word.
    virtual void SetFirstValue(const IByteSeq* value) = 0;
    virtual OrmoPtr<IByteSeq> GetFirstValue() const = 0;
    virtual void SetMinimum(const IByteSeq* value) = 0;
    virtual OrmoPtr<IByteSeq> GetMinimum() const = 0;
    virtual void SetMaximum(const IByteSeq* value) = 0;
    virtual OrmoPtr<IByteSeq> GetMaximum() const = 0;
    virtual void SetSpare(uint32_t spare) = 0;
    virtual uint32_t GetSpare() const = 0;

    /// `LimitFlags`: which limits apply. None at first.
    virtual void SetFlags(uint32_t flags) = 0;
    virtual uint32_t GetFlags() const = 0;
};

class CEditorData : public virtual IEditorData {
public:
    /// Sets the type and makes all three values its zero. False when memory runs out.
    [[nodiscard]] bool Init(uint32_t type);

    uint32_t GetType() const override { return m_uType; }
    void SetFirstValue(const IByteSeq* value) override { Store(value, m_pFirstValue); }
    OrmoPtr<IByteSeq> GetFirstValue() const override { return m_pFirstValue; }
    void SetMinimum(const IByteSeq* value) override { Store(value, m_pMinimum); }
    OrmoPtr<IByteSeq> GetMinimum() const override { return m_pMinimum; }
    void SetMaximum(const IByteSeq* value) override { Store(value, m_pMaximum); }
    OrmoPtr<IByteSeq> GetMaximum() const override { return m_pMaximum; }
    void SetSpare(uint32_t spare) override { m_uSpare = spare; }
    uint32_t GetSpare() const override { return m_uSpare; }
    void SetFlags(uint32_t flags) override { m_uFlags = flags; }
    uint32_t GetFlags() const override { return m_uFlags; }

private:
    void Store(const IByteSeq* value, IByteSeq* destination) const;

    OrmoPtr<IByteSeq> m_pFirstValue;
    OrmoPtr<IByteSeq> m_pMinimum;
    OrmoPtr<IByteSeq> m_pMaximum;
    uint32_t m_uFlags = 0;
    uint32_t m_uType = kPropertyInt8;
    uint32_t m_uSpare = 0;
};

/// Limits of the type of T with both ends on: `MakeLimits<uint32_t>(0, 2)`.
template <PropertyNumber T>
OrmoPtr<IEditorData> MakeLimits(T minimum, T maximum) {
    OrmoPtr<CEditorData> limits = CreateObject<CEditorData>();
    if (!limits || !limits->Init(kPropertyTypeOf<T>)) return nullptr;
    limits->SetFlags(kLimitMinimum | kLimitMaximum);
    limits->SetMinimum(MakeValue(minimum));
    limits->SetMaximum(MakeValue(maximum));
    return limits;
}

/// Raises `value` to the minimum, then lowers it to the maximum, each where its flag is on. Strings and NaNs stay.
void ClampToLimits(IByteSeq* value, const IEditorData* limits);

}  // namespace ormo
