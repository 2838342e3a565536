/// UV animation data and its player.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animation_impl.h"
#include "engine/anim/itexture_coord_animation.h"
#include "engine/render/model/iclump_animation.h"
#include "engine/resource/resource.h"

namespace kit {
class CMaterial;
}

namespace ormo {

class CTextureCoordAnimationData : public CResource, public virtual ITextureCoordAnimationData {
public:
    [[nodiscard]] bool Init(std::string_view name, std::shared_ptr<const kit::CUvAnimDictionary> dictionary);

    // Copies aren't supported in any mode, so callers have to share the one object.
    OrmoPtr<IResource> Clone(CloneMode) override { return nullptr; }
    // A fixed value: the player takes its duration from the animations it binds, not from here.
    float GetDuration() const override { return 1; }
    const std::shared_ptr<const kit::CUvAnimDictionary>& GetDictionary() const override { return m_pDictionary; }

private:
    // May be null, which leaves the choice of dictionary to the player.
    std::shared_ptr<const kit::CUvAnimDictionary> m_pDictionary;
};

/// Also the animation of a clump's materials.
class CTextureCoordAnimation : public CAnimationImpl,
                               public virtual ITextureCoordAnimation,
                               public virtual IMaterialAnimation {
public:
    void Update(float seconds) override;
    float GetDuration() const override { return m_fDuration; }
    void BindMaterials() override;
    void ApplyTo(IDff* model) override;
    void RemoveFrom(IDff* model) override;
    void PlayOnMaterials(IAnimationData* data) override;

private:
    // Stays 0 until BindMaterials finds a matching animation.
    float m_fDuration = 0;
    // Holds each material once and shares its ownership, so a material outlives its model for as
    // long as it is listed.
    std::vector<std::shared_ptr<kit::CMaterial>> m_materials;
};

}  // namespace ormo
