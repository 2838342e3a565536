/// A model or a particle effect that follows a skater, as a game object of the level scene, which draws and animates
/// it.
#pragma once

#include <string>
#include <string_view>

#include "game/base/fwd.h"

namespace zb_skateboarding {

class CSkater;

enum EffectMode : uint32_t { kEffectModel, kEffectParticles };

/// Without them an effect stands upright and faces along a world axis.
enum EffectAlignFlags : uint32_t { kAlignToSurface = 1, kAlignToHeading = 2 };

class CSkaterEffect : public virtual IObject {
public:
    ~CSkaterEffect() override;

    /// Replaces what was loaded. The files are under the art folder; a missing model is fatal.
    void Load(CSkater* skater, EffectMode mode, std::string_view modelFile, std::string_view animFile = {});
    /// `offset` is from the skater's position, in the effect's own axes. The direction holds until the next Update.
    void Place(const CVector3& offset, const CVector3& direction);
    /// A set of EffectAlignFlags.
    void SetAlignFlags(uint32_t flags) { m_uAlignFlags = flags; }
    void SetVisible(bool on);
    IGameObject* GetGameObject() const { return m_pObject; }

    /// The animation, looping, and the particles. Starting a running effect does nothing.
    void Start();
    void Stop();
    /// Brings a visible effect to its skater.
    void Update();

private:
    void Unload();
    void AddAnimation(const std::string& path);
    CMatrix GetBasis(const CSkater& skater) const;

    OrmoPtr<IGameObject> m_pObject;
    OrmoWeakPtr<CSkater> m_skater;
    CVector3 m_vOffset;
    bool m_bPlaying = false;
    uint32_t m_uAlignFlags = 0;
};

}  // namespace zb_skateboarding
