/// One voice of the talkies manager. It streams one clip at a time, and lets go of it as soon as it has ended, since
/// streams are few.
#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "game/base/fwd.h"
#include "game/base/options/sound_options.h"

namespace ormo {
class IExpressionAnim;
class IExpressionController;
class ISound;
}  // namespace ormo

namespace zb_skateboarding {

struct DialogLine;

/// Whose lines a character says: the custom skater borrows those of the voice chosen for it.
int32_t GetSpeaker(int32_t character);

/// The line's clip, in the audio folder.
std::string GetTalkiePath(const DialogLine& line);
/// The mouth stream beside a clip, as text; a binary one of the same name stands in for it.
std::string GetMouthStreamPath(std::string_view clipPath);

class CVoice {
public:
    explicit CVoice(SoundChannel volume) : m_volume(volume) {}
    ~CVoice() { Stop(); }

    /// `head` may be null; else its "talkie" expression follows the clip. A clip that doesn't load is not said.
    void Say(const DialogLine& line, IExpressionController* head);
    void Stop();
    /// Lowers the volume by `step`, and stops once little is left.
    void Fade(float step);
    void SetPaused(bool paused);
    void Update(float seconds);

    /// Null while silent, but not while paused.
    const DialogLine* GetLine() const { return m_line; }
    [[nodiscard]] bool IsPlaying() const;
    float GetSecondsSilent() const { return m_secondsSilent; }

private:
    void MoveMouth(IExpressionController& head, std::string_view clipPath);

    const SoundChannel m_volume;
    const DialogLine* m_line = nullptr;
    OrmoPtr<ISound> m_sound;
    OrmoPtr<IExpressionAnim> m_mouth;
    float m_secondsSilent = std::numeric_limits<float>::infinity();
};

}  // namespace zb_skateboarding
