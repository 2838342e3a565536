/// The conditions that watch one thing each. Those that a variable declares are dropped when its value is 0, empty or
/// not "true". "The skater" is the first player's.
#pragma once

#include "game/challenge/conditions/condition.h"

namespace zb_skateboarding {

class CSkater;

/// "time": starts the HUD's timer, and ends with it.
class CConTime : public CCondition {
public:
    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    void SetActive(bool on) override;
    int32_t HandleEvent(const Event& event) override;

private:
    float m_fTime = 0;  ///< Seconds.
};

/// Ends when the skater has been seen doing a move, and has stopped since.
class ConStop : public CCondition {
public:
    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    void SetActive(bool on) override;
    void Update(float seconds) override;

protected:
    ConStop(std::string_view name, std::string_view variable) : m_variable(variable) { SetName(name); }

    [[nodiscard]] virtual bool IsDoing(const CSkater& skater) const = 0;
    [[nodiscard]] virtual bool HasStopped(const CSkater& skater) const = 0;

private:
    std::string_view m_variable;
    bool m_bSeenDoing = false;
};

/// A hop from rail to rail is no stop.
class CConGrind : public ConStop {
public:
    CConGrind() : ConStop("fail_grind", "stopGrinding") {}

private:
    [[nodiscard]] bool IsDoing(const CSkater& skater) const override;
    [[nodiscard]] bool HasStopped(const CSkater& skater) const override;
};

class CConSkitch : public ConStop {
public:
    CConSkitch() : ConStop("fail_skitch", "stopSkitching") {}

private:
    [[nodiscard]] bool IsDoing(const CSkater& skater) const override;
    [[nodiscard]] bool HasStopped(const CSkater& skater) const override;
};

class CConManual : public ConStop {
public:
    CConManual() : ConStop("fail_manual", "stopManualing") {}

private:
    [[nodiscard]] bool IsDoing(const CSkater& skater) const override;
    [[nodiscard]] bool HasStopped(const CSkater& skater) const override { return !IsDoing(skater); }
};

/// "objectVisibleWhileMoving": ends when the skater moves, other than in a power slide, while that object is shown.
/// An object that doesn't exist counts as hidden.
class CConRedLight : public CCondition {
public:
    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    void SetActive(bool on) override;
    void Update(float seconds) override;

private:
    std::string m_strObject;
    OrmoPtr<CSkateObject> m_pObject;
};

/// "score": ends when that many points have been landed since it was switched on.
class CConScore : public CCondition {
public:
    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    void SetActive(bool on) override;
    void Update(float seconds) override;

private:
    int32_t m_iTarget = 0;
    int32_t m_iBaseline = 0;
};

/// "leave...": ends when no player is inside its trigger.
class CConLeave : public CCondition {
public:
    void Update(float seconds) override;
};

/// "touch_...": is off just for as long as its trigger touches the level's "touchObject", or else a player.
class CConTouch : public CCondition {
public:
    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    [[nodiscard]] bool IsUpdating() const override { return true; }
    void Update(float seconds) override;

private:
    std::string m_strTouchObject;
};

}  // namespace zb_skateboarding
