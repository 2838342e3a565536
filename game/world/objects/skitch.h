/// A moving object that the first player can hold on to ("skitch_"), by spheres that follow nodes of its skeleton.
#pragma once

#include <vector>

#include "game/physics/rider.h"
#include "game/world/skate_object.h"

namespace zb_skateboarding {

class CCameraData;
class CSkitchJoint;

class CSkitch : public CSkateObject, public ISkitchObject {
public:
    ~CSkitch() override;

    /// False without a joint.
    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    ObjectType GetType() const override { return kTypeSkitch; }
    void Update(float seconds) override;
    /// The first player grabs it when he touches it with the skitch action held.
    bool OnTrigger(ISceneElement* other) override;

    /// From its beginning.
    void StartPath();
    /// Nothing when the model has no such node.
    void AddJoint(int32_t node, float radius);
    /// Hooks the first player on, and switches to the object's camera placement if it names one.
    void AttachSkater();

    // ISkitchObject.
    OrmoPtr<ISkitchJoint> GetNearestJoint(const CVector3& point) const override;
    std::string GetSkitchName() const override { return GetName(); }
    float GetLoopSeconds() const override { return m_loopSeconds; }
    void DetachSkater() override;

private:
    void ReadJoints();
    void SetCollisionJoint(int32_t node);
    OrmoPtr<CCameraData> FindCamera() const;

    int32_t m_iSkitchState = SKATER_SKITCH;
    std::vector<OrmoPtr<CSkitchJoint>> m_joints;
    OrmoPtr<CSkitchJoint> m_pCollisionJoint;
    std::string m_strCamera;
    float m_loopSeconds = 0;
};

}  // namespace zb_skateboarding
