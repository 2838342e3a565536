/// The level's particle effects by name. An effect has one emitter, which all its users share.
/// While particles are off in the display options nothing is registered, found or started.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/container/sorted_vector_map.h"
#include "game/base/fwd.h"
#include "game/skater/effects/effect_names.h"

namespace ormo {
class IParticleEmitter;
}

namespace zb_skateboarding {

class CParticleManager : public virtual IObject {
public:
    /// False without a graphics core.
    [[nodiscard]] bool Init();

    /// Adds the "event" elements of a file such as "particles.xml", each by AddEffect.
    [[nodiscard]] bool LoadEffects(std::string_view fileName);
    /// `file` is under the art folder. One that doesn't load is logged as an error, and registered all the same.
    [[nodiscard]] bool AddEffect(std::string_view name, std::string_view file, bool loop);
    /// An earlier effect of that name stays in the level scene, because its users still hold its emitter.
    void RegisterEffect(std::string_view name, IGameObject* gameObject);
    /// The effect's own emitter, or null.
    OrmoPtr<IParticleEmitter> CreateEffect(GameEffect name) const { return CreateRegisteredEffect(name.Get()); }
    /// The same for a name that the data gives, such as an object's own effect.
    OrmoPtr<IParticleEmitter> CreateRegisteredEffect(std::string_view name) const;
    void RemoveEffect(std::string_view name);

    // All of these accept a null emitter.

    static void StartEmitter(IParticleEmitter* emitter);
    static void StopEmitter(IParticleEmitter* emitter);
    /// Also drops its orientation.
    static void SetEmitterPosition(IParticleEmitter* emitter, const CVector3& position);
    /// From `position` along the matrix's `at`. Nothing when that is zero.
    static void AimEmitter(IParticleEmitter* emitter, const CVector3& position, const CMatrix& matrix);
    /// The velocity of whatever throws the particles.
    static void SetEmitterVector(IParticleEmitter* emitter, const CVector3& vector);

private:
    SortedVectorMap<std::string, OrmoPtr<IGameObject>> m_effects;
};

/// For an object that has an effect of the level to itself: registers it and answers its emitter. Null, leaving nothing
/// registered, while particles are off or when the file gives no emitter.
OrmoPtr<IParticleEmitter> LoadEffect(std::string_view name, std::string_view file, bool loop);
/// Stops it and takes it out of the level again, unless its name has since gone to another effect.
void DiscardEffect(std::string_view name, IParticleEmitter& emitter);

}  // namespace zb_skateboarding
