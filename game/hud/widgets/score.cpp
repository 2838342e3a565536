/*
 * Follows a skater's score by polling it every frame, and uses events only for what a combo won
 * and for perfect landings. The total runs on a spinner, whose end is posted as an event. The
 * combo display is rebuilt each frame while tricks are running; the landing event then replaces
 * the points with the result, and the list of tricks stays beside it until the fader's time is up.
 */
#include "game/hud/widgets/score.h"

#include <cmath>

#include "game/hud/palette.h"
#include "game/skater/player_skater.h"

namespace zb_skateboarding {
namespace {

constexpr float kWidestTrickLine = 560;
constexpr size_t kLineCapacity = 256;
constexpr kit::Vec2 kFromBelow{0, 14};

}  // namespace

CHUDScore::CHUDScore(const HudContext& context, const CPlayerSkater& skater)
    : m_hud(context.hud),
      m_score(skater.GetScore()),
      m_spinner(context.GetOfPlayer(skater.GetPlayer(), "score").Add<CSpinner>(context.settings.m_fScoreSpinTime)),
      m_popper(context.GetOfPlayer(skater.GetPlayer(), "score").Add<CPopper>()) {}

void CHUDScore::Update(float) {
    // The total is compared with the spinner's target, not with the number it shows at the moment,
    // so a spin under way is not started again every frame.
    if (m_score.GetTotal() != m_spinner.GetTarget()) {
        m_spinner.SpinTo(m_score.GetTotal());
        m_popper.Pop();
    }
    // Only the change from spinning to still posts the event. A new total that arrives in the same
    // frame starts the spinner first, so the event waits for the later spin.
    if (m_wasSpinning && !m_spinner.IsSpinning()) PostGameEvent(m_hud, CLASS_HUD, HUD_EVENT_SPINNER_DONE);
    m_wasSpinning = m_spinner.IsSpinning();
}

CHUDCombo::CHUDCombo(const HudContext& context, const CPlayerSkater& skater)
    : m_skater(skater),
      m_holdSeconds(context.settings.m_fComboHoldTime),
      m_group(context.GetOfPlayer(skater.GetPlayer(), "combo")),
      m_points(m_group["points"]),
      m_tricks(m_group["tricks"]),
      m_dialogBox(context.Get(kLayerChallenge, "dialog")),
      m_fader(m_group.Add<CFader>(kFromBelow)),
      m_popper(m_points.Add<CPopper>()) {
    m_line.reserve(kLineCapacity);
}

void CHUDCombo::Update(float) {
    if (m_dialogBox.IsVisible()) return m_fader.Hide();
    const CSkaterScore& score = m_skater.GetScore();
    // A jump alone is not worth a display.
    const auto tricks = score.GetComboTricks();
    if (tricks.size() > 1 || (!tricks.empty() && tricks[0].trick != SKATER_OLLIE)) ShowRunningCombo();
}

void CHUDCombo::ShowRunningCombo() {
    const CSkaterScore& score = m_skater.GetScore();
    const size_t count = score.GetComboTricks().size();
    // A combo too short to reach the first listed trick must be a new one. With m_firstListed at 3
    // and only 2 tricks, the subspan in ListTricks would start past the end.
    if (count <= m_firstListed) m_firstListed = 0;
    if (std::exchange(m_trickCount, count) != count) m_popper.Pop();
    m_fader.Show();

    m_line = FormatPoints(score.GetComboPoints());
    if (score.GetMultiplier() > 1) m_line.append(" x ").append(std::to_string(score.GetMultiplier()));
    m_points.SetText(m_line);
    m_points.SetColor(score.IsComboIntact() ? palette::kSun : palette::kCoral);
    m_tricks.SetColor(score.IsComboIntact() ? palette::kCream : palette::kCoral);

    // Drops the oldest tricks until the line fits, but keeps the last one, however wide. The start
    // is remembered between frames, so the list moves only forwards during a combo.
    ListTricks(m_firstListed);
    while (m_tricks.GetTextSize().x > kWidestTrickLine && m_firstListed + 1 < count) ListTricks(++m_firstListed);
}

void CHUDCombo::ListTricks(size_t first) {
    m_line = first > 0 ? "..." : "";
    for (const TrickRecord& record : m_skater.GetScore().GetComboTricks().subspan(first)) {
        if (record.trick == SKATER_OLLIE) continue;
        if (!m_line.empty()) m_line += " + ";
        // The sign of the spin is dropped and the number rounded: -359.6 is written as "360 "
        // before the trick's name.
        if (record.spin != 0) m_line.append(std::to_string(std::lround(std::abs(record.spin)))).append(" ");
        m_line += record.name;
    }
    m_tricks.SetText(m_line);
}

void CHUDCombo::OnEvent(const Event& event) {
    if (event.Is(CLASS_SKATER, SKATER_EVENT_LAND_TRICK_COMBO) && IsEventOf(event, m_skater)) {
        ShowResult(static_cast<uint32_t>(event.value));
    }
}

void CHUDCombo::ShowResult(uint32_t won) {
    m_firstListed = 0;
    // Zero means that no combo was displayed, as after a jump alone, and so there is no result to
    // show. Clearing the count also lets the next combo's first trick pop.
    if (std::exchange(m_trickCount, 0) == 0) return;
    const bool landed = won > 0;
    m_points.SetText(landed ? '+' + FormatPoints(won) : "Bail!");
    m_points.SetColor(landed ? palette::kLime : palette::kCoral);
    m_tricks.SetColor(landed ? palette::kCream : palette::kCoral);
    m_popper.Pop();
    m_fader.Show(m_holdSeconds);
}

CHUDPerfectLanding::CHUDPerfectLanding(const HudContext& context, const CPlayerSkater& skater)
    : m_skater(skater),
      m_holdSeconds(context.settings.m_fComboHoldTime),
      m_fader(context.GetOfPlayer(skater.GetPlayer(), "perfect").Add<CFader>(kFromBelow)) {}

void CHUDPerfectLanding::OnEvent(const Event& event) {
    if (event.Is(CLASS_HUD, kHudPerfectLanding) && IsEventOf(event, m_skater)) m_fader.Show(m_holdSeconds);
}

}  // namespace zb_skateboarding
