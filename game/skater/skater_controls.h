/// Turns a player's actions into a skater's commands. It consumes no action, so characters nearby hear them too.
///
/// A trick key means the trick of that family whose whole combination it completes; the longest combination wins.
#pragma once

#include <initializer_list>
#include <optional>

#include "game/base/input/action_map.h"
#include "game/base/tricks/trick_table.h"
#include "game/skater/skater_commands.h"

namespace zb_skateboarding {

class CPlayerSkater;

class CSkaterControls : public virtual IObject {
public:
    /// The skater owns this object, and `commands` with it.
    CSkaterControls(CPlayerSkater& skater, SkaterCommands& commands, CInputMgr& input);
    ~CSkaterControls() override;

    /// Reads what is held.
    void Update(float seconds);

    CActionMap* GetActionMap() const { return m_map; }
    /// 0 to 1.
    float GetJumpCharge() const;

private:
    using Handler = int32_t (CSkaterControls::*)(ActionId, const ActionArgs&);

    void Bind(std::initializer_list<ActionId> actions, Handler press, Handler release = nullptr);
    void BindAnalog(std::initializer_list<ActionId> actions, Handler handler);

    int32_t OnCrouch(ActionId, const ActionArgs&);
    int32_t OnJump(ActionId, const ActionArgs&);
    int32_t OnAirTrick(ActionId action, const ActionArgs&);
    int32_t OnManual(ActionId action, const ActionArgs&);
    int32_t OnGrind(ActionId, const ActionArgs&);
    int32_t OnSpineTransfer(ActionId, const ActionArgs&);
    int32_t OnSequence(ActionId action, const ActionArgs&);
    int32_t OnDirection(ActionId, const ActionArgs&);
    int32_t OnStick(ActionId, const ActionArgs& args);
    int32_t OnMouse(ActionId, const ActionArgs& args);
    int32_t OnCommand(ActionId action, const ActionArgs&);
    /// The mouse's way to the pause menu: riding takes its moves and both buttons, never its wheel.
    int32_t OnWheel(ActionId, const ActionArgs&);

    void ReadSteering(bool isActive);
    TrickId PickTrick(std::initializer_list<TrickFamily> families, ActionId pressed) const;
    EdgeTricks PickEdgeTricks() const;
    [[nodiscard]] bool CanPerform(const TrickInfo& trick) const;

    CPlayerSkater& m_skater;
    SkaterCommands& m_commands;
    OrmoPtr<CInputMgr> m_input;
    OrmoPtr<CActionMap> m_map;
    std::optional<float> m_crouchSeconds;
    float m_sequenceSeconds = 0;  ///< Since the last sequence was completed.
    float m_stick = 0;
};

}  // namespace zb_skateboarding
