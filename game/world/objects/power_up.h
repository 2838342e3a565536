/// What a player gains by riding into it.
#pragma once

#include <optional>

#include "game/base/game_events.h"
#include "game/world/world_object.h"

namespace zb_skateboarding {

/// Spins, vanishes when it is taken, and returns after m_fPowerUpRespawnTime. While the player is engaged with a
/// challenge, a new power-up joins that challenge's objects.
class CPowerUp : public CWorldObject {
public:
    explicit CPowerUp(PowerUpKind kind) : m_kind(kind) {}

    /// The kind that a name such as "rocket_01" stands for.
    static std::optional<PowerUpKind> FindKind(std::string_view name);

    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    ObjectType GetType() const override { return kTypePowerUp; }
    PowerUpKind GetKind() const { return m_kind; }
    /// Either way, one that was taken no longer waits to return.
    void SetActive(bool on) override;
    [[nodiscard]] bool IsUpdating() const override { return true; }
    void Update(float seconds) override;
    bool OnTrigger(ISceneElement* other) override;

private:
    PowerUpKind m_kind;
    std::optional<float> m_secondsToReturn;
};

/// A pad that stays where it is and pushes whoever rides over it towards its "speed", in centimetres a second.
class CBoost : public CPowerUp {
public:
    static constexpr float kDefaultSpeed = 1800;

    CBoost() : CPowerUp(POWER_SPEED_BOOST) {}

    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    ObjectType GetType() const override { return kTypeBoost; }
    void Update(float seconds) override;
    bool OnTrigger(ISceneElement* other) override;

private:
    float m_speed = kDefaultSpeed;
};

}  // namespace zb_skateboarding
