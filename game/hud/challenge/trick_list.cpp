/*
 * Keeps the tricks and inputs that a challenge asks for or hints at, and draws them in the rows of
 * an overlay. HUD events add entries, tick them off or clear them, and Refresh then redraws the
 * rows from the entries. A ticked entry stays for a set time, which Update counts, and then drops
 * out. Entries are told apart by their label when they are added, but by trick and spin when they
 * are ticked off.
 */
#include "game/hud/challenge/trick_list.h"

#include <algorithm>

#include "game/base/game_env.h"
#include "game/base/input/input_mgr.h"
#include "game/base/options/menu_options.h"
#include "game/base/tricks/trick_manager.h"
#include "game/hud/palette.h"
#include "game/hud/widgets/parts.h"
#include "game/skater/player_skater.h"

namespace zb_skateboarding {
namespace {

constexpr kit::Vec2 kFromLeft{-60, 0};

struct Caption {
    int32_t id;
    std::string_view label;
    // For the trick families, whose id is not an action. kActions leaves it out, because there the
    // id is the action.
    ActionId action = kNoAction;
};

constexpr Caption kTrickFamilies[] = {
    {SKATER_ALL_GRAB, "Any grab", ACTION_SKATER_STATE_GRAB},
    {SKATER_ALL_GRIND, "Any grind", ACTION_SKATER_STATE_GRIND},
    {SKATER_ALL_LIP, "Any lip trick", ACTION_SKATER_STATE_GRIND},
    {SKATER_ALL_SKITCH, "Skitch", ACTION_SKATER_STATE_SKITCH},
    {SKATER_ALL_MANUAL, "Any manual", ACTION_SKATER_STATE_MANUAL_REAR},
};

constexpr Caption kActions[] = {
    {ACTION_SKATER_STATE_FORWARD, "Push"},
    {ACTION_SKATER_STATE_BACK, "Brake"},
    {ACTION_SKATER_STATE_LEFT, "Left"},
    {ACTION_SKATER_STATE_RIGHT, "Right"},
    {ACTION_SKATER_STATE_POWERSLIDE, "Power slide"},
    {ACTION_SKATER_STATE_CROUCH_JUMP, "Ollie"},
    {ACTION_SKATER_STATE_FOOT_CHANGE, "Switch feet"},
    {ACTION_SKATER_STATE_GRAB, "Grab"},
    {ACTION_SKATER_STATE_KICK_FLIP, "Flip"},
    {ACTION_SKATER_STATE_GRIND, "Grind"},
    {ACTION_SKATER_STATE_SPIN_LEFT_AIR, "Spin left"},
    {ACTION_SKATER_STATE_SPIN_RIGHT_AIR, "Spin right"},
    {ACTION_SPECIAL_RESPAWN, "Start again"},
};

const Caption* FindCaption(std::span<const Caption> captions, int32_t id) {
    // The result points into the table that was passed in, so that table has to outlive it, as the
    // constant ones above do.
    const auto found = std::ranges::find(captions, id, &Caption::id);
    return found == captions.end() ? nullptr : &*found;
}

/// An action without a caption of its own goes by the first trick that it performs.
std::string_view DescribeAction(int32_t action) {
    if (const Caption* caption = FindCaption(kActions, action)) return caption->label;
    const auto trick = std::ranges::find(GetTricks(), action, &TrickInfo::action);
    // Empty when no trick uses the action either, and Add then drops the entry.
    return trick == GetTricks().end() ? std::string_view() : trick->name;
}

}  // namespace

CHUDTrickList::CHUDTrickList(const HudContext& context)
    : m_doneSeconds(context.settings.m_fDoneTrickTime),
      m_group(context.Get(kLayerChallenge, "trick_list")),
      m_fader(m_group.Add<CFader>(kFromLeft)) {}

void CHUDTrickList::OnEvent(const Event& event) {
    if (event.eventClass != CLASS_HUD) return;
    // Needed for asking for a trick and for ticking it off; without it those two events are
    // ignored. Hints carry their number in the event's value.
    const WordPair* trick = GetPayload<WordPair>(event);
    if (event.eventType == kHudClearTrickList) {
        m_entries.clear();
    } else if (event.eventType == kHudAddInputHint) {
        AddInputHint(static_cast<int32_t>(event.value));
    } else if (event.eventType == kHudAddTrickHint) {
        AddTrick({static_cast<int32_t>(event.value), 0}, kHint);
    } else if (event.eventType == kHudAddRequiredTrick && trick) {
        AddTrick(*trick, kRequired);
    } else if (event.eventType == kHudMarkRequiredTrick && trick) {
        MarkDone(*trick);
    } else {
        // Nothing has changed, so the redraw below is skipped.
        return;
    }
    Refresh();
}

void CHUDTrickList::AddTrick(WordPair trickAndSpin, Status status) {
    const int32_t trick = MenuOptions().GetTrickManager().ResolveUniqueTrick(Env().Get<CPlayerSkater>().GetCharacter(),
                                                                             static_cast<int32_t>(trickAndSpin.first));
    // Null for a single trick, which then goes by its own name and control text. A family shows
    // its caption and the keys of its action.
    const Caption* family = FindCaption(kTrickFamilies, trick);
    std::string label(family ? family->label : CTrickManager::GetTrickName(trick));
    // A spin of 360 turns "Any grab" into "360 Any grab"; 0 leaves the label alone.
    if (trickAndSpin.second != 0) label = std::to_string(static_cast<int32_t>(trickAndSpin.second)) + ' ' + label;
    // The entry keeps the pair as it was sent, not the resolved trick, because MarkDone looks for
    // it with the pair from its own event.
    Add({status, trickAndSpin, family ? GetKeys(family->action) : Env().GetInputMgr()->GetControlText(trick), label});
}

void CHUDTrickList::AddInputHint(int32_t action) {
    Add({.keys = Env().GetInputMgr()->GetKeyName(action), .label = std::string(DescribeAction(action))});
}

void CHUDTrickList::Add(Entry entry) {
    if (entry.label.empty()) return;
    // A trick that is asked for needs no hint as well.
    const auto isSame = [&](const Entry& other) { return other.label == entry.label; };
    // A hint gives way to any entry with the same label, even a ticked one or another hint. With
    // the next line, the order of arrival doesn't matter: a hint that came first is removed when
    // the trick itself is asked for.
    if (entry.status == kHint && std::ranges::any_of(m_entries, isSame)) return;
    // Removes hints alone, so two required tricks with the same label both stay.
    std::erase_if(m_entries, [&](const Entry& other) { return other.status == kHint && isSame(other); });
    m_entries.push_back(std::move(entry));
}

void CHUDTrickList::MarkDone(WordPair trickAndSpin) {
    // Takes the first match that is still open, so a trick that is asked for twice needs two
    // marks, and a mark for an unlisted trick changes nothing.
    const auto entry = std::ranges::find_if(m_entries, [&](const Entry& candidate) {
        return candidate.status == kRequired && candidate.trickAndSpin == trickAndSpin;
    });
    if (entry != m_entries.end()) entry->status = kDone;
}

void CHUDTrickList::Update(float seconds) {
    // Time gathers on ticked entries alone; the others gain 0 and so never run out.
    for (Entry& entry : m_entries) entry.secondsDone += entry.status == kDone ? seconds : 0;
    // The number of entries removed serves as the condition, so the rows are redrawn only when one
    // has gone.
    if (std::erase_if(m_entries, [this](const Entry& entry) { return entry.secondsDone > m_doneSeconds; })) Refresh();
}

void CHUDTrickList::Refresh() {
    // An emptied list fades out as it was.
    m_fader.SetShown(!m_entries.empty());
    if (m_entries.empty()) return;

    // Entries beyond the last row aren't drawn but stay in the list, and move up into view as
    // ticked ones before them drop out.
    for (size_t index = 0; index < kRowCount; ++index) {
        COverlayElement& row = m_group["row" + std::to_string(index)];
        row.SetVisible(index < m_entries.size());
        if (!row.IsVisible()) continue;
        const Entry& entry = m_entries[index];
        CKeyHint(row["hint"]).Set(entry.keys, entry.label);
        row["label"].SetColor(entry.status == kDone ? palette::kLime : palette::kCream);
        row["box"].SetVisible(entry.status != kHint);
        row["box"].SetSprite(entry.status == kDone ? "box_ticked" : "box");
        // A hint has no box and starts at the left edge; the others start where their box ends.
        row["hint"].SetX(entry.status == kHint ? 0 : row["box"].GetSize().x);
    }
}

}  // namespace zb_skateboarding
