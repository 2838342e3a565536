/*
 * Runs three editors made of part rows, which differ in what follows a change. In each, Enter
 * fills a spinner per row from its slot before SetSpinnersReady, then brings the preview up to
 * date. OnPartChanged refreshes the preview, and for gear and board it first checks again the rows
 * that depend on another choice. The looks also pass the body on to the menu options, and the
 * board keeps the skater in an animation that Exit must end.
 */
#include "game/menu/screens/customize/part_editors.h"

#include "game/base/game_env.h"
#include "game/base/options/menu_options.h"
#include "game/skater/custom/custom_skater_object.h"

namespace menus {
namespace {

constexpr const auto& kLooksRows = kOptionRows<"Body", "Face", "Skin", "HairColor", "HairStyle">;
// Each slot belongs to the row at the same index. Too many slots won't compile, but a missing one
// would silently become 0, so rows and slots must be changed together.
constexpr int32_t kLooksSlots[std::size(kLooksRows)] = {eSEL_BODY, eSEL_FACE, eSEL_SKINCOLOR, eSEL_HAIRCOLOR,
                                                        eSEL_HAIRSTYLE};

constexpr const auto& kGearRows =
    kOptionRows<"Helmet", "Graphics", "Shirt", "Design", "Pants", "Color", "Shoes", "Model">;
// Each piece is followed by its print or colour, so the dependent rows are the odd ones. A new row
// in between would shift the indices in kGearDependentRows.
constexpr int32_t kGearSlots[std::size(kGearRows)] = {eSEL_HELMET, eSEL_HELMETPATTERN, eSEL_SHIRT, eSEL_SHIRTGRAPHICS,
                                                      eSEL_PANTS,  eSEL_PANTSCOLOR,    eSEL_SHOE,  eSEL_SHOEPATTERN};
/// The print or colour of each piece, which may go only with some of the pieces.
constexpr size_t kGearDependentRows[] = {1, 3, 5, 7};

constexpr const auto& kBoardRows = kOptionRows<"Brand", "Graphics", "GripTape", "Wheels">;
constexpr int32_t kBoardSlots[std::size(kBoardRows)] = {eSEL_BRAND, eSEL_BOARDGRAPHICS, eSEL_BOARDTAPE,
                                                        eSEL_WHEELCOLOR};
// Everything but row 0, the brand.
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

// The body reaches the menu options as soon as it is turned, before anything is accepted, which is
// why GoTo has to write the entry value back.
void CMenuStateCustomizeLooks::OnPartChanged(int32_t slot) {
    ShowPreview();
    if (slot == eSEL_BODY) MenuOptions().SetCustomBody(m_working[eSEL_BODY]);
}

void CMenuStateCustomizeLooks::GoTo(int32_t id) {
    // m_entry still holds the body from before the changes, while m_working has the one being
    // tried.
    MenuOptions().SetCustomBody(m_entry[eSEL_BODY]);
    CMenuStateCustomizationMenu::GoTo(id);
}

// Gear

CMenuStateCustomizeGear::CMenuStateCustomizeGear()
    : CMenuStateCustomizationMenu("CustomizeGearMenu", "menus/customizeGear/customizeGear.osf", kGearRows, kGearSlots,
                                  /*reservesCaption=*/true) {}

// Rows aren't locked by skater here, only by whether a print or colour goes with the chosen piece.
// That is checked after the spinners have been filled.
void CMenuStateCustomizeGear::Enter(bool asScreen) {
    CMenuStateCustomizationMenu::Enter(asScreen);
    for (size_t row = 0; row < GetRows().size(); ++row) FillPartSpinner(row);
    SetSpinnersReady();
    UpdateDependentRows();
    ShowPreview();
}

// The changed slot doesn't matter: all four dependent rows are checked again, before the preview
// is shown.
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
    // There may be no preview skater, and the editor then works without one. Its own idle
    // animations are turned off before ShowBoard starts the spin.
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

// The preview belongs to the menu manager rather than to this screen, so without the standing
// animation it would be left spinning the board.
void CMenuStateCustomizeBoard::Exit() {
    if (CCustomSkaterObject* preview = GetManager().GetPreviewSkater()) preview->PlayIdleAnimation(kStandingAnimation);
    DropSpinners();
    CMenuStateCustomizationMenu::Exit();
}

void CMenuStateCustomizeBoard::UpdateDependentRows() {
    for (const size_t row : kBoardDependentRows) UpdateAvailability(row);
}

// Called on entry and after each change, so the spin is asked for again whenever the preview has
// been refreshed.
void CMenuStateCustomizeBoard::ShowBoard() {
    ShowPreview();
    if (CCustomSkaterObject* preview = GetManager().GetPreviewSkater()) preview->PlayIdleAnimation(kSpinBoardAnimation);
}

}  // namespace menus
