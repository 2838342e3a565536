/*
 * Shows short texts and takes them away again, each through a fader. The music line and the
 * notices stay for a set number of seconds, while the subtitles look up the spoken line every
 * frame and stay as long as there is one. Notices come from events through a queue, so that a
 * burst of them is told one by one. Texts are set before their plates are fitted, because the
 * plate's width comes from the measured text.
 */
#include "game/hud/widgets/notices.h"

#include <algorithm>
#include <cmath>

#include "engine/core/io/text.h"
#include "game/base/game_env.h"
#include "game/base/options/menu_options.h"
#include "game/challenge/challenge.h"
#include "game/challenge/npc/engaged.h"
#include "game/challenge/npc/npc_base.h"
#include "game/hud/hud.h"
#include "game/hud/talkies_manager.h"
#include "game/hud/widgets/parts.h"
#include "game/save/unlockables_mgr.h"
#include "game/speech/dialog_script.h"

namespace zb_skateboarding {
namespace {

constexpr kit::Vec2 kFromRight{60, 0};
constexpr kit::Vec2 kFromAbove{0, -16};
constexpr float kNoteIconWidth = 34;
constexpr float kSubtitleMargin = 3;
constexpr float kAboveIntroTexts = 96;
constexpr float kNodAngle = 0.09f;  // radians
constexpr float kNodSpeed = 11;     // radians a second

std::string Capitalised(std::string name) {
    if (!name.empty()) name[0] = ToUpper(name[0]);
    return name;
}

// Only levels and skaters put the item into the text: "castle" gives "New level: Castle". A type
// outside the four cases is looked up as a challenge, and if there is none by that name the
// general text is used.
std::string DescribeUnlock(UnlockableType type, const std::string& item) {
    switch (type) {
        case UNLOCKABLE_LEVEL: return "New level: " + Capitalised(item);
        case UNLOCKABLE_SKATER: return "New skater: " + Capitalised(item);
        case UNLOCKABLE_SPONSOR: return "A new sponsor is backing you!";
        case UNLOCKABLE_SONG: return "New song unlocked!";
        default: break;
    }
    const ChallengeInfo* challenge = MenuOptions().FindChallengeInfo(item);
    return challenge ? "New challenge from " + challenge->npcName : "New goodies unlocked!";
}

/// By the challenge's type, of which only the pro's and the boss's earn skill points.
std::string_view DescribeReward(int32_t challengeType) {
    return challengeType == 1 ? "+1 skill point" : challengeType == 2 ? "+2 skill points" : "";
}

}  // namespace

CHUDMusicTrack::CHUDMusicTrack(const HudContext& context, COverlayElement& group)
    : m_seconds(context.settings.m_fMusicTrackTime), m_group(group), m_fader(m_group.Add<CFader>(kFromRight)) {}

void CHUDMusicTrack::Show(std::string_view name, std::string_view title) {
    m_group["name"].SetText(name);
    m_group["title"].SetText(title);
    // The wider of the two texts counts, plus room for the icon: widths of 80 and 120 give 154,
    // which FitPlate's margins bring to 178.
    FitPlate(m_group["plate"],
             std::max(m_group["name"].GetTextSize().x, m_group["title"].GetTextSize().x) + kNoteIconWidth);
    m_fader.Show(m_seconds);
}

void CHUDMusicTrack::OnEvent(const Event& event) {
    if (event.Is(CLASS_CHALLENGE, CHALLENGE_EVENT_ISSUE) || event.Is(CLASS_CHALLENGE, CHALLENGE_EVENT_CUTBACK))
        m_fader.Hide();
}

CHUDNotices::CHUDNotices(const HudContext& context)
    : m_seconds(context.settings.m_fNoticeTime),
      m_group(context.Get(kLayerNotices, "notice")),
      m_fader(m_group.Add<CFader>(kFromAbove)) {}

void CHUDNotices::OnEvent(const Event& event) {
    const std::string* item = GetPayload<std::string>(event);
    // The item travels as a string payload. An unlock that carries none leaves `item` null and
    // queues nothing.
    if (event.Is(CLASS_SKATER, SKATER_EVENT_UNLOCK_ITEM) && item) {
        Queue(DescribeUnlock(static_cast<UnlockableType>(event.value), *item));
    } else if (event.Is(CLASS_CHALLENGE, CHALLENGE_EVENT_GET_STAMP)) {
        Queue(std::string(DescribeReward(static_cast<int32_t>(event.value))));
    } else if (event.Is(CLASS_CHALLENGE, CHALLENGE_EVENT_RESTART) && event.value == kRestartedByPlayer) {
        // The reset key also starts the challenge again, with a new clock and its goals undone.
        Queue("Challenge restarted");
    }
}

void CHUDNotices::Queue(std::string text) {
    // A text that is already waiting is not queued twice. The one on the screen has left the queue
    // by then, so the same text can follow it once more.
    if (!text.empty() && std::ranges::find(m_waiting, text) == m_waiting.end()) m_waiting.push_back(std::move(text));
}

void CHUDNotices::Update(float) {
    // The next notice waits until the last has faded out completely, so its text never changes
    // while it can be seen.
    if (m_waiting.empty() || !m_fader.IsGone()) return;
    COverlayElement& text = m_group["text"];
    text.SetText(m_waiting.front());
    m_waiting.pop_front();
    FitPlate(m_group["plate"], text.GetTextSize().x);
    m_fader.Show(m_seconds);
}

CHUDSubtitles::CHUDSubtitles(const HudContext& context, COverlayElement& group)
    : m_group(group),
      m_text(m_group["text"]),
      m_plate(m_group["plate"]),
      m_portrait(m_group["portrait"]),
      m_dialogBox(context.Get(kLayerChallenge, "dialog")),
      m_intro(context.overlays.GetLayer(kLayerIntro)),
      m_fader(m_group.Add<CFader>()) {}

void CHUDSubtitles::Update(float seconds) {
    const DialogLine* line = Env().Get<CTalkiesManager>().GetSubtitledLine();
    m_fader.SetShown(line && !m_dialogBox.IsVisible());
    // This also guards the uses of `line` below: the fader is shown only if there is a line.
    if (!m_fader.IsShown()) return;
    // Above the intro's texts until they have faded out, which they do over the line.
    const kit::Vec2 lift(0, m_intro.IsVisible() ? -kAboveIntroTexts : 0);
    m_plate.SetOffset(lift);
    m_portrait.SetOffset(lift);

    // A second line grows upwards, away from the screen's edge.
    m_text.SetText(line->text);
    const kit::Vec2 size = m_text.GetTextSize() + kit::Vec2(0, 2 * kSubtitleMargin);
    // SetSize gives the height, and FitPlate then widens the plate by its margins. A text of 200
    // by 20 gets a plate of 224 by 26, placed at y = -13.
    m_plate.SetSize(size);
    FitPlate(m_plate, size.x);
    m_plate.SetPosition({0, -size.y / 2});

    const OrmoPtr<CNPCBase> npc = GetEngagedNPC();
    SetPortrait(m_portrait, npc && line->speaker != kCommentator ? npc->GetCharacter() : line->speaker);
    m_portrait.SetX(-m_plate.GetSize().x / 2 - m_portrait.GetSize().x / 3);
    // The step is scaled by the frame's time, so the nod keeps its pace at any frame rate, about
    // 0.57 seconds for a full swing. The wrap at a full turn keeps the phase small without a jump
    // in the sine.
    m_nodPhase = std::fmod(m_nodPhase + kNodSpeed * seconds, 2 * kPi);
    m_portrait.SetAngle(kNodAngle * std::sin(m_nodPhase));
}

}  // namespace zb_skateboarding
