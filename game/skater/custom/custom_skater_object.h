/// The skater that the menus show: the first player's, on an object of a menu scene. It blinks, fidgets and talks, and
/// when its parts change it redoes only what they affect. The waits for the next blink and fidget, and the turn, are
/// shared by every preview, so that a new one carries on where the last was left.
#pragma once

#include <string_view>

#include "game/base/fwd.h"
#include "game/save/custom/custom_skater_manager.h"
#include "game/speech/voice.h"

namespace ormo {
class IEventStream;
class IExpressionAnim;
}  // namespace ormo

namespace zb_skateboarding {

class CAnimManager;

class CCustomSkaterObject : public virtual IObject {
public:
    /// For PlayIdleAnimation.
    static constexpr int32_t kAnyIdleAnimation = 0;

    /// Shows the model on the object's graphic component, or adopts the model that is there. Null detaches.
    void SetGameObject(IGameObject* object);
    void SetModel(IClump* model);
    /// Null before the first build.
    IClump* GetModel() const { return m_model; }

    /// An item that doesn't go with the rest of `record` is shown as the first that does. Nothing without a game
    /// object.
    void Build(const SkaterSelections& record);
    /// The next showing builds everything anew, from the skater's stored record.
    void MarkForRebuild() { m_firstShowPending = true; }
    /// Hiding fades out what is being said.
    void Show(bool show, bool centred);
    void Update(float seconds);

    void SetBlinkEnabled(bool enabled) { m_blinkEnabled = enabled; }
    /// Switched off, it still finishes its turn.
    void SetSpinEnabled(bool enabled) { m_spinEnabled = enabled; }
    void SetIdleAnimationsEnabled(bool enabled) { m_idleAnimationsEnabled = enabled; }
    [[nodiscard]] bool IsBlinkEnabled() const { return m_blinkEnabled; }
    [[nodiscard]] bool AreIdleAnimationsEnabled() const { return m_idleAnimationsEnabled; }

    /// The one playing or last played; none before the first build.
    int32_t GetAnimationId() const;
    [[nodiscard]] bool IsTalking() const { return m_voice.IsPlaying(); }

    void PlayIdleAnimation(int32_t id);
    /// Nothing while the sound is off or something is being said.
    void SpeakLine(int32_t character, std::string_view key, std::string_view name = {});
    void SpeakIdle();

private:
    PartSlotSet FindChangedSlots(const SkaterSelections& record) const;
    void SetGraphic(IClump* model) const;
    void LoadIdleAnimations();
    void SetupExpressionController();
    void StopExpression(std::string_view name) const;
    void PlayTalkie(const DialogLine& line);
    void Blink();
    void Idle(float seconds);
    void Spin(float seconds);

    OrmoPtr<IGameObject> m_gameObject;
    OrmoPtr<IClump> m_model;
    OrmoPtr<CAnimManager> m_animations;
    SkaterFace m_face;
    OrmoPtr<IExpressionController> m_expressions;
    OrmoPtr<IEventStream> m_blinkScript;
    // Kept from one blink or talk to the next.
    OrmoPtr<IExpressionAnim> m_eye;
    OrmoPtr<IExpressionAnim> m_talkie;
    CVoice m_voice{kSkater};

    /// What the model was last built from.
    int32_t m_character = kNoCharacter;
    SkaterSelections m_selections{};

    bool m_blinkEnabled = false;
    bool m_spinEnabled = false;
    bool m_idleAnimationsEnabled = true;
    bool m_fadeTalkie = false;
    bool m_firstShowPending = true;

    /// Every preview goes on with the same ones, since the layer that shows the skater makes a new preview each time
    /// it is entered: one that was left half-way round comes back where it was, its waits running on.
    struct Timers {
        float secondsSinceBlink = 0;
        float secondsIdle = 0;
        float spinAngle = 0;  ///< Radians.
    };
    static Timers& GetSharedTimers();
};

}  // namespace zb_skateboarding
