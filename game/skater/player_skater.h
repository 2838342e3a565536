/// The skater that a player steers.
#pragma once

#include "game/skater/skater.h"

namespace zb_skateboarding {

class CSkaterControls;

class CPlayerSkater : public CSkater {
public:
    /// Loads the character that the menus chose for `player`, below kMaxPlayers, and that player's controls.
    [[nodiscard]] bool Init(IWorld& world, uint32_t player);

    /// At the engaged challenge's spawn point, else at the level's start.
    void Respawn() override;
    /// Restarts a running challenge; after a won one the skater only stops where it is.
    void OnResetAction() override;

    uint32_t GetPlayer() const { return m_player; }
    CInputMgr* GetInputMgr() const;
    /// The one map through which this skater hears its player.
    CActionMap* GetActionMap() const;
    /// For the ollie meter: how far the crouch has charged the next jump, 0 to 1.
    float GetJumpCharge() const;

    /// Set while a character offers this player a challenge.
    [[nodiscard]] bool IsTalking() const { return m_talking; }
    void SetTalking(bool talking) { m_talking = talking; }

    [[nodiscard]] bool IsPlayer() const override { return true; }
    void ChangeCameraState(int32_t cameraStateId) override;

private:
    void LoadControls();
    void PlaceAtStart();
    void Drive(float seconds) override;
    void OnComboLanded(std::span<const TrickRecord> tricks, uint32_t points) override;
    void OnPlaced() override;

    OrmoPtr<CSkaterControls> m_controls;
    uint32_t m_player = 0;
    bool m_talking = false;
};

/// The player whose model `element` is; null for anything else.
CPlayerSkater* FindPlayerByModel(const ISceneElement* element);
[[nodiscard]] bool IsFirstPlayerModel(const ISceneElement* element);

}  // namespace zb_skateboarding
