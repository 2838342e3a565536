/// Something to collect ("pickup_"). It is a challenge in miniature, which runs only while a skater touches it: without
/// conditions the first touch decides it. Being collected is being switched off, which is also how it starts.
///
/// Variables: "spin", "stayVisible", "inAirOnly", "emitter" (an effect of "worlds/common/") and "emitterOff".
#pragma once

#include <string>

#include "game/challenge/conditions_mgr.h"
#include "game/skater/effects/effect_names.h"

namespace ormo {
class IParticleEmitter;
}

namespace zb_skateboarding {

class CPickUp : public CConditionsMgr {
public:
    ~CPickUp() override;

    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    ObjectType GetType() const override { return kTypePickUp; }
    OrmoPtr<CSkateObject> CreateChild(std::string_view name) override;
    void SetActive(bool on) override;
    void Update(float seconds) override;
    void Reset() override;
    /// Only one that spins.
    void RotateYaw(float turns) override;
    /// The trigger's.
    CVector3 GetCenter() const override;

    [[nodiscard]] bool IsCollected() const { return m_collected; }
    virtual void SetCollectable(bool collectable) { m_collectable = collectable; }
    /// False for an "inAirOnly" one while the first player is on the ground.
    [[nodiscard]] bool IsWithinReach() const;
    /// Its place among its condition's pickups.
    uint32_t GetOrderIndex() const { return m_orderIndex; }
    void SetOrderIndex(uint32_t index) { m_orderIndex = index; }

protected:
    /// Plays the sound of its kind.
    virtual void OnCollected();

private:
    /// Its condition groups advance only while it is touched.
    [[nodiscard]] bool AcceptsChild(const CSkateObject& child) const override;
    void UpdateTouched(float seconds);
    void Switch(bool on);
    void StartEmitter();
    void StopEmitter();
    void Burst() const;

    uint32_t m_orderIndex = 0;
    bool m_spin = true;
    bool m_inAirOnly = false;
    bool m_stayVisible = false;
    bool m_collected = true;
    bool m_collectable = true;
    bool m_emitterOn = false;
    std::string m_emitterFile{kPickupEmitterFile};
    OrmoPtr<IParticleEmitter> m_emitter;
};

}  // namespace zb_skateboarding
