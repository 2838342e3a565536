/// A prop with a model of its own ("object_"). Its trigger can ride on a skeleton node, and its rails move with it.
/// Unlike the base, switching it off also hides it and takes its trigger out of the scene.
#pragma once

#include <span>

#include "game/world/skate_object.h"

namespace zb_skateboarding {

class CGrindLineList;
class CSkitchJoint;

class CWorldObject : public CSkateObject {
public:
    ~CWorldObject() override;

    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    ObjectType GetType() const override { return kTypeWorldObject; }
    void Update(float seconds) override;
    void SetActive(bool on) override;
    void SetShown(bool on) override;
    void Reset() override { SetActive(false); }

    /// In place of Init: makes a game object of the level scene, which leaves the scene again with this object.
    /// `fileName` is under the art folder.
    [[nodiscard]] virtual bool LoadModel(std::string_view name, std::string_view fileName, const CVector3& position);

protected:
    /// Hangs the atomics of `pieces` on the model's skeleton; the first piece serves as the model when that is empty.
    void MergeIntoModel(IClump& model, std::span<const OrmoPtr<IDff>> pieces);

private:
    void SetUpModel(IClump& model);
    void LoadRails(std::string_view fileName);
    void MoveRails();

    OrmoPtr<CSkitchJoint> m_pCollisionJoint;
    OrmoPtr<CGrindLineList> m_pSplineRest;   ///< The rails in the object's own space.
    OrmoPtr<CGrindLineList> m_pSplineLines;  ///< The same where the object is now.
    bool m_ownsGameObject = false;
};

}  // namespace zb_skateboarding
