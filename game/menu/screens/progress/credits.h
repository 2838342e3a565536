/// The scrolling credits. After the final challenge the ending movie comes first, and a slideshow runs beside them. The
/// wheel rolls them on or back by a line, back as far as their start.
#pragma once

#include "game/menu/base/game_screen.h"
#include "game/menu/screens/progress/menu_movie.h"

namespace menus {

class CMenuStateCredits : public CSkateboardingMenuBase {
public:
    CMenuStateCredits();

    void Enter(bool asScreen) override;
    void Exit() override;
    void Update(float seconds) override;
    /// The ending leads to the tour hub, whatever is asked.
    void GoTo(int32_t id) override;
    [[nodiscard]] bool UseTransitions() const override { return false; }

private:
    void ScrollByWheel(const WheelList& list, int32_t direction) override;
    void ResetCredits();
    void StartOutro();
    /// The lines rise by one step, and the next comes in under them when there is room.
    void Rise();
    /// The reverse of the last Rise, if there was one since the start.
    void Sink();
    void MoveLines(float down);
    void MoveToBottom(const std::string& element);
    void SetCreditLine(std::string_view line, const std::string& element);
    void AdvanceSlideshow(float seconds);

    CMenuMovie m_outro{*this};
    /// The credits' lines come in one after the other, and each is counted: the first is an empty one.
    uint32_t m_newestLine = 0;
    uint32_t m_steps = 0;  ///< Since the start.
    uint32_t m_slide = 0;
    float m_slideSecondsLeft = 0;
};

}  // namespace menus
