/// A particle effect placed in the level ("emitter_"), which runs while the object is shown.
#pragma once

#include "game/world/world_object.h"

namespace ormo {
class IParticleEmitter;
}

namespace zb_skateboarding {

class CEmitterObject : public CWorldObject {
public:
    ~CEmitterObject() override;

    /// False while particles are off.
    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    ObjectType GetType() const override { return kTypeEmitter; }
    void Update(float seconds) override;
    void SetActive(bool on) override;
    void SetShown(bool on) override;

private:
    OrmoPtr<IParticleEmitter> m_pEmitter;
};

}  // namespace zb_skateboarding
