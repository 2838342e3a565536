/// The base of everything interactive in a level. It wraps one game object of a scene, and adds a trigger volume whose
/// contacts reach OnTrigger, a solid volume made from the model, and two independent switches: active and shown.
///
/// A manager creates it from its game object's name, binds it with Init, and owns it. It works on the application's
/// level (scene, collision, quad tree), and takes back what it put there when it dies.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event/event.h"
#include "engine/core/math/matrix.h"
#include "game/physics/level/skater_collision_mgr.h"

namespace ormo {
class IAnimationComponent;
class IAnimationData;
class IAnimationSlot;
}  // namespace ormo

namespace zb_skateboarding {

enum ObjectType : int32_t {
    kTypeAny = 0,  ///< Only in filters.
    kTypePickUp = 1,
    kTypeToken = 2,
    kTypeBoost = 3,
    kTypeTeleport = 4,
    kTypePowerUp = 6,
    kTypeSpawn = 7,
    kTypeSkitch = 8,
    kTypeNPC = 9,
    kTypeCameraData = 10,
    kTypeManager = 11,
    kTypeCameraManager = 12,
    kTypeCut = 13,
    kTypeCutScenes = 14,
    kTypeIntroScenes = 15,
    kTypeOutroScenes = 16,
    kTypeLoopScenes = 17,
    kTypeCleanup = 18,
    kTypeCondition = 19,
    kTypeWinConditions = 20,
    kTypeFailConditions = 22,
    kTypeWinResult = 23,
    kTypeFailResult = 24,
    kTypeWorldObject = 25,
    kTypeEmitter = 26,
    kTypeChallenge = 27,
    kTypeNPCJump = 29,
    kTypeBonusGap = 31,
    kTypeRCTile = 32,
    kTypeInfoSpot = 33,
};

class CSkateObject : public ISkateCollidable {
public:
    ~CSkateObject() override;

    /// Binds the game object, reads its variables and builds the volumes. A manager drops an object that answers false.
    [[nodiscard]] virtual bool Init(IGameObject* gameObject);
    virtual ObjectType GetType() const = 0;
    [[nodiscard]] bool MatchesType(ObjectType filter) const { return filter == kTypeAny || filter == GetType(); }

    void SetName(std::string_view name) { m_strName = name; }
    const std::string& GetName() const { return m_strName; }
    /// Takes its name too.
    void SetGameObject(IGameObject* gameObject);
    IGameObject* GetGameObject() const { return m_pGameObject; }
    IClump* GetModel() const { return m_pModel; }
    /// The object itself, or for a manager any descendant. The empty name matches nothing.
    virtual OrmoPtr<CSkateObject> FindByName(std::string_view name);
    /// Null when the first object of that name is no T.
    template <class T>
    OrmoPtr<T> Find(std::string_view name) {
        return QueryPtr<T>(FindByName(name));
    }

    [[nodiscard]] virtual bool IsActive() const { return m_bActive; }
    /// Starts or stops the animations. It leaves the shown flag and the trigger alone; subclasses may not.
    virtual void SetActive(bool on);
    [[nodiscard]] virtual bool IsShown() const { return m_bShown; }
    virtual void SetShown(bool on);
    /// About the world's up axis, from where it faces now.
    virtual void RotateYaw(float turns);
    /// These two answer whether the filter matched.
    virtual bool SetShownIfType(ObjectType filter, bool on);
    virtual bool RotateYawIfType(ObjectType filter, float turns);

    /// Whether its manager calls Update.
    [[nodiscard]] virtual bool IsUpdating() const { return IsActive(); }
    virtual void Update(float /*seconds*/) {}
    virtual void Render() {}
    virtual int32_t HandleEvent(const Event& /*event*/) { return kEventPassed; }
    /// Puts the object into the state that its cut scenes leave behind.
    [[nodiscard]] virtual bool Prepare() { return true; }
    virtual void Reset() {}

    /// `other`, usually a skater's model, has touched the trigger.
    virtual bool OnTrigger(ISceneElement* /*other*/) { return true; }
    /// Only a trigger that is in the level scene's collision list reports contacts.
    virtual void EnableTrigger(bool on);
    /// Whether the trigger overlaps any player's body, or the other's trigger.
    [[nodiscard]] virtual bool IsTouchingSkater() const;
    [[nodiscard]] virtual bool IntersectsObject(const CSkateObject& other) const;

