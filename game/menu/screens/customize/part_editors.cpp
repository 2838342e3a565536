#include "game/menu/screens/customize/part_editors.h"

#include "game/app/skateboarding_app.h"
#include "game/menu/custom/custom_skater_object.h"
#include "game/menu/options/menu_options.h"

namespace menus {
namespace {

constexpr MenuRow kLooksRows[] = {
    {"MENU_OPTION_1", "BodyLeft", "BodyRight", "BodySpinner"},
    {"MENU_OPTION_2", "FaceLeft", "FaceRight", "FaceSpinner"},
    {"MENU_OPTION_3", "SkinLeft", "SkinRight", "SkinSpinner"},
    {"MENU_OPTION_4", "HairColorLeft", "HairColorRight", "HairColorSpinner"},
    {"MENU_OPTION_5", "HairStyleLeft", "HairStyleRight", "HairStyleSpinner"},
};
constexpr int32_t kLooksSlots[std::size(kLooksRows)] = {eSEL_BODY, eSEL_FACE, eSEL_SKINCOLOR, eSEL_HAIRCOLOR,
                                                        eSEL_HAIRSTYLE};

constexpr MenuRow kGearRows[] = {
    {"MENU_OPTION_1", "HelmetLeft", "HelmetRight", "HelmetSpinner"},
    {"MENU_OPTION_2", "GraphicsLeft", "GraphicsRight", "GraphicsSpinner"},
    {"MENU_OPTION_3", "ShirtLeft", "ShirtRight", "ShirtSpinner"},
    {"MENU_OPTION_4", "DesignLeft", "DesignRight", "DesignSpinner"},
    {"MENU_OPTION_5", "PantsLeft", "PantsRight", "PantsSpinner"},
    {"MENU_OPTION_6", "ColorLeft", "ColorRight", "ColorSpinner"},
    {"MENU_OPTION_7", "ShoesLeft", "ShoesRight", "ShoesSpinner"},
    {"MENU_OPTION_8", "ModelLeft", "ModelRight", "ModelSpinner"},
};
constexpr int32_t kGearSlots[std::size(kGearRows)] = {eSEL_HELMET, eSEL_HELMETPATTERN, eSEL_SHIRT, eSEL_SHIRTGRAPHICS,
                                                      eSEL_PANTS,  eSEL_PANTSCOLOR,    eSEL_SHOE,  eSEL_SHOEPATTERN};
/// The print or colour of each piece, which may go only with some of the pieces.
constexpr size_t kGearDependentRows[] = {1, 3, 5, 7};

constexpr MenuRow kBoardRows[] = {
    {"MENU_OPTION_1", "BrandLeft", "BrandRight", "BrandSpinner"},
    {"MENU_OPTION_2", "GraphicsLeft", "GraphicsRight", "GraphicsSpinner"},
    {"MENU_OPTION_3", "GripTapeLeft", "GripTapeRight", "GripTapeSpinner"},
    {"MENU_OPTION_4", "WheelsLeft", "WheelsRight", "WheelsSpinner"},
};
constexpr int32_t kBoardSlots[std::size(kBoardRows)] = {eSEL_BRAND, eSEL_BOARDGRAPHICS, eSEL_BOARDTAPE,
                                                        eSEL_WHEELCOLOR};
constexpr size_t kBoardDependentRows[] = {1, 2, 3};

constexpr int32_t kSpinBoardAnimation = 376;
constexpr int32_t kStandingAnimation = 41;

}  // namespace

// Looks

CMenuStateCustomizeLooks::CMenuStateCustomizeLooks()
    : CMenuStateCustomizationMenu("CustomizeLooksMenu", "menus/customizeLooks/customizeLooks.osf", kLooksRows,
                                  kLooksSlots) {}

void CMenuStateCustomizeLooks::Enter(bool asScreen) {
    CMenuStateCustomizationMenu::Enter(asScreen);
    for (size_t row = 0; row < GetRows().size(); ++row) FillPartSpinner(row);
    SetSpinnersReady();
    // The screen may be kept from a visit with another skater.
    SetRowsAvailable(IsCustomSkaterChosen());
    ShowPreview();
}

void CMenuStateCustomizeLooks::OnPartChanged(int32_t slot) {
    ShowPreview();
    if (slot == eSEL_BODY) MenuOptions().SetCustomBody(m_working[eSEL_BODY]);
}

void CMenuStateCustomizeLooks::GoTo(int32_t id) {
    MenuOptions().SetCustomBody(m_entry[eSEL_BODY]);
    CMenuStateCustomizationMenu::GoTo(id);
}

// Gear

CMenuStateCustomizeGear::CMenuStateCustomizeGear()
    : CMenuStateCustomizationMenu("CustomizeGearMenu", "menus/customizeGear/customizeGear.osf", kGearRows, kGearSlots,
                                  /*reservesCaption=*/true) {}

void CMenuStateCustomizeGear::Enter(bool asScreen) {
    CMenuStateCustomizationMenu::Enter(asScreen);
    for (size_t row = 0; row < GetRows().size(); ++row) FillPartSpinner(row);
    SetSpinnersReady();
    UpdateDependentRows();
    ShowPreview();
}

void CMenuStateCustomizeGear::OnPartChanged(int32_t) {
    UpdateDependentRows();
    ShowPreview();
}

void CMenuStateCustomizeGear::UpdateDependentRows() {
    for (const size_t row : kGearDependentRows) UpdateAvailability(row);
}

// Board

CMenuStateCustomizeBoard::CMenuStateCustomizeBoard()
    : CMenuStateCustomizationMenu("CustomizeBoardMenu", "menus/customizeBoard/customizeBoard.osf", kBoardRows,
                                  kBoardSlots) {}

void CMenuStateCustomizeBoard::Enter(bool asScreen) {
    CMenuStateCustomizationMenu::Enter(asScreen);
    for (size_t row = 0; row < GetRows().size(); ++row) FillPartSpinner(row);
    SetSpinnersReady();
    UpdateDependentRows();
    if (CCustomSkaterObject* preview = GetManager().GetPreviewSkater()) {
        preview->SetBlinkEnabled(true);
        preview->SetIdleAnimationsEnabled(false);
    }
    ShowBoard();
}

void CMenuStateCustomizeBoard::OnPartChanged(int32_t) {
    UpdateDependentRows();
    ShowBoard();
}

void CMenuStateCustomizeBoard::ApplyChanges() {
    HighlightRow(false);
    CMenuStateCustomizationMenu::ApplyChanges();
}

void CMenuStateCustomizeBoard::Exit() {
    if (CCustomSkaterObject* preview = GetManager().GetPreviewSkater()) preview->PlayIdleAnimation(kStandingAnimation);
    DropSpinners();
    CMenuStateCustomizationMenu::Exit();
}

void CMenuStateCustomizeBoard::UpdateDependentRows() {
    for (const size_t row : kBoardDependentRows) UpdateAvailability(row);
}

void CMenuStateCustomizeBoard::ShowBoard() {
    ShowPreview();
    if (CCustomSkaterObject* preview = GetManager().GetPreviewSkater()) preview->PlayIdleAnimation(kSpinBoardAnimation);
}

}  // namespace menus
