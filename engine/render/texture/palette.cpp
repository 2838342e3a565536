/*
 * Presents packed 32-bit colours as float colours, and holds them as a palette resource. The view
 * converts on each Get, Set and Insert and writes straight into the sequence it was given, so a
 * change shows at once in every palette that shares it. Only Lock makes a copy.
 */
#include "engine/render/texture/palette.h"

#include <bit>

namespace ormo {
namespace {

Color Unpack(uint32_t packed) {
    return FromBytes(std::bit_cast<kit::Color>(packed));
}

// The bytes keep their order in memory: on a little-endian machine opaque red, FF 00 00 FF, packs
// to 0xFF0000FF.
uint32_t Pack(const Color& color) {
    return std::bit_cast<uint32_t>(ToBytes(color));
}

}  // namespace

Color CColorToPackedSeq::Get(uint32_t index) const {
    return Unpack(m_packed->Get(index));
}

bool CColorToPackedSeq::Set(uint32_t index, const Color& color) {
    return m_packed->Set(index, Pack(color));
}

bool CColorToPackedSeq::Insert(uint32_t index, const Color& color) {
    return m_packed->Insert(index, Pack(color));
}

// Each call refills the same buffer, so a span from an earlier Lock must no longer be used.
std::span<const Color> CColorToPackedSeq::Lock() {
    m_copy.clear();
    for (const uint32_t packed : *m_packed) m_copy.push_back(Unpack(packed));
    return m_copy;
}

bool CPalette::SetPackedColors(IUInt32Seq* colors) {
    m_colors = colors;
    return colors != nullptr;
}

uint32_t CPalette::GetMemorySize() const {
    return static_cast<uint32_t>(sizeof(*this) + (m_colors ? m_colors->Items().size_bytes() : 0));
}

OrmoPtr<IResource> CPalette::Clone(CloneMode mode) {
    if (mode != kCloneShared || !m_colors) return nullptr;
    const OrmoPtr<CPalette> clone = OrmoResourceCacheObj<CPalette>::Create();
    return clone && clone->SetPackedColors(m_colors) ? clone : nullptr;
}

OrmoPtr<CColorToPackedSeq> CPalette::GetColors() const {
    return m_colors ? CreateObject<CColorToPackedSeq>(m_colors) : nullptr;
}

}  // namespace ormo
