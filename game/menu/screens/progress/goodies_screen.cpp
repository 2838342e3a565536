/*
 * Lists the goodies eight rows at a time, opens a message box on the chosen one, and plays its
 * bonus video once the box is confirmed. Enter loads the texts and lock states into m_goodies; the
 * rows show a window of that array, so a row's goodie is m_rows.GetFirst() plus the row. The
 * choice stays in m_selected, which the popup callbacks read later. While a video shows, buttons,
 * paging and menu actions don't reach the list, and EndVideo is the one way back.
 */
#include "game/menu/screens/progress/goodies_screen.h"

#include <algorithm>

#include "engine/core/io/text.h"
#include "engine/input/input_device.h"
#include "game/audio/music_manager.h"
#include "game/base/data/data_loader.h"
#include "game/base/game_env.h"
#include "game/menu/base/numbered_elements.h"
#include "game/menu/popups/message_box.h"
#include "game/menu/screens/progress/spinner_screen.h"

namespace menus {
namespace {

constexpr int32_t kRowCount = 8;
constexpr size_t kName = 0;
constexpr size_t kDescription = 1;
constexpr std::string_view kScrollUp = "scrollGoodiesUp";
constexpr std::string_view kScrollDown = "scrollGoodiesDown";

constexpr NumberedElements kRowButtons{"select_button", "", kRowCount};

}  // namespace

std::string_view CMenuStateGoodies::Goodie::GetText(size_t index) const {
    // Either list may be shorter than asked for, so the index is checked. The view points into
    // this goodie's own strings and holds only until LoadGoodies replaces them.
    const std::vector<std::string>& current = unlocked ? texts.unlocked : texts.locked;
    return index < current.size() ? std::string_view(current[index]) : std::string_view();
}

CMenuStateGoodies::CMenuStateGoodies()
    : CSkateboardingMenuBase("GoodiesMenu", "menus/Goodies/goodies.osf", kPageLayers), m_rows(kRowCount) {
    AddWheelList({kScrollUp, kScrollDown, "select_button1", "select_button8"});
}

void CMenuStateGoodies::Enter(bool asScreen) {
    CSkateboardingMenuBase::Enter(asScreen);
    // The goodies must be loaded and the window reset before RefreshList, which reads both.
    LoadGoodies();
    m_rows.Reset();
    RefreshList();
    FocusRow(0);
    const auto unlocked = static_cast<int32_t>(std::ranges::count_if(m_goodies, &Goodie::unlocked));
    SetElementCaption("NUMBERS_total_goodies_unlocked", Format("%i of %i", unlocked, kGoodieCount));
}

void CMenuStateGoodies::Exit() {
    // Leaving in mid-video must bring back menu drawing and the cursor, which the movie switched
    // off. Without a video this does nothing.
    EndVideo();
    CSkateboardingMenuBase::Exit();
}

void CMenuStateGoodies::Update(float seconds) {
    CSkateboardingMenuBase::Update(seconds);
    // IsShowing is asked first because Draw demands a movie. Draw only reports the end; the
    // cleanup is left to EndVideo.
    if (m_video.IsShowing() && !m_video.Draw()) EndVideo();
}

bool CMenuStateGoodies::OnKeyDown(const Event& event) {
    if (!m_video.IsShowing() || event.elementID != kKeyEscape) return CSkateboardingMenuBase::OnKeyDown(event);
    EndVideo();
    return true;
}

void CMenuStateGoodies::OnMenuAction(MenuAction action, uint32_t controller) {
    if (!m_video.IsShowing()) {
        CSkateboardingMenuBase::OnMenuAction(action, controller);
    } else if (action == kActionCancel || action == kActionPause) {
        EndVideo();
    }
}

void CMenuStateGoodies::OnButtonPressed(std::string_view name) {
    if (m_video.IsShowing()) return;
    if (name == kScrollUp) Scroll(-1);
    if (name == kScrollDown) Scroll(1);
    if (const auto row = kRowButtons.Find(name)) SelectRow(*row);
}

void CMenuStateGoodies::OnRolloverOn(const Rollover& rollover) {
    CSkateboardingMenuBase::OnRolloverOn(rollover);
    if (const auto row = kRowButtons.Find(rollover.element.GetName())) FocusRow(*row);
}

void CMenuStateGoodies::OnPopupShown(CMenuBase& popup) {
    const Goodie& goodie = m_goodies[m_selected];
    if (auto* box = popup.QueryInterface<CMessageBox>()) {
        // The box's kind follows the goodie's number, not its state: a locked video still gets the
        // movie box, and the unlocked flag is passed beside it.
        box->Setup(kBonusVideoGoodies.Contains(m_selected) ? kBoxMovie : kBoxGoodie, goodie.GetText(kDescription),
                   goodie.unlocked);
    }
}

void CMenuStateGoodies::OnPopupClosed(CMenuBase& popup) {
    const auto* box = popup.QueryInterface<CMessageBox>();
    // Any other popup gives a null box. Confirming a goodie that is no video is harmless, since
    // PlayBonusVideo sorts those out.
    if (box && box->GetResult()) PlayBonusVideo();
}

std::array<GoodieTexts, kGoodieCount> LoadGoodieTexts() {
    std::array<GoodieTexts, kGoodieCount> texts;
    // A loader of its own, so that no binding outlives the texts.
    const OrmoPtr<CDataLoader> loader = MakeDataLoader();
    // The names count from 1, so texts[0] is bound to "UNLOCKABLE1". The bindings must stand
    // before the load, which fills the texts through them.
    for (int32_t i = 0; i < kGoodieCount; ++i) loader->GetVariables().Bind(Format("UNLOCKABLE%d", i + 1), texts[i]);
    const std::string path = Env().GetPaths().m_strXMLPath + "goodies.xml";
    // Shipped data: a fault in it is fatal.
    (void)loader->LoadVariablesFile(path);
    const CXmlDocumentScope scope(path);
    for (int32_t i = 0; i < kGoodieCount; ++i) {
        if (texts[i].locked.empty())
            ReportXmlFault(
                Format("the goodie \"UNLOCKABLE%d\" has no \"variable\" element, and would show no text.", i + 1));
    }
    return texts;
}

void CMenuStateGoodies::LoadGoodies() {
    std::array<GoodieTexts, kGoodieCount> texts = LoadGoodieTexts();
    for (int32_t i = 0; i < kGoodieCount; ++i) m_goodies[i] = {std::move(texts[i]), IsGoodieUnlocked(i)};
}

void CMenuStateGoodies::RefreshList() {
    for (int32_t row = 0; row < kRowCount; ++row) {
        // The index isn't checked here: it needs a window that ends within kGoodieCount.
        const Goodie& goodie = m_goodies[m_rows.GetFirst() + row];
        const auto show = [&](const std::string& element, std::string_view text) {
            SetElementFont(element, goodie.unlocked ? "BlockBE_18pt_white_W_Black" : "BlockBE_18pt_gray_W_Black");
            SetElementCaption(element, text);
        };
        show(Format("STATUS_Goodies_Text_%03d", row + 1), goodie.unlocked ? "UNLOCKED" : "LOCKED");
        show(Format("ITEM_Goodies_Text_%03d", row + 1), goodie.GetText(kName));
    }
    SetElementEnabled(kScrollUp, m_rows.GetFirst() > 0);
    // With the first row at 3, goodies 3 to 10 show, and down stays enabled as long as 11 is below
    // kGoodieCount.
    SetElementEnabled(kScrollDown, m_rows.GetFirst() + kRowCount < kGoodieCount);
}

void CMenuStateGoodies::Scroll(int32_t delta) {
    if (m_rows.Scroll(delta, kGoodieCount)) RefreshList();
}

bool CMenuStateGoodies::OnPage(int32_t direction) {
    if (m_video.IsShowing()) return true;
    if (m_rows.ScrollPage(direction, kGoodieCount)) {
        RefreshList();
    } else {
        // At that end already: the light goes to the row at the end, so that the first and the last can be reached.
        FocusRow(direction > 0 ? kRowCount - 1 : 0);
    }
    return true;
}

void CMenuStateGoodies::MoveFocus(int32_t delta) {
    // On row 7, a step of 1 is clamped back to 7. The unchanged row means that the edge was hit,
    // so the list scrolls under the light instead.
    const int32_t row = std::clamp(m_focusedRow + delta, 0, kRowCount - 1);
    if (row == m_focusedRow) Scroll(delta);
    FocusRow(row);
}

void CMenuStateGoodies::FocusRow(int32_t row) {
    m_focusedRow = row;
    for (int32_t i = 0; i < kRowCount; ++i)
        SetElementFrame(kRowButtons.GetName(i), i == row ? kGuiHighlighted : kGuiNormal);
}

void CMenuStateGoodies::SelectRow(int32_t row) {
    // Set before the popup opens, because OnPopupShown reads it.
    m_selected = m_rows.GetFirst() + row;
    GetManager().OpenPopup(kPopupMessageBox, this);
}

void CMenuStateGoodies::PlayBonusVideo() {
    if (!kBonusVideoGoodies.Contains(m_selected) || !m_goodies[m_selected].unlocked) return;
    Env().Get<CMusicManager>().StopTrack();
    // Movies count from the first goodie of the range: that one plays BonusVideo1, and the one two
    // places on plays BonusVideo3.
    if (m_video.Start(Format("movie/BonusVideo%d.da2", m_selected - kBonusVideoGoodies.first + 1)))
        SetSelectButtonsActive(false);
}

void CMenuStateGoodies::EndVideo() {
    // Keeps the call from Exit from starting a new track when no video was showing.
    if (!m_video.IsShowing()) return;
    m_video.Stop();
    SetSelectButtonsActive(true);
    FocusRow(m_focusedRow);
    Env().Get<CMusicManager>().PlayNextTrack();
}

}  // namespace menus
