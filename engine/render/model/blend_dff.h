/// The model resource that the "dff" and "rws" handlers fill.
#pragma once

#include <array>
#include <vector>

#include "engine/render/model/idff.h"
#include "engine/resource/resource.h"

namespace kit {
class CGeometry;
}

namespace ormo {

class CBlendDff : public CResource, public virtual IBlendDff {
public:
    using Clumps = std::array<std::shared_ptr<kit::CClump>, kDffSlotCount>;

    /// Fills the current slot. `borrowed` clumps belong to someone else, and clones of this model share them.
    [[nodiscard]] bool InitWithClump(std::shared_ptr<kit::CClump> clump, std::string_view name, bool borrowed);
    [[nodiscard]] bool InitWithClumps(Clumps clumps, std::string_view name, bool borrowed);

    /// kCloneCopy reads the file again, so that not even the geometry is shared.
    OrmoPtr<IResource> Clone(CloneMode mode) override;

    const std::shared_ptr<kit::CClump>& GetClump() const override { return m_clumps[m_nCurrentSlot]; }
    void SetCurrentClump(int32_t slot) override;
    int32_t GetCurrentClumpIndex() const override { return m_nCurrentSlot; }
    [[nodiscard]] bool HasClump(int32_t slot) const override;

    void SetBlendSources(IDff* source, IDff* target, float weight, bool keep) override;
    void BlendFromSelf(IDff* target, float weight, bool keep) override;
    uint32_t Blend(float weight) override;
    [[nodiscard]] bool HasBlendSources() const override { return m_blendSource && m_blendTarget; }

private:
    struct BlendedGeometry {
        std::shared_ptr<kit::CGeometry> own, source, target;
    };

    [[nodiscard]] bool PairGeometries(const IDff& source, const IDff& target);
    void DropBlendData();
    OrmoPtr<IResource> Reload() const;

    Clumps m_clumps;
    int32_t m_nCurrentSlot = kFullModelSlot;
    bool m_bBorrowed = false;
    OrmoPtr<IDff> m_blendSource;
    OrmoPtr<IDff> m_blendTarget;
    std::vector<BlendedGeometry> m_blended;
};

}  // namespace ormo
