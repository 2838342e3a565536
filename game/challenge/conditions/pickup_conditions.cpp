/*
 * Tracks which pickups of a group have been collected, keeps the HUD's counter and arrow in step,
 * and switches the condition off when nothing is left to take. While loading, CreateChild hides
 * and numbers the pickups and AddChild lists them; SetActive then switches the children and starts
 * or stops the HUD side. After that, contacts come in through HandleEvent and frames through
 * Update, and both can advance the same turn index and arrow timer. The joust variant works from
 * one current gate and a list of waiting ones instead of the turn index.
 */
#include "game/challenge/conditions/pickup_conditions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/event/scene_element.h"
#include "engine/scene/object/igame_object.h"
#include "game/audio/sound_manager.h"
#include "game/base/data/name_tables.h"
#include "game/base/game_env.h"
#include "game/base/game_events.h"
#include "game/base/options/menu_options.h"
#include "game/base/util/game_util.h"
#include "game/challenge/challenge.h"
#include "game/challenge/npc/engaged.h"
#include "game/challenge/pickups/joust_gate.h"
#include "game/challenge/pickups/token.h"
#include "game/physics/skater_physics.h"
#include "game/skater/player_skater.h"
#include "game/world/level_access.h"
#include "game/world/object_variables.h"

namespace zb_skateboarding {
namespace {

// Children are looked up by exact type, so switching, hiding, counting and the search for the
// nearest one all loop over both.
constexpr ObjectType kPickupTypes[] = {kTypePickUp, kTypeToken};
constexpr float kArrowInterval = 1;  // seconds
/// The arrow prefers pickups within this much of the player's height.
constexpr float kSameFloor = 500;  // cm

/// Such a challenge has the arrow even without the counter.
bool EngagedChallengeNameHasL1() {
    const OrmoPtr<CChallenge> challenge = FindEngagedChallenge();
    return challenge && challenge->GetChallengeName().find("L_1") != std::string::npos;
}

}  // namespace

bool CConPickups::Init(IGameObject* gameObject) {
    const CObjectVariables variables(gameObject);
    // Without the variable the order stays ANY_ORDER; a value that is no known name gives INORDER.
    if (const auto order = variables.FindString("order")) m_order = FindNamedId(*order).value_or(INORDER);
    variables.Read("display", m_display);
    variables.Read("failIfOutOfOrder", m_failIfOutOfOrder);
    return CCondition::Init(gameObject);
}

OrmoPtr<CSkateObject> CConPickups::CreateChild(std::string_view name) {
    const OrmoPtr<CSkateObject> child = CCondition::CreateChild(name);
    const OrmoPtr<CPickUp> pickup = QueryPtr<CPickUp>(child);
    return pickup ? Enlist(*pickup) : child;
}

OrmoPtr<CSkateObject> CConPickups::Enlist(CPickUp& pickup) {
    // The qualified call runs the base class's version, not an override in the pickup's own class.
    pickup.CSkateObject::SetActive(false);
    pickup.CSkateObject::SetShown(false);
    // Three pickups get 0, 1 and 2. PassTheTurn uses these numbers as positions in m_pickups, so
    // pickups must be added in the order in which they were created.
    pickup.SetOrderIndex(m_orderIndex++);
    return &pickup;
}

void CConPickups::AddChild(CSkateObject* child) {
    if (auto pickup = QueryPtr<CPickUp>(child)) m_pickups.push_back(std::move(pickup));
    CCondition::AddChild(child);
}

void CConPickups::SetActive(bool on) {
    CCondition::SetActive(on);
    // The children are switched before Start, because the search for the nearest pickup skips
    // inactive ones.
    for (const ObjectType type : kPickupTypes) SetChildrenActive(type, on);
    on ? Start() : Stop();
}

void CConPickups::Start() {
    PostCounter(CountCollected(), GetTotal());
    ListenForContacts();
    // Loading has left the index at the total. It has to be back at 0 before RefreshArrow, which
    // looks for the pickup with this number.
    m_orderIndex = 0;
    RefreshArrow();
    if (m_order != INORDER) return;
    // Only the first can be collected at the start; PassTheTurn unlocks the others one by one.
    for (CPickUp* pickup : m_pickups) pickup->SetCollectable(pickup->GetOrderIndex() == 0);
}

void CConPickups::Stop() {
    // Not every challenge has pickups of each type.
    for (const ObjectType type : kPickupTypes) (void)SetShownIfType(type, false);
    if (m_display) PostGameEvent(*this, CLASS_HUD, kHudItemCounter, 0, MakePayload(WordPair()));
    // Sent whatever "display" says, since RefreshArrow can also show the arrow for a challenge
    // without the counter.
    PostGameEvent(*this, CLASS_HUD, kHudArrow, 0, MakePayload(CVector3()));
    StopListening();
}

void CConPickups::Update(float seconds) {
    const uint32_t collected = CountCollected();
    if (MenuOptions().GetGameMode() != kGameModeHeadToHead) {
        PostCounter(collected, GetTotal());
        AnnounceLastItem(GetTotal() - collected, GetTotal());
    }
    CCondition::Update(seconds);
    // No contact is reported for a token of an earlier visit, or for a pickup that appears on a skater at rest.
    if (m_order == INORDER && m_orderIndex < GetTotal() && m_pickups[m_orderIndex]->IsCollected()) PassTheTurn();

    // With 3 of 5 collected in any order, only the arrow's timer runs. With 5 of 5, or in another
    // order, the condition ends as soon as no pickup is active any more.
    if (m_order != ANY_ORDER || collected == GetTotal()) {
        if (!IsAnyPickupActive()) SetActive(false);
    } else if ((m_arrowTimer -= seconds) <= 0) {
        RefreshArrow();
    }
}

uint32_t CConPickups::CountCollected() const {
    return static_cast<uint32_t>(
        std::ranges::count_if(m_pickups, [](const CPickUp* pickup) { return pickup->IsCollected(); }));
}

bool CConPickups::IsAnyPickupActive() const {
    return std::ranges::any_of(kPickupTypes, [&](ObjectType type) { return CountChildren(type, true) > 0; });
}

void CConPickups::PostCounter(uint32_t collected, uint32_t total) const {
    if (m_display) PostGameEvent(*this, CLASS_HUD, kHudItemCounter, 1, MakePayload(WordPair(collected, total)));
}

void CConPickups::AnnounceLastItem(uint32_t remaining, uint32_t total) {
    // The exchange stands last, so the flag is set only when the event really goes out. A group of
    // one stays silent, as its only item would be the last from the start.
    if (remaining != 1 || total == 1 || std::exchange(m_lastItemAnnounced, true)) return;
    PostGameEvent(*this, CLASS_CHALLENGE, CHALLENGE_EVENT_ONE_ITEM_LEFT);
}

OrmoPtr<CPickUp> CConPickups::FindTouched(const Event& event) const {
    if (!event.Is(CLASS_OBJECT, OBJECT_COLLISION)) return nullptr;
    // The second object of the contact is looked up among the children. The first is the one that
    // touched it.
    const OrmoPtr<IGameObject> gameObject = QueryPtr<IGameObject>(event.object2);
    return QueryPtr<CPickUp>(GetChildForGameObject(gameObject));
}

int32_t CConPickups::HandleEvent(const Event& event) {
    if (event.Is(CLASS_HUD, HUD_EVENT_ITEM_COUNTER_COLLECTED_ALL)) {
        SetActive(false);
        return kEventConsumed;
    }
    const OrmoPtr<CPickUp> touched = FindTouched(event);
    if (m_order != INORDER) {
        // `touched` may be null: while pickups are active, contact with anything else still
        // refreshes the arrow.
        if (event.Is(CLASS_OBJECT, OBJECT_COLLISION)) OnTouchInAnyOrder(touched);
    } else if (touched && touched->IsWithinReach() && IsFirstPlayerModel(QueryPtr<ISceneElement>(event.object1))) {
        // After a wrong pickup the base class doesn't get the event.
        if (!OnTouchInOrder(*touched)) return kEventConsumed;
    }
    return CCondition::HandleEvent(event);
}

void CConPickups::OnTouchInAnyOrder(CPickUp* touched) {
    if (!IsAnyPickupActive()) return;
    if (touched && touched->IsWithinReach()) touched->SetCollectable(true);
    // RefreshArrowAfterTouch leaves the timer alone, so it is restarted here and Update doesn't
    // search again at once.
    m_arrowTimer = kArrowInterval;
    RefreshArrowAfterTouch();
}

bool CConPickups::OnTouchInOrder(const CPickUp& touched) {
    // One with conditions of its own is touched for many frames, and only the first of them finds it due.
    if (touched.GetOrderIndex() < m_orderIndex) return true;
    // If it is the turn of 2 and the player touches 4, the event carries 4. It is sent even when
    // "failIfOutOfOrder" is off and nothing fails.
    if (touched.GetOrderIndex() > m_orderIndex) {
        m_bFailNow = m_failIfOutOfOrder;
        PostGameEvent(*this, CLASS_CHALLENGE, CHALLENGE_EVENT_WRONG_PICKUP,
                      static_cast<float>(touched.GetOrderIndex()));
        return false;
    }
    PassTheTurn();
    return true;
}

void CConPickups::PassTheTurn() {
    // With three pickups the index goes from 2 to 3 after the last, and there is nothing more to
    // unlock.
    if (++m_orderIndex < GetTotal()) m_pickups[m_orderIndex]->SetCollectable(true);
    RefreshArrowAfterTouch();
}

OrmoPtr<CPickUp> CConPickups::FindNextPickup() const {
    if (m_order == ANY_ORDER) return FindNearestPickup();
    const auto due = std::ranges::find_if(m_pickups, [&](const CPickUp* pickup) {
        // Tokens are passed over, so in order the arrow never points at one. Once the index is
        // past the end, nothing is found.
        return pickup->GetType() == kTypePickUp && pickup->GetOrderIndex() == m_orderIndex;
    });
    return due != m_pickups.end() ? *due : nullptr;
}

OrmoPtr<CPickUp> CConPickups::FindNearestPickup() const {
    const CVector3& player = Env().Get<CPlayerSkater>().GetPhysics().GetPosition();
    const auto rank = [&](const CSkateObject& pickup) {
        const CVector3 centre = pickup.GetCenter();
        // False sorts before true, so the floor decides before the distance: a pickup 300 cm
        // higher and 2000 cm away beats one 600 cm higher and 700 cm away.
        return std::pair(std::abs(centre.y - player.y) >= kSameFloor, centre.Distance(player));
    };
    CSkateObject* nearest = nullptr;
    for (const ObjectType type : kPickupTypes) {
        for (const auto& [name, child] : m_children) {
            if (child->GetType() == type && child->IsActive() && (!nearest || rank(*child) < rank(*nearest)))
                nearest = child;
        }
    }
    return QueryPtr<CPickUp>(nearest);
}

void CConPickups::RefreshArrow() {
    m_arrowTimer = kArrowInterval;
    if (m_display || EngagedChallengeNameHasL1()) PointArrowAt(FindNextPickup());
}

void CConPickups::RefreshArrowAfterTouch() const {
    const OrmoPtr<CPickUp> next = m_display ? FindNextPickup() : nullptr;
    // A joust gate gets no arrow after a touch.
    if (!QueryPtr<CSaurusPickUp>(next)) PointArrowAt(next);
}

void CConPickups::PointArrowAt(const CPickUp* pickup) const {
    // Null leaves the arrow where it was; taking it down is left to Stop.
    if (pickup) PostGameEvent(*this, CLASS_HUD, kHudArrow, 1, MakePayload(pickup->GetCenter()));
}

void CConMultiplayerPickups::SetActive(bool on) {
    CConPickups::SetActive(on);
    for (const HudCommand counter : {kHudPlayer1Counter, kHudPlayer2Counter}) {
        PostGameEvent(*this, CLASS_HUD, counter, 1, MakePayload(WordPair(0, GetTotal())));
    }
}

int32_t CConMultiplayerPickups::HandleEvent(const Event& event) {
    if (const OrmoPtr<CPickUp> touched = FindTouched(event); touched && event.object1) {
        if (const CPlayerSkater* skater = FindPlayerByModel(QueryPtr<ISceneElement>(event.object1))) {
            // The player's number picks the event. The count is taken before the touch is handled,
            // so it is what was left at the moment of contact.
            PostGameEvent(*this, CLASS_CHALLENGE, kChallengePlayer1Pickup + skater->GetPlayer(),
                          static_cast<float>(GetTotal() - CountCollected()));
        }
        OnTouchInAnyOrder(touched);
    }
    // Skips CConPickups::HandleEvent, which would handle the same touch a second time.
    return CCondition::HandleEvent(event);
}

bool CConSaurusPickups::Init(IGameObject* gameObject) {
    // At least one gate is required because SetActive and Update use m_currentGate without a null
    // test.
    return CConPickups::Init(gameObject) && CountGates() > 0;
}

OrmoPtr<CSkateObject> CConSaurusPickups::CreateChild(std::string_view name) {
    if (!name.starts_with("pickup_")) return CCondition::CreateChild(name);
    const OrmoPtr<CSaurusPickUp> gate = CreateObject<CSaurusPickUp>();
    gate->ListenForContacts();
    return Enlist(*gate);
}

void CConSaurusPickups::SetActive(bool on) {
    // Only switching off goes through CConPickups; its way of switching on would open all gates
    // together.
    if (!on) return CConPickups::SetActive(false);
    PostCounter(0, CountGates());
    ListenForContacts();

    // Each start closes all gates and clears their success. The first gate in the scene opens
    // first, and the draw is among the rest.
    m_waitingGates.clear();
    for (uint32_t index = 0; const auto gate = QueryPtr<CPickUp>(GetChildByType(kTypePickUp, index)); ++index) {
        gate->SetActive(false);
        gate->ClearSuccess();
        (index == 0 ? m_currentGate : m_waitingGates.emplace_back()) = gate;
    }
    m_currentGate->SetActive(true);
    CCondition::SetActive(true);
}

void CConSaurusPickups::Update(float seconds) {
    CCondition::Update(seconds);
    if (!m_currentGate->IsActive()) {
        // A last gate that closed without success doesn't end the joust; OpenNextGate opens it
        // again.
        if (m_waitingGates.empty() && m_currentGate->Succeeded()) return SetActive(false);
        OpenNextGate();
    }
    // The open gate counts as one: with 5 gates, 3 waiting and one open, 4 remain and the counter
    // shows 1 of 5.
    const auto remaining = static_cast<uint32_t>(m_waitingGates.size() + m_currentGate->IsActive());
    PostCounter(CountGates() - remaining, CountGates());
    AnnounceLastItem(remaining, CountGates());
}

void CConSaurusPickups::OpenNextGate() {
    if (!m_waitingGates.empty()) {
        const auto drawn = m_waitingGates.begin() + GetRandom().NextInt(static_cast<uint32_t>(m_waitingGates.size()));
        const OrmoPtr<CPickUp> previous = std::exchange(m_currentGate, *drawn);
        m_waitingGates.erase(drawn);
        // The missed gate goes back only after the draw, so it can't come twice in a row while
        // others wait. Adding it before the erase could also invalidate `drawn`.
        if (!previous->Succeeded()) m_waitingGates.push_back(previous);
        Env().Get<CSoundManager>().PlaySound("CHALLENGE_LANCESAURUS_GROWL");
    }
    m_currentGate->SetActive(true);
}

}  // namespace zb_skateboarding
