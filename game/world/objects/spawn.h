/// Where skaters are put into the level ("spawn_"), and the triggers that send them there ("teleport_").
#pragma once

#include "game/world/skate_object_local.h"

namespace zb_skateboarding {

class CSkater;

class CSpawn : public CSkateObjectLocal {
public:
    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    ObjectType GetType() const override { return kTypeSpawn; }
    CVector3 GetCenter() const override;
    /// A spawned skater faces against this.
    CVector3 GetForward() const { return GetPlacement().GetAt(); }
    CVector3 GetUp() const { return GetPlacement().GetUp(); }

    /// Empty when it names none.
    const std::string& GetSkitchObject() const { return m_strSkitchObject; }

    /// Works whether or not the spawn point is active. One that names a skitch object hangs the first player on it.
    void SpawnSkater(uint32_t player);

private:
    void Place(CSkater& skater) const;

    std::string m_strSkitchObject;
    int32_t m_iSkaterAnim = 0;
};

class CTeleport : public CSkateObject {
public:
    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    ObjectType GetType() const override { return kTypeTeleport; }
    /// Sends the first player to the target, and posts SKATER_EVENT_FALL_OFF_WORLD. False while hidden.
    bool OnTrigger(ISceneElement* other) override;

private:
    std::string m_strTarget;
};

}  // namespace zb_skateboarding
