/// One step of a cut scene ("cut..."). Its variables say what happens as it starts, and it lasts until its camera, its
/// prop's animation, its sound and its time have all ended. With a camera it takes the player's controls, unless a
/// dialog or the level's intro has them. Names are looked up in the engaged challenge, then in the level.
///
///   camera, cameraTime       the placement to look through, and for how long (0: until its animation ends)
///   minTime, maxTime         the range that its least duration is drawn from
///   spawnPoint               where the skater is put; else at the cut's own spawn point, if it has one
///   skaterAnim, anim         what the skater and the engaged character do
///   object, objectAnim       a prop and what it does; "fireAndForget" doesn't wait for that
///   sound, talkie            what is heard
///   objectVisible            shown while the cut lasts
///   setObjectVisible, setObjectInVisible   shown or hidden for good
///   challActiveReq           a challenge: once it is completed, the cut plays as it is loaded
#pragma once

#include <string>

#include "game/challenge/scenes/input_hold.h"
#include "game/world/skate_object_mgr.h"

namespace zb_skateboarding {

class CCameraData;
class CObjectVariables;
class CSoundData;

class CCut : public CSkateObjectMgr {
public:
    CCut() { m_bActive = false; }
    ~CCut() override;

    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    /// In place of Init, for a cut that only has a camera.
    void SetNames(std::string_view camera, std::string_view name);
    ObjectType GetType() const override { return kTypeCut; }
    void SetActive(bool on) override;
    void Update(float seconds) override;
    /// Only the objects that it shows, hides and animates, and only while a character is engaged.
    [[nodiscard]] bool Prepare() override;

    /// Two cuts in a row that name the same placement share it, without a break between them.
    void LinkCameras(CCut& next);
    /// Whether the player has asked to skip the scene that it is a part of.
    [[nodiscard]] virtual bool IsSkipped() const { return false; }

protected:
    OrmoPtr<CCameraData> FindPlacement() const;

private:
    void ReadVariables(const CObjectVariables& variables);
    void Start();
    void StartCamera();
    void StartSkater();
    void StartProp();
    void Announce() const;
    [[nodiscard]] bool IsDone() const;
    void End();
    void EndCamera();

    std::string m_cameraName;
    float m_cameraTime = 0;
    uint32_t m_cameraLinks = 0;
    std::string m_spawnName;
    int32_t m_skaterAnimation = 0;
    OrmoPtr<IAnimationData> m_characterAnimation;
    std::string m_propName;
    OrmoPtr<IAnimationData> m_propAnimation;
    bool m_fireAndForget = false;
    OrmoPtr<CSoundData> m_sound;
    std::string m_talkie;
    std::string m_visibleName;
    std::string m_showName;
    std::string m_hideName;
    float m_minTime = 0;
    float m_maxTime = 0;

    OrmoPtr<CCameraData> m_placement;  ///< While it plays.
    OrmoWeakPtr<CSkateObject> m_prop;
    double m_endTime = 0;   ///< The earliest, on the game clock.
    bool m_ranOut = false;  ///< It has ended by itself, so the next cut follows.
    CInputHold m_input{"CCut"};
};

}  // namespace zb_skateboarding