    // ISkateCollidable.
    [[nodiscard]] bool IsGeometryCollisionOn() const override {
        return m_bGeometryCollidable && IsActive() && IsShown();
    }
    [[nodiscard]] bool IsTriggerCollisionOn() const override { return m_bTriggerCollidable && IsActive() && IsShown(); }
    OrmoPtr<ICollisionVolume> GetGeometryVolume() const override { return m_pGeometryVolume; }
    OrmoPtr<ICollisionVolume> GetTriggerVolume() const override { return m_pTriggerVolume; }
    /// Of the volume that is solid, else of the game object.
    CVector3 GetCenter() const override;
    float GetRadiusSquared() const override;
    void UpdateCollisionVolumes() override;
    [[nodiscard]] bool HasMoved() const override;

    /// Once, from its start. Nothing without a model or an animation.
    virtual void PlayModelAnimation(IAnimationData* animation);
    /// Once, through the animation component when there is one, which leaves IsAnimationDone as it is until the end.
    void PlayTempAnimation(IAnimationData* animation);
    [[nodiscard]] virtual bool IsAnimationDone() const { return m_bAnimDone; }
    /// Loops the game object's animations while active, and stops them otherwise.
    virtual void ApplyActiveState();
    /// An animation slot whose file didn't load is fatal.
    void CheckAnimations() const;
    /// From now on, or no longer, the model's events reach OnAnimationEvent.
    void AttachEventSink();
    void DetachEventSink();
    virtual int32_t OnAnimationEvent(const Event& event);

    /// Sixteen values, row by row, each between "= " and ";". Nothing when there are fewer.
    static std::optional<CMatrix> ParseMatrix(std::string_view text);

protected:
    /// The shape that the "coll_" variables describe; null when they describe none.
    virtual OrmoPtr<ICollisionVolume> CreateCollisionVolume(IGameObject& gameObject);
    /// What a "geometryCollidable" object is solid with: by default its model's own triangles. Called once its model
    /// is found; null leaves it without a solid.
    virtual OrmoPtr<ICollisionVolume> CreateGeometryVolume();
    /// The model that the graphic component shows; null without one.
    static OrmoPtr<IClump> FindModel(IGameObject* gameObject);
    /// Null without a game object or that component.
    OrmoPtr<IAnimationComponent> GetAnimationComponent() const;
    /// What the animation component's first slot holds; null without one. Fatal when its file didn't load.
    OrmoPtr<IAnimationData> GetFirstAnimation() const;
    /// "Error: <object>: animation <slot> could not be found.", then what went wrong and the file.
    [[noreturn]] void FailAnimation(const IAnimationSlot& slot) const;
    /// What carries the whole object: the game object's frame, else the model's, else null.
    OrmoPtr<IFrame> GetRootFrame() const;
    /// That frame's own matrix; the identity without one.
    CMatrix GetPlacement() const;

    std::string m_strName;
    OrmoPtr<IGameObject> m_pGameObject;
    OrmoPtr<IClump> m_pModel;
    OrmoPtr<ICollisionVolume> m_pTriggerVolume;
    bool m_bActive = true;
    bool m_bShown = true;
    bool m_bAnimDone = true;
    bool m_bStartVisible = true;

private:
    void SetUpTrigger();
    void SetUpSolids();
    /// The volume that the object is filed by; null when neither is solid.
    const ICollisionVolume* GetSolidVolume() const;
    void DropTempAnimation();

    OrmoPtr<ICollisionVolume> m_pGeometryVolume;
    // A built trigger points at these two.
    CMatrix m_mCollMatrix;
    CMatrix m_mCollOrientation;
    OrmoPtr<IEventReceiver> m_pEventSink;
    OrmoPtr<IAnimationData> m_pTempAnim;
    bool m_bGeometryCollidable = false;
    bool m_bTriggerCollidable = false;
    bool m_bJuiceUp = false;
};

}  // namespace zb_skateboarding
