/*
 * Four displays that each wait for one event, show or hide through a fader, and take their figures
 * from that event. The item counter and the street light change with events alone. The score
 * target and the arrow also work in every frame, because the score, the skater and the camera
 * change between events.
 */
#include "game/hud/challenge/goal_displays.h"

#include <algorithm>
#include <cmath>

#include "engine/render/core/icamera.h"
#include "engine/render/core/iframe.h"
#include "game/base/game_env.h"
#include "game/challenge/npc/engaged.h"
#include "game/challenge/npc/npc_base.h"
#include "game/hud/palette.h"
#include "game/physics/skater_physics.h"
#include "game/skater/camera/game_camera.h"
#include "game/skater/player_skater.h"

namespace zb_skateboarding {
namespace {

constexpr kit::Vec2 kFromRight{60, 0};
constexpr float kLampGrowth = 0.15f;

struct Lamp {
    std::string_view element;
    kit::Color color;
};

constexpr Lamp kLamps[] = {{"red", palette::kCoral}, {"yellow", palette::kSun}, {"green", palette::kLime}};

/// About the world's up axis, growing to the left.
float GetHeading(const CVector3& direction) {
    // Zero along +z and a quarter turn along +x, because x is passed first.
    return std::atan2(direction.x, direction.z);
}

}  // namespace

CHUDItemCounter::CHUDItemCounter(const HudContext& context)
    : m_hud(context.hud),
      m_group(context.Get(kLayerGoals, "items")),
      m_fader(m_group.Add<CFader>(kFromRight)),
      m_popper(m_group["count"].Add<CPopper>()) {}

void CHUDItemCounter::OnEvent(const Event& event) {
    if (!event.Is(CLASS_HUD, kHudItemCounter)) return;
    const WordPair* count = GetPayload<WordPair>(event);
    m_fader.SetShown(event.value != 0 && count);
    // Past this line there is a payload, so count may be dereferenced. Forgetting the old count
    // makes the next showing look up its lines afresh and pop even for the same figures.
    if (!m_fader.IsShown()) return m_count.reset();
    // The same count sent again neither pops nor reports completion a second time.
    if (m_count == *count) return;

    if (!m_count) ShowEngagedChallengesLines();
    m_count = *count;
    const auto [collected, total] = *count;
    m_group["count"].SetText(FormatCount(collected, total));
    m_popper.Pop();
    // A total of 0 is never complete: 0 of 0 posts nothing, 5 of 5 does.
    if (total > 0 && collected >= total) PostGameEvent(m_hud, CLASS_HUD, HUD_EVENT_ITEM_COUNTER_COLLECTED_ALL);
}

bool CHUDItemCounter::AddLines(std::string_view challenge, PickupLines lines) {
    if (!m_group["icon"].HasSprite(lines.icon)) return false;
    // Lines given again for the same challenge replace the earlier ones.
    m_lines[challenge] = std::move(lines);
    return true;
}

void CHUDItemCounter::ShowEngagedChallengesLines() {
    const OrmoPtr<CNPCBase> npc = GetEngagedNPC();
    // Null when nobody is engaged or the challenge has no lines. The code below then clears what
    // an earlier challenge left on show.
    const PickupLines* lines = npc ? m_lines.Find(npc->GetChallengeName()) : nullptr;
    m_group["line1"].SetText(lines ? lines->first : "");
    m_group["line2"].SetText(lines ? lines->second : "");
    COverlayElement& icon = m_group["icon"];
    icon.SetVisible(lines);
    if (lines) icon.SetSprite(lines->icon);
}

CHUDScoreTarget::CHUDScoreTarget(const HudContext& context, const CSkaterScore& score)
    : m_score(score),
      m_group(context.Get(kLayerGoals, "score_target")),
      m_points(m_group["points"]),
      m_fader(m_group.Add<CFader>(kFromRight)),
      m_bar(m_group) {}

void CHUDScoreTarget::OnEvent(const Event& event) {
    if (!event.Is(CLASS_HUD, kHudScoreTarget)) return;
    const WordPair* goal = GetPayload<WordPair>(event);
    m_fader.SetShown(event.value != 0 && goal);
    if (!m_fader.IsShown()) return;
    // The payload's first word is the points asked for, its second the total from which to count.
    std::tie(m_target, m_baseline) = *goal;
    m_group["target"].SetText("of " + FormatPoints(m_target));
}

void CHUDScoreTarget::Update(float) {
    if (m_fader.IsGone()) return;
    // These are unsigned, so a total below the baseline would wrap round to a huge number; taking
    // away no more than the total gives 0 instead. With a baseline of 500, a total of 800 gives
    // 300 and one of 200 gives 0.
    const uint32_t won = m_score.GetTotal() - std::min(m_baseline, m_score.GetTotal());
    m_points.SetText(FormatPoints(won));
    // A target of 0 is divided by as 1.
    m_bar.SetShare(static_cast<float>(won) / static_cast<float>(std::max(m_target, 1u)));
}

CHUDStreetLight::CHUDStreetLight(const HudContext& context)
    : m_group(context.Get(kLayerGoals, "street_light")),
      m_fader(m_group.Add<CFader>(kFromRight)),
      m_popper(m_group.Add<CPopper>(kLampGrowth)) {}

void CHUDStreetLight::OnEvent(const Event& event) {
    if (!event.Is(CLASS_CHALLENGE, CHALLENGE_EVENT_LIGHT_CHANGE)) return;
    m_fader.SetShown(event.value >= 0);
    if (!m_fader.IsShown()) return;
    // Counts the lamps as they are passed, as a float to match the event's value. For the value 1,
    // only the second comparison holds and yellow lights up; a value above 2 leaves all of them
    // dark.
    float state = 0;
    for (const auto& [element, color] : kLamps)
        m_group[element].SetColor(state++ == event.value ? color : palette::kDusk);
    m_popper.Pop();
}

CHUDArrow::CHUDArrow(const HudContext& context, const CPlayerSkater& skater)
    : m_skater(skater),
      m_turnRate(context.settings.m_fArrowTurnRate),
      m_group(context.GetOfPlayer(skater.GetPlayer(), "arrow")),
      m_pointer(m_group["pointer"]),
      m_shadow(m_group["shadow"]),
      m_fader(m_group.Add<CFader>()) {
    m_group.SetScale({1, context.settings.m_fArrowFlattening});
}

void CHUDArrow::OnEvent(const Event& event) {
    if (!event.Is(CLASS_HUD, kHudArrow)) return;
    const CVector3* target = GetPayload<CVector3>(event);
    m_fader.SetShown(event.value != 0 && target);
    if (m_fader.IsShown()) m_target = *target;
}

void CHUDArrow::Update(float seconds) {
    // An arrow that is fading out keeps its last angle.
    if (!m_fader.IsShown()) return;
    const ICamera& camera = *Env().Get<CCamera>(m_skater.GetPlayer()).GetEngineCamera();
    // Zero when the target lies straight ahead of the camera. As headings grow to the left, a
    // target 30 degrees to the left gives -30 degrees and one as far to the right 30.
    const float wanted = GetHeading(camera.GetFrame()->GetWorldMatrix().GetAt()) -
                         GetHeading(m_target - m_skater.GetPhysics().GetPosition());
    // Brings the difference to within half a turn, so the pointer takes the short way round: from
    // 170 to -170 degrees, -340 becomes 20.
    const float turn = std::remainder(wanted - m_pointer.GetAngle(), 2 * kPi);
    // The cap of 1 keeps a long frame from turning past the target. At a rate of 5, a frame of 0.1
    // seconds covers half of what is left. The sum is wrapped again so that the angle doesn't grow
    // with each full turn.
    const float angle = std::remainder(m_pointer.GetAngle() + turn * std::min(m_turnRate * seconds, 1.0f), 2 * kPi);
    m_pointer.SetAngle(angle);
    m_shadow.SetAngle(angle);
}

}  // namespace zb_skateboarding
