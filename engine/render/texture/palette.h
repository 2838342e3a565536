/// An image's palette as a resource, and the view of its colours as floats.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "engine/render/texture/itexture_image.h"
#include "engine/resource/resource.h"
#include "platform/os/contract.h"

namespace ormo {

/// Converts at every access. A channel is truncated to its low byte on the way in, not clamped.
class CColorToPackedSeq : public virtual IObject {
public:
    /// `packed` is not null.
    explicit CColorToPackedSeq(OrmoPtr<IUInt32Seq> packed) : m_packed(std::move(packed)) { ORMO_CHECK(m_packed); }

    Color Get(uint32_t index) const;
    [[nodiscard]] bool Set(uint32_t index, const Color& color);
    [[nodiscard]] bool Insert(uint32_t index, const Color& color);
    [[nodiscard]] bool Erase(uint32_t index) { return m_packed->Erase(index); }
    void Resize(uint32_t count) { m_packed->Resize(count); }
    uint32_t GetSize() const { return m_packed->GetSize(); }
    void Reserve(uint32_t count) { m_packed->Reserve(count); }
    uint32_t GetCapacity() const { return m_packed->GetCapacity(); }
    /// A copy of all colours, valid until Unlock. Nothing is written back.
    std::span<const Color> Lock();
    void Unlock() { m_copy.clear(); }

private:
    OrmoPtr<IUInt32Seq> m_packed;
    std::vector<Color> m_copy;
};

class CPalette : public CResource, public virtual IPalette {
public:
    /// False for null.
    [[nodiscard]] bool SetPackedColors(IUInt32Seq* colors);

    uint32_t GetMemorySize() const override;
    /// A kCloneShared clone has no name and shares the colours.
    OrmoPtr<IResource> Clone(CloneMode mode) override;

    OrmoPtr<CColorToPackedSeq> GetColors() const override;
    OrmoPtr<IUInt32Seq> GetPackedColors() const override { return m_colors; }

private:
    OrmoPtr<IUInt32Seq> m_colors;
};

}  // namespace ormo
