/// Conditions that end when their "pickup_" children have all been collected. Unless "display" is "false" they keep the
/// HUD's counter and arrow up to date.
#pragma once

#include <vector>

#include "game/base/data/trick_ids.h"
#include "game/challenge/conditions/condition.h"
#include "game/challenge/pickups/pickup.h"

namespace zb_skateboarding {

/// "pickups...". With "order" "INORDER" they must be taken as the scene lists them, and touching another fails the
/// challenge unless "failIfOutOfOrder" is "false".
class CConPickups : public CCondition {
public:
    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    OrmoPtr<CSkateObject> CreateChild(std::string_view name) override;
    void AddChild(CSkateObject* child) override;
    void SetActive(bool on) override;
    void Update(float seconds) override;
    int32_t HandleEvent(const Event& event) override;

protected:
    /// Hides a new pickup until the condition starts, and gives it the next place in the order.
    OrmoPtr<CSkateObject> Enlist(CPickUp& pickup);
    uint32_t GetTotal() const { return static_cast<uint32_t>(m_pickups.size()); }
    uint32_t CountCollected() const;
    /// Null unless the event is a contact with one of the pickups.
    OrmoPtr<CPickUp> FindTouched(const Event& event) const;
    void OnTouchInAnyOrder(CPickUp* touched);
    void PostCounter(uint32_t collected, uint32_t total) const;
    /// Once in the condition's life.
    void AnnounceLastItem(uint32_t remaining, uint32_t total);

private:
    void Start();
    void Stop();
    [[nodiscard]] bool IsAnyPickupActive() const;
    /// False for a pickup whose turn has not come.
    [[nodiscard]] bool OnTouchInOrder(const CPickUp& touched);
    void PassTheTurn();
    OrmoPtr<CPickUp> FindNextPickup() const;
    OrmoPtr<CPickUp> FindNearestPickup() const;
    void RefreshArrow();
    void RefreshArrowAfterTouch() const;
    void PointArrowAt(const CPickUp* pickup) const;

    std::vector<OrmoPtr<CPickUp>> m_pickups;
    int32_t m_order = ANY_ORDER;
    uint32_t m_orderIndex = 0;  ///< The next to hand out while loading; afterwards the one whose turn it is.
    float m_arrowTimer = 0;     ///< Seconds until the arrow looks for the nearest pickup again.
    bool m_display = true;
    bool m_failIfOutOfOrder = true;
    bool m_lastItemAnnounced = false;
};

/// "multi_pickups...": two players race for them, and the HUD is told who touched each.
class CConMultiplayerPickups : public CConPickups {
public:
    void SetActive(bool on) override;
    int32_t HandleEvent(const Event& event) override;
};

/// "lancesaurus...", the joust: its gates open one at a time, in random order. One that closes untouched comes again.
class CConSaurusPickups : public CConPickups {
public:
    /// False without a gate.
    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    OrmoPtr<CSkateObject> CreateChild(std::string_view name) override;
    void SetActive(bool on) override;
    void Update(float seconds) override;

private:
    uint32_t CountGates() const { return static_cast<uint32_t>(CountChildren(kTypePickUp)); }
    void OpenNextGate();

    OrmoPtr<CPickUp> m_currentGate;
    std::vector<OrmoPtr<CPickUp>> m_waitingGates;
};

}  // namespace zb_skateboarding
