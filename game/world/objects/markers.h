/// Invisible markers on a course.
#pragma once

#include "game/world/skate_object.h"

namespace zb_skateboarding {

/// Makes the first computer skater that rides over it jump, then switches itself off.
class CNPCJump : public CSkateObject {
public:
    /// False without a trigger.
    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    ObjectType GetType() const override { return kTypeNPCJump; }
    void SetActive(bool on) override;
    bool OnTrigger(ISceneElement* other) override;
    /// The trigger's.
    CVector3 GetCenter() const override;
};

/// A tile of a track ("rctile_"). It does nothing itself, and stays as active as its group made it.
class CRCTile : public CSkateObject {
public:
    ObjectType GetType() const override { return kTypeRCTile; }
    void SetActive(bool /*on*/) override {}
};

}  // namespace zb_skateboarding
