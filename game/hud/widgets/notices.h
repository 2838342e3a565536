/// Texts that come by themselves and leave again: the music's title, what was unlocked, and what is being said.
#pragma once

#include <deque>
#include <string>

#include "game/hud/hud_widget.h"

namespace zb_skateboarding {

class CHUDMusicTrack : public CHUDWidget {
public:
    /// `group` is a "music" of the layouts.
    CHUDMusicTrack(const HudContext& context, COverlayElement& group);
    void Show(std::string_view name, std::string_view title);
    /// It makes way for the dialog box.
    void OnEvent(const Event& event) override;

private:
    const float m_seconds;
    COverlayElement& m_group;
    CFader& m_fader;
};

/// One unlock, reward or restart after the other.
class CHUDNotices : public CHUDWidget {
public:
    explicit CHUDNotices(const HudContext& context);
    void Update(float seconds) override;
    void OnEvent(const Event& event) override;

private:
    void Queue(std::string text);

    const float m_seconds;
    COverlayElement& m_group;
    CFader& m_fader;
    std::deque<std::string> m_waiting;
};

/// The words and the nodding head of whoever speaks, unless the dialog box has their place.
class CHUDSubtitles : public CHUDWidget {
public:
    /// `group` is a "subtitle" of the layouts.
    CHUDSubtitles(const HudContext& context, COverlayElement& group);
    void Update(float seconds) override;

private:
    COverlayElement& m_group;
    COverlayElement& m_text;
    COverlayElement& m_plate;
    COverlayElement& m_portrait;
    const COverlayElement& m_dialogBox;
    const COverlayElement& m_intro;
    CFader& m_fader;
    float m_nodPhase = 0;
};

}  // namespace zb_skateboarding
