/*
 * Drives four of a player's meters from the state of the skater: juice, jump charge, balance and
 * power-up. Each constructor finds its group of overlay elements by name and adds the faders and
 * poppers it needs; each Update then reads the skater and sets shares, colours, angles and
 * visibility. Three of them sit behind a fader and leave their looks alone once it is told to
 * hide, so that the last state fades out. The juice meter has no fader and is brought up to date
 * on every call.
 */
#include "game/hud/widgets/meters.h"

#include <algorithm>
#include <cmath>

#include "game/hud/palette.h"
#include "game/skater/player_skater.h"

namespace zb_skateboarding {
namespace {

constexpr float kQuarterTurn = kPi / 2;
constexpr float kIconGrowth = 0.7f;
constexpr float kJuiceFollowRate = 10;  // each second
constexpr float kGlowSpeed = 8;         // radians a second
/// A tap of the key is over before the meter would be worth showing.
constexpr float kLeastShownCharge = 0.15f;
constexpr float kNeedleSwing = 0.42f;  // radians to either end of the scale
constexpr kit::Vec2 kFromLeft{-30, 0};

// Kinds without a case of their own, POWER_NONE among them, fall to the speed picture.
std::string_view GetIcon(PowerUpKind kind) {
    switch (kind) {
        case POWER_MEGA_OLLIE:
        case POWER_SUPER_OLLIE: return "power_jump";
        case POWER_MOLASSES_TIME: return "power_time";
        case POWER_BALANCE_BOOSTER: return "power_balance";
        case POWER_SPIN_CYCLE: return "power_spin";
        case POWER_110_JUICE: return "power_juice";
        default: return "power_speed";
    }
}

}  // namespace

CHUDJuiceMeter::CHUDJuiceMeter(const HudContext& context, const CPlayerSkater& skater)
    : m_skater(skater),
      m_group(context.GetOfPlayer(skater.GetPlayer(), "juice")),
      m_glow(m_group["glow"]),
      m_bar(m_group),
      m_iconPopper(m_group["icon"].Add<CPopper>(kIconGrowth)) {}

void CHUDJuiceMeter::Update(float seconds) {
    const CSkaterScore& score = m_skater.GetScore();
    // The bar closes a part of the gap on each call: a sixth of it in a frame of 1/60 second. The
    // limit of 1 keeps a frame longer than 0.1 seconds from carrying it past the target.
    m_share = std::lerp(m_share, score.GetJuice(), std::min(kJuiceFollowRate * seconds, 1.0f));
    m_bar.SetShare(m_share);
    m_bar.SetColor(score.IsJuiced() ? palette::kSun : palette::kOrange);

    // The glow's visibility still tells of the last frame here, so the icon pops once as the
    // juiced state begins. Setting the visibility first would lose that moment.
    if (score.IsJuiced() && !m_glow.IsVisible()) m_iconPopper.Pop();
    m_glowSeconds = score.IsJuiced() ? m_glowSeconds + seconds : 0;
    m_glow.SetVisible(score.IsJuiced());
    // Swings between 1 and 0.5. The seconds restart at zero, where the cosine is 1, so the glow
    // begins at full strength; a full swing takes about 0.79 seconds.
    m_glow.SetOpacity((3 + std::cos(m_glowSeconds * kGlowSpeed)) / 4);
}

CHUDOllieMeter::CHUDOllieMeter(const HudContext& context, const CPlayerSkater& skater)
    : m_skater(skater),
      m_group(context.GetOfPlayer(skater.GetPlayer(), "ollie")),
      m_fader(m_group.Add<CFader>()),
      m_bar(m_group) {
    // Angles run clockwise, so this turns the group's left-to-right direction upwards.
    m_group.SetAngle(-kQuarterTurn);
}

void CHUDOllieMeter::Update(float) {
    const float charge = m_skater.GetJumpCharge();
    m_fader.SetShown(charge > kLeastShownCharge);
    // It fades out with the charge of the jump that was made.
    if (!m_fader.IsShown()) return;
    m_bar.SetShare(charge);
    m_bar.SetColor(charge < 1 ? palette::kSky : palette::kLime);
}

CHUDBalanceMeter::CHUDBalanceMeter(const HudContext& context, const CPlayerSkater& skater)
    : m_skater(skater),
      m_warningLean(context.settings.m_fBalanceWarning),
      m_group(context.GetOfPlayer(skater.GetPlayer(), "balance")),
      m_swing(m_group["swing"]),
      m_needle(m_swing["needle"]),
      m_fader(m_group.Add<CFader>()) {}

void CHUDBalanceMeter::Update(float) {
    const CBalance& balance = m_skater.GetBalance();
    m_fader.SetShown(balance.IsEngaged() && m_skater.IsBalancing());
    if (!m_fader.IsShown()) return;
    // Sideways balance keeps the scale level; for the other axis the whole group stands on end,
    // needle included.
    m_group.SetAngle(balance.GetAxis() == CBalance::kSideways ? 0 : -kQuarterTurn);
    // A lean of 0.5 turns the swing by 0.21 radians, about 12 degrees, and a negative lean turns
    // it the other way.
    m_swing.SetAngle(balance.GetLean() * kNeedleSwing);
    m_needle.SetColor(std::abs(balance.GetLean()) < m_warningLean ? palette::kCream : palette::kCoral);
}

CHUDPowerUp::CHUDPowerUp(const HudContext& context, CPlayerSkater& skater)
    : m_skater(skater),
      m_group(context.GetOfPlayer(skater.GetPlayer(), "power_up")),
      m_fader(m_group.Add<CFader>(kFromLeft)),
      m_iconPopper(m_group["icon"].Add<CPopper>(kIconGrowth)),
      m_bar(m_group) {}

void CHUDPowerUp::Update(float) {
    const CSkaterPowerUps& powerUps = m_skater.GetPowerUps();
    // Compared before the members are overwritten below. The text and the picture are set only on
    // a change, while the bar follows the share on every call.
    const bool changed = powerUps.GetKind() != m_kind || powerUps.GetJumpsLeft() != m_jumpsLeft;
    m_kind = powerUps.GetKind();
    m_jumpsLeft = powerUps.GetJumpsLeft();
    m_fader.SetShown(m_kind != POWER_NONE);
    m_bar.SetShare(m_fader.IsShown() ? powerUps.GetShareLeft() : 0);
    // When the power-up ends, its old name and icon stay in place while the group fades out.
    if (!changed || !m_fader.IsShown()) return;

    std::string name(CSkaterPowerUps::GetName(m_kind));
    // Three jumps left add " x 3" to the name; at zero there is no count.
    if (m_jumpsLeft > 0) name += " x " + std::to_string(m_jumpsLeft);
    m_group["name"].SetText(name);
    m_group["icon"].SetSprite(GetIcon(m_kind));
    // Also pops when only the number of jumps has changed.
    m_iconPopper.Pop();
}

}  // namespace zb_skateboarding
