/// The editors whose rows are all part slots: the looks (only for the custom skater), the gear and the board. Some
/// items go only with a certain choice in another slot; those that don't fit are passed over.
#pragma once

#include "game/menu/screens/customize/customization_menu.h"

namespace menus {

/// Body, face, skin, hair colour and hair style. The body also chooses the custom skater's own tricks.
class CMenuStateCustomizeLooks : public CMenuStateCustomizationMenu {
public:
    CMenuStateCustomizeLooks();

    void Enter(bool asScreen) override;
    void GoTo(int32_t id) override;

protected:
    void OnPartChanged(int32_t slot) override;
};

/// Helmet, shirt, pants and shoes, and the print or colour of each.
class CMenuStateCustomizeGear : public CMenuStateCustomizationMenu {
public:
    CMenuStateCustomizeGear();

    void Enter(bool asScreen) override;

protected:
    void OnPartChanged(int32_t slot) override;

private:
    void UpdateDependentRows();
};

/// Brand, graphics, grip tape and wheels; the last three follow the brand. The skater spins the board meanwhile.
class CMenuStateCustomizeBoard : public CMenuStateCustomizationMenu {
public:
    CMenuStateCustomizeBoard();

    void Enter(bool asScreen) override;
    void Exit() override;
    void ApplyChanges() override;

protected:
    void OnPartChanged(int32_t slot) override;

private:
    void UpdateDependentRows();
    void ShowBoard();
};

}  // namespace menus
