/*
 * Checks the player's combo against a list of required tricks and ends when all are ticked off.
 * Init builds the list from numbered variables; each Update copies the newest trick of the combo
 * into m_Tricks, ticks off matches by the list's order, and forgets the tricks once the combo is
 * closed. In any and in random order, entries of m_Requirements are swapped so that the done ones
 * gather at the end. The counts m_uiShown and m_uiDone then tell which part of the list is shown,
 * unshown or done, so they have to change together with the swaps.
 */
#include "game/challenge/conditions/trick_list.h"

#include <algorithm>
#include <optional>

#include "engine/core/io/text.h"
#include "game/base/data/name_tables.h"
#include "game/base/game_env.h"
#include "game/base/util/game_util.h"
#include "game/challenge/challenge.h"
#include "game/challenge/npc/engaged.h"
#include "game/physics/physics_manager.h"
#include "game/skater/player_skater.h"
#include "game/world/level_access.h"
#include "game/world/object_variables.h"

namespace zb_skateboarding {
namespace {

/// What a listed trick may ask: ten whole turns, or a hundred loops of a grind or a skitch.
constexpr int32_t kMostSpin = 3600;
constexpr int32_t kMostLoops = 100;

constexpr size_t kMostShown = 10;
constexpr std::string_view kChallengesWithCounter[] = {"BOA_R_3", "CAS_R_2", "ROO_R_3"};
/// These are never matched by their id, only through their vehicle or their class.
constexpr IdRange kSkitchStates{161, 166};

constexpr std::pair<int32_t, IdRange> kTrickClasses[] = {
    {SKATER_ALL_GRAB, kGrabTricks},       {SKATER_ALL_GRIND, kGrindTricks},
    {SKATER_ALL_LIP, kLipTricks},         {SKATER_ALL_SKITCH, kSkitchTricks},
    {SKATER_ALL_MANUAL, kManualTricks},   {SKATER_UNIQUE_GRAB, kUniqueGrabs},
    {SKATER_UNIQUE_GRIND, kUniqueGrinds}, {SKATER_UNIQUE_DOUBLE_GRAB, kUniqueDoubleGrabs},
    {SKATER_UNIQUE_LIP, kUniqueLips},     {SKATER_UNIQUE_MANUAL, kUniqueManuals},
};

// A wanted class is decided by its range alone: SKATER_ALL_GRAB takes any trick in kGrabTricks.
// Any other id has to be the same.
bool IsTrickOfKind(int32_t trick, int32_t wanted) {
    for (const auto& [trickClass, members] : kTrickClasses) {
        if (trickClass == wanted) return members.Contains(trick);
    }
    return trick == wanted && !kSkitchStates.Contains(trick);
}

/// "ref__rail.spl" stands for "rail".
std::string_view GetGrindLineName(std::string_view text) {
    constexpr std::string_view kReferenceMark = "ref__";
    if (text.find(kReferenceMark) != std::string_view::npos) text.remove_prefix(kReferenceMark.size());
    // Without a dot, `find` gives npos and the whole text is kept.
    return text.substr(0, text.find('.'));
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::ranges::find(names, name) != names.end();
}

int32_t GetLoops(int32_t skitchLoops, int32_t grindLoops) {
    return skitchLoops != 0 ? skitchLoops : grindLoops;
}

const CSkaterScore& GetPlayerScore() {
    return Env().Get<CPlayerSkater>().GetScore();
}

}  // namespace

bool CConTrickList::Init(IGameObject* gameObject) {
    const CObjectVariables variables(gameObject);
    m_eOrder = FindNamedId(variables.GetString("order")).value_or(INORDER);
    variables.Read("DisplayHUD", m_bDisplayHUD);
    for (const std::string& name : variables.GetNames()) ReadRequirement(variables, name);
    // TickOffInOrder and the random draw index the list without a test, so it must not be empty.
    return !m_Requirements.empty() && CSkateObject::Init(gameObject);
}

// The number after the word ties variables together: "trick3" and "modifier3" fill the same
// requirement. The longer words are tested first, because "grindLoops3" also contains "grind" and
// would be read as the name of a line.
void CConTrickList::ReadRequirement(const CObjectVariables& variables, std::string_view name) {
    const auto requirementOf = [&](std::string_view word) {
        return name.find(word) != std::string_view::npos ? &FindRequirement(TextToInt(name.substr(word.size())))
                                                         : nullptr;
    };
    CTrickReq* requirement = nullptr;
    if ((requirement = requirementOf("trick"))) {
        requirement->m_iTrick = FindNamedId(variables.GetString(name)).value_or(0);
    } else if ((requirement = requirementOf("modifier"))) {
        requirement->m_fSpin = static_cast<float>(variables.GetInt(name, 0, kMostSpin));
    } else if ((requirement = requirementOf("grindLoops"))) {
        requirement->m_iGrindLoops = variables.GetInt(name, 0, kMostLoops);
    } else if ((requirement = requirementOf("grind"))) {
        requirement->m_strGrindLine = GetGrindLineName(variables.GetString(name));
        requirement->m_iTrick = SKATER_ALL_GRIND;
    } else if ((requirement = requirementOf("skitchLoops"))) {
        requirement->m_iSkitchLoops = variables.GetInt(name, 0, kMostLoops);
    } else if ((requirement = requirementOf("skitch"))) {
        requirement->m_strSkitchObject = variables.GetString(name);
        requirement->m_iTrick = SKATER_SKITCH;
    }
}

CTrickReq& CConTrickList::FindRequirement(int32_t index) {
    const auto found = std::ranges::find(m_Requirements, index, &CTrickReq::m_iIndex);
    // The first variable with a number creates the requirement, so the list follows the order of
    // the variables, not their numbers. Adding one may move the others, so a pointer to a
    // requirement must not be kept while the list is being read.
    return found != m_Requirements.end() ? *found : m_Requirements.emplace_back(CTrickReq{.m_iIndex = index});
}

void CConTrickList::SetActive(bool on) {
    CCondition::SetActive(on);
    m_Tricks.clear();
    m_pLastDone = nullptr;
    if (on) {
        // The swaps of an earlier run are not undone; with both counts at 0 every requirement is
        // open again.
        m_uiDone = m_uiShown = 0;
        ShowFirstRequirements();
    } else if (m_bDisplayHUD) {
        PostGameEvent(*this, CLASS_HUD, kHudClearTrickList);
        PostGameEvent(*this, CLASS_HUD, kHudItemCounter, 0, MakePayload(WordPair()));
    }
}

void CConTrickList::ShowFirstRequirements() {
    if (m_eOrder == RANDOM_ORDER) return RevealRandomRequirement();
    m_uiShown = m_eOrder == ANY_ORDER ? std::min(m_Requirements.size(), kMostShown) : 1;
    for (size_t position = 0; position < m_uiShown; ++position) {
        // Neighbours with the same trick are sent once: 5, 5, 7 shows as 5 and 7.
        const bool repeats = position > 0 && m_Requirements[position].m_iTrick == m_Requirements[position - 1].m_iTrick;
        if (!repeats) PostRequirement(kHudAddRequiredTrick, m_Requirements[position]);
    }
}

void CConTrickList::RevealRandomRequirement() {
    const size_t unshown = CountUnshown();
    // The unshown ones are at the front. If 1 is drawn from five, it changes places with 4, and
    // positions 0 to 3 remain unshown.
    CTrickReq& drawn = m_Requirements[GetRandom().NextInt(static_cast<uint32_t>(unshown))];
    // Sent before the swap, since `drawn` names a position and would then be another requirement.
    PostRequirement(kHudAddRequiredTrick, drawn);
    std::swap(drawn, m_Requirements[unshown - 1]);
    ++m_uiShown;
    m_fRevealTime = 0;
}

void CConTrickList::Update(float seconds) {
    m_fRevealTime += seconds;
    MirrorCombo();
    switch (m_eOrder) {
        case ANY_ORDER: TickOffInAnyOrder(); break;
        case RANDOM_ORDER: TickOffInRandomOrder(); break;
        default: TickOffInOrder(); break;
    }
    // Comes after the ticking off: tricks that must be landed match only when the combo is closed,
    // and clearing them sooner would lose them.
    if (GetPlayerScore().IsComboClosed()) {
        m_Tricks.clear();
        m_pLastDone = nullptr;
    }
    PostCounter();
    if (m_uiDone >= m_Requirements.size()) SetActive(false);
}

void CConTrickList::MirrorCombo() {
    const std::span<const TrickRecord> combo = GetPlayerScore().GetComboTricks();
    if (combo.empty()) return;
    // The copy grows by one record a frame at most, and it is the newest one.
    if (m_Tricks.size() < combo.size()) return m_Tricks.push_back(combo.back());

    // There is a last record, because the copy is at least as long as the combo, which isn't
    // empty.
    TrickRecord& copy = m_Tricks.back();
    // While the trick stays the same, only its spin and loops are brought up to date.
    if (copy.trick != combo.back().trick) copy = combo.back();
    copy.spin = combo.back().spin;
    copy.skitchLoops = combo.back().skitchLoops;
    copy.grindLoops = combo.back().grindLoops;
}

bool CConTrickList::Matches(const TrickRecord& record, const CTrickReq& requirement) const {
    const bool namesLine = !requirement.m_strGrindLine.empty();
    const bool namesVehicle = !requirement.m_strSkitchObject.empty();
    const bool rodeLine =
        Contains(record.grindLines, requirement.m_strGrindLine) && record.grindLoops >= requirement.m_iGrindLoops;
    const bool rodeVehicle = Contains(record.skitchObjects, requirement.m_strSkitchObject) &&
                             record.skitchLoops >= requirement.m_iSkitchLoops;
    // A line or vehicle that is named must have been ridden for the required loops, whatever else
    // fits.
    if ((namesLine && !rodeLine) || (namesVehicle && !rodeVehicle)) return false;

    // Having ridden the right thing is enough, whatever the trick was.
    if (!IsTrickOfKind(record.trick, requirement.m_iTrick) || record.spin < requirement.m_fSpin)
        return namesLine || namesVehicle;
    // When landing is required, a fitting trick counts only once the combo is closed and intact;
    // otherwise it counts as soon as it is seen.
    return !m_bMustLand || (GetPlayerScore().IsComboClosed() && GetPlayerScore().IsComboIntact());
}

bool CConTrickList::AnyTrickMatches(const CTrickReq& requirement) const {
    return std::ranges::any_of(m_Tricks, [&](const TrickRecord& record) { return Matches(record, requirement); });
}

// Keeps one ride from ticking off two requirements in a row that name the same line or vehicle.
// The second has to wait until Update forgets the last one done at the end of the combo.
bool CConTrickList::IsSameLineAsLast(const CTrickReq& requirement) const {
    const auto isSame = [&](std::string CTrickReq::*name) {
        return !(requirement.*name).empty() && requirement.*name == m_pLastDone->*name;
    };
    return m_pLastDone && (isSame(&CTrickReq::m_strGrindLine) || isSame(&CTrickReq::m_strSkitchObject));
}

void CConTrickList::TickOffInOrder() {
    for (const TrickRecord& record : m_Tricks) {
        // Fetched anew for each trick, as the one before may have moved the list on. A combo can
        // so tick off several requirements in one frame.
        const CTrickReq& due = m_Requirements[m_uiDone];
        if (IsSameLineAsLast(due) || !Matches(record, due)) continue;
        // The pointer stays good because nothing is swapped when the list is done in order.
        m_pLastDone = &due;
        PostRequirement(kHudMarkRequiredTrick, due);
        if (++m_uiDone == m_Requirements.size()) return;
        PostRequirement(kHudAddRequiredTrick, m_Requirements[m_uiDone]);
    }
}

void CConTrickList::TickOffInAnyOrder() {
    for (size_t position = 0; position < m_uiShown; ++position) {
        // Retire puts another requirement in this position, so the same position is tested again.
        while (position < m_uiShown && AnyTrickMatches(m_Requirements[position])) {
            Retire(position);
            if (CountUnshown() == 0) continue;
            // Retire has counted one fewer as shown, and the unshown one that moved in makes up
            // for it. With 12 requirements and 10 shown, finishing position 3 brings in number 11,
            // and 10 are shown again.
            ++m_uiShown;
            PostRequirement(kHudAddRequiredTrick, m_Requirements[position]);
        }
    }
}

void CConTrickList::TickOffInRandomOrder() {
    const bool revealIsDue = m_fRevealTime > Env().Get<CPhysicsManager>().m_fTrickListHUDUpdateTime;
    if (revealIsDue && m_uiShown < kMostShown && CountUnshown() > 0) RevealRandomRequirement();

    // The shown ones lie between the unshown and the done: with 8 requirements, 3 shown and 2
    // done, they are at 3 to 5. After Retire the position isn't advanced, because another
    // requirement now stands there.
    for (size_t position = CountUnshown(); position < m_Requirements.size() - m_uiDone;) {
        if (AnyTrickMatches(m_Requirements[position])) {
            Retire(position);
        } else {
            ++position;
        }
    }
}

/// The last requirement that is still to be done takes its place.
void CConTrickList::Retire(size_t position) {
    PostRequirement(kHudMarkRequiredTrick, m_Requirements[position]);
    --m_uiShown;
    // Counted before the swap, so that the size less the count is the last open position: with
    // five requirements and none done before, 5 - 1 = 4.
    ++m_uiDone;
    std::swap(m_Requirements[position], m_Requirements[m_Requirements.size() - m_uiDone]);
}

void CConTrickList::PostCounter() const {
    const OrmoPtr<CChallenge> challenge = FindEngagedChallenge();
    if (!m_bDisplayHUD || !challenge || std::ranges::count(kChallengesWithCounter, challenge->GetChallengeName()) == 0)
        return;

    WordPair progress(m_uiDone, 0);
    for (const TrickRecord& record : GetPlayerScore().GetComboTricks())
        progress.first += GetLoops(record.skitchLoops, record.grindLoops);
    // A requirement adds its loops to the total, or 1 if it has none: a grind of 3 loops and a
    // plain trick make 4.
    for (const CTrickReq& each : m_Requirements)
        progress.second += std::max(GetLoops(each.m_iSkitchLoops, each.m_iGrindLoops), 1);
    PostGameEvent(*this, CLASS_HUD, kHudItemCounter, 1, MakePayload(progress));
}

void CConTrickList::PostRequirement(HudCommand command, const CTrickReq& requirement) const {
    if (!m_bDisplayHUD) return;
    PostGameEvent(*this, CLASS_HUD, command, 1,
                  MakePayload(WordPair(requirement.m_iTrick, static_cast<int32_t>(requirement.m_fSpin))));
}

}  // namespace zb_skateboarding
