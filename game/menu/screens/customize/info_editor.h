/// Who the custom skater is: first and last name (typed in the name popup), nickname, boy or girl, voice, birthday and
/// theme song. The talk button lets the chosen voice be heard. Only accepting stores the names, voice and birthday.
#pragma once

#include <string>

#include "game/menu/screens/customize/customization_menu.h"

namespace menus {

class CMenuStateCustomizeInfo : public CMenuStateCustomizationMenu {
public:
    CMenuStateCustomizeInfo();

    void Enter(bool asScreen) override;
    void ApplyChanges() override;
    void GoTo(int32_t id) override;
    void OnButtonPressed(std::string_view name) override;
    void OnSpinnerChanged(CBaseSpinner& spinner, uint32_t index) override;
    void OnPopupShown(CMenuBase& popup) override;
    void OnPopupClosed(CMenuBase& popup) override;

protected:
    /// The two name rows open the name popup instead.
    void StepRow(size_t row, int32_t delta) override;

private:
    void ReadIdentity();
    void ChooseVoiceItem();
    void SetMonth(int32_t month);
    void OnDayChosen(int32_t day);
    void PlayThemeSong() const;
    void Talk();

    std::string m_firstName;
    std::string m_lastName;
    std::string m_nicknameAtEntry;
    int32_t m_boyGirl = 0;  ///< 1 is a girl.
    int32_t m_voice = 0;
    int32_t m_birthMonth = 0;
    int32_t m_birthDay = 0;  ///< From 0.
    int32_t m_boyGirlAtEntry = 0;
    int32_t m_voiceAtEntry = 0;
    int32_t m_birthMonthAtEntry = 0;
    int32_t m_birthDayAtEntry = 0;
    size_t m_nameRow = 0;  ///< Which name the popup is for.
};

}  // namespace menus
