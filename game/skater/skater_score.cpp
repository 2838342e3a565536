/*
 * Tricks are gathered as records in m_combo, and each point added to a record also feeds the juice
 * meter. CloseCombo turns the records into a total, or into nothing after BreakCombo, and empties
 * the list; an empty list is what "no combo" means everywhere here. Juice changes pass through
 * SetJuice, except when SetJuiceUp pins the meter.
 */
#include "game/skater/skater_score.h"

#include <algorithm>
#include <cmath>

#include "game/base/game_env.h"
#include "game/base/game_events.h"
#include "game/base/tricks/trick_manager.h"
#include "game/physics/physics_manager.h"

namespace zb_skateboarding {
namespace {

// A trick of 100 points pays 100, 70, 49, 34.3 and 24.01, and from the sixth time on 20, where the
// least share takes over.
constexpr float kRepeatFactor = 0.7f;
constexpr float kLeastRepeatShare = 0.2f;
constexpr float kJuicedUpReading = 1.2f;
/// A meter that was full goes on allowing unique tricks down to here.
constexpr float kJuicedUntil = 0.6f;
constexpr float kDegreesPerHalfTurn = 180;

float LookUp(const SortedVectorMap<int32_t, float>& table, int32_t trick) {
    const float* points = table.Find(trick);
    return points ? *points : 0;
}

}  // namespace

// Repeats are counted by name, after an empty one is filled in and before the new record is
// pushed. The returned reference holds only until the combo next changes, as the vector may move
// its records.
TrickRecord& CSkaterScore::AddTrick(int32_t trick, std::string_view name, float points) {
    if (m_combo.empty()) PostGameEvent(m_skater, CLASS_SKATER, SKATER_EVENT_START_TRICK_COMBO);
    if (name.empty()) name = CTrickManager::GetTrickName(trick);
    if (points == 0) points = LookUp(Env().GetScoreTables().points, trick);
    const auto repeats = std::ranges::count(m_combo, name, &TrickRecord::name);

    m_intact = true;
    m_combo.push_back({.trick = trick, .name = std::string(name)});
    AddPoints(points * std::max(std::pow(kRepeatFactor, static_cast<float>(repeats)), kLeastRepeatShare));
    PostGameEvent(m_skater, CLASS_SKATER, SKATER_EVENT_START_TRICK, static_cast<float>(trick),
                  MakePayload(std::string(name)));
    return m_combo.back();
}

void CSkaterScore::HoldTrick(float seconds) {
    if (!m_combo.empty()) AddPoints(LookUp(Env().GetScoreTables().bonus, m_combo.back().trick) * seconds);
}

// A plain ollie is turned into a spin in place, keeping its points, and from then on counts for
// the multiplier. An ollie with two half turns is thus one record with a spin of 360.
void CSkaterScore::AddHalfTurn() {
    const auto isAirTrick = [](int32_t id) {
        return id == SKATER_OLLIE_SPIN || kGrabTricks.Contains(id) || kFlipTricks.Contains(id);
    };
    if (GetLastComboTrick() == SKATER_OLLIE) {
        m_combo.back().trick = SKATER_OLLIE_SPIN;
        m_combo.back().name = CTrickManager::GetTrickName(SKATER_OLLIE_SPIN);
    } else if (!isAirTrick(GetLastComboTrick())) {
        AddTrick(SKATER_OLLIE_SPIN);
    }
    m_combo.back().spin += kDegreesPerHalfTurn;
    AddPoints(LookUp(Env().GetScoreTables().bonus, SKATER_OLLIE_SPIN));
}

// A combo must be running, as the newest record takes the points. With a maximum of 1000, 250
// points raise the juice by 0.25.
void CSkaterScore::AddPoints(float points) {
    m_combo.back().points += points;
    const float full = Env().Get<CPhysicsManager>().m_fJuiceScoreMax;
    if (full > 0) SetJuice(m_juice + points / full);
}

void CSkaterScore::BreakCombo() {
    m_intact = false;
    SetJuice(0);
}

// Points of 50 for an ollie, 100 for a flip and 200 for a grind win 350 * 2 = 700. The records are
// cleared only after their landing events, which read them.
uint32_t CSkaterScore::CloseCombo() {
    if (m_combo.empty()) return 0;
    const uint32_t won = m_intact ? GetComboPoints() * GetMultiplier() : 0;
    m_total += won;
    for (const TrickRecord& record : m_combo) {
        if (m_intact) PostGameEvent(m_skater, CLASS_SKATER, SKATER_EVENT_LAND_TRICK, static_cast<float>(record.trick));
    }
    m_combo.clear();
    PostGameEvent(m_skater, CLASS_SKATER, SKATER_EVENT_LAND_TRICK_COMBO, static_cast<float>(won));
    return won;
}

void CSkaterScore::Update(float seconds) {
    if (m_combo.empty()) SetJuice(m_juice - Env().Get<CPhysicsManager>().m_fJuiceLeakFactor * seconds);
}

uint32_t CSkaterScore::GetComboPoints() const {
    uint32_t sum = 0;
    // Each record is cut to whole points before adding, so 34.3 counts as 34, and a negative one
    // counts as 0.
    for (const TrickRecord& record : m_combo) sum += static_cast<uint32_t>(std::max(record.points, 0.0f));
    return sum;
}

uint32_t CSkaterScore::GetMultiplier() const {
    const auto tricks =
        std::ranges::count_if(m_combo, [](const TrickRecord& record) { return record.trick != SKATER_OLLIE; });
    return std::max(static_cast<uint32_t>(tricks), 1u);
}

float CSkaterScore::GetJuice() const {
    return m_juiceUp ? kJuicedUpReading : m_juice;
}

void CSkaterScore::SetJuiceUp(bool on) {
    m_juiceUp = on;
    if (!on) return;
    // The meter is set directly because SetJuice ignores every change while m_juiceUp is on.
    // Switching it off leaves the meter full, to leak or spill as usual.
    m_juice = 1;
    m_juiced = true;
    PostGameEvent(m_skater, CLASS_SKATER, SKATER_EVENT_JUICE_CHANGE, GetJuice());
}

void CSkaterScore::FillJuice() {
    SetJuice(1);
}

void CSkaterScore::SetJuice(float juice) {
    if (m_juiceUp) return;
    m_juice = std::clamp(juice, 0.0f, 1.0f);
    // The clamp makes the exact comparison with 1 reachable. An event is posted only when the full
    // state flips, not for each change of the meter.
    const bool juiced = m_juiced ? m_juice > kJuicedUntil : m_juice == 1;
    if (std::exchange(m_juiced, juiced) != juiced)
        PostGameEvent(m_skater, CLASS_SKATER, SKATER_EVENT_JUICE_CHANGE, m_juice);
}

}  // namespace zb_skateboarding
