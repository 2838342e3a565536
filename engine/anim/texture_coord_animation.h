/// UV animation data and its player.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_impl.h"
#include "engine/anim/itexture_coord_animation.h"

namespace kit {
class CMaterial;
}

namespace ormo {

class CTextureCoordAnimationData : public virtual ITextureCoordAnimationData {
public:
    bool Init(std::string_view name, std::shared_ptr<const kit::CUvAnimDictionary> dictionary);

    std::string_view GetName() const override { return m_strName; }
    uint32_t GetMemorySize() const override { return 0; }
    void SetFlags(uint32_t flags) override { m_uFlags = flags; }
    uint32_t GetFlags() const override { return m_uFlags; }
    OrmoPtr<IResource> Clone(CloneMode) override { return nullptr; }
    float GetDuration() const override { return 1; }
    const std::shared_ptr<const kit::CUvAnimDictionary>& GetDictionary() const override { return m_pDictionary; }

private:
    std::string m_strName;
    std::shared_ptr<const kit::CUvAnimDictionary> m_pDictionary;
    uint32_t m_uFlags = kAnimationDataFlags;
};

class CTextureCoordAnimation : public CAnimationImpl, public virtual ITextureCoordAnimation {
public:
    void Update(float seconds) override;
    float GetDuration() const override { return m_fDuration; }
    void BindMaterials() override;
    void ApplyTo(IDff* model) override;
    void RemoveFrom(IDff* model) override;

private:
    float m_fDuration = 0;
    std::vector<std::shared_ptr<kit::CMaterial>> m_materials;
};

}  // namespace ormo
