/// The scrolling credits. After the final challenge the ending movie comes first, and a slideshow runs beside them.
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
    bool UseTransitions() const override { return false; }

private:
    void ResetCredits();
    void StartOutro();
    void Scroll();
    void MoveToBottom(const std::string& element);
    void SetCreditLine(std::string_view line, const std::string& element);
    void AdvanceSlideshow(float seconds);

    CMenuMovie m_outro{*this};
    uint32_t m_newestElement = 0;
    float m_newestHeight = 0;
    size_t m_nextLine = 0;
    uint32_t m_slide = 0;
    float m_slideSecondsLeft = 0;
};

}  // namespace menus
