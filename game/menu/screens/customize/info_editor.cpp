/*
 * Shows and edits the custom skater's identity, with each row of the screen tied by its index to a
 * spinner and, for some rows, to a part slot. Enter builds the spinners, ReadIdentity fills them
 * and keeps the values found, and only then are spinner changes listened to. From there
 * OnSpinnerChanged passes each change to the row's own handler. Birthday and voice stay in members
 * and names in the captions until ApplyChanges stores them, while the nickname is stored at once,
 * so GoTo has to put it back.
 */
#include "game/menu/screens/customize/info_editor.h"

#include "game/base/game_env.h"
#include "game/menu/base/menu_effects.h"
#include "game/menu/popups/name_popup.h"
#include "game/save/custom/custom_skater_manager.h"
#include "game/skater/custom/custom_skater_object.h"

namespace menus {
namespace {

// The order is that of kInfoRows and kInfoSlots, which are indexed by these values. The name rows
// must stay 0 and 1, as m_nameRow also picks the box in kNameBoxes.
enum InfoRow : size_t {
    kFirstNameRow,
    kLastNameRow,
    kNicknameRow,
    kBoyGirlRow,
    kVoiceRow,
    kMonthRow,
    kDayRow,
    kSongRow
};

/// The names are typed in: their rows have an entry button and no value of their own.
constexpr MenuRow kNameRows[] = {
    {"MENU_OPTION_1", "FirstNameEnter", "dummyArrow", {}},
    {"MENU_OPTION_2", "LastNameEnter", "dummyArrow", {}},
};
constexpr auto kInfoRows = JoinRows<2, 6>(
    kNameRows,
    kNamedRows<RowNaming::kOption, 3, "Nickname", "BoyGirl", "Voice", "BirthMonth", "BirthDay", "ThemeSong">);
/// The voice row chooses the voice item through boy or girl and the voice.
constexpr int32_t kInfoSlots[std::size(kInfoRows)] = {kNoSlot, kNoSlot, eSEL_NICKNAME, kNoSlot,
                                                      eSEL_ID, kNoSlot, kNoSlot,       eSEL_THEMESONG};

constexpr std::string_view kNameBoxes[] = {"FirstNameBox", "LastNameBox"};
constexpr std::string_view kFirstTalkTopic = "Greeting";

// Indexed by the month from 0. No year is kept, so February has its 29 days.
constexpr int32_t kDaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr IdRange kMonths{0, 11};
// Days count from 0, so 30 is the 31st.
constexpr IdRange kDays{0, 30};
constexpr IdRange kVoices{0, 4};
constexpr IdRange kBoyGirl{0, 1};
constexpr int32_t kGirl = 1;

CCustomSkaterManager& Parts() {
    return Env().Get<CCustomSkaterManager>();
}

/// Values that index tables are taken only when they can.
int32_t InRange(int32_t value, IdRange range) {
    // A bad value becomes the first of the range, not the nearest: a stored day of 40 gives 0, not
    // 30.
    return range.Contains(value) ? value : range.first;
}

/// The character whose lines the voice item speaks, or kNoCharacter.
int32_t GetVoiceCharacter(int32_t voice, int32_t boyGirl) {
    if (!kVoices.Contains(voice)) return kNoCharacter;
    // Each voice has two characters in a row, the boy's and then the girl's: voice 3 for a girl is
    // the first custom voice + 7.
    return kCustomVoices.first + 2 * voice + (boyGirl == kGirl ? 1 : 0);
}

}  // namespace

CMenuStateCustomizeInfo::CMenuStateCustomizeInfo()
    : CMenuStateCustomizationMenu("CustomizeInfoMenu", "menus/customizeInfo/customizeInfo.osf", kInfoRows, kInfoSlots) {
}

// The spinners must exist before ReadIdentity sets them, and SetSpinnersReady comes after it
// because OnSpinnerChanged drops what arrives earlier. Otherwise filling the screen could pass for
// the player's choices.
void CMenuStateCustomizeInfo::Enter(bool asScreen) {
    CMenuStateCustomizationMenu::Enter(asScreen);
    FillPartSpinner(kNicknameRow);
    for (const size_t row : {kBoyGirlRow, kVoiceRow, kMonthRow, kDayRow}) CreateSpinner(row).ReadCaptions();
    FillPartSpinner(kSongRow);
    ReadIdentity();
    SetSpinnersReady();

    // Turning the nickname row writes to the manager at once, so the old nickname is kept here for
    // GoTo.
    m_nicknameAtEntry = Parts().GetNickname();
    SetElementCaption(kNameBoxes[0], m_firstName);
    SetElementCaption(kNameBoxes[1], m_lastName);
    PlayThemeSong();
    ShowPreview();
    // The screen may be kept from a visit with another skater.
    SetRowsAvailable(IsCustomSkaterChosen());
}

// The names are those of the chosen skater; the other values are read in the same way whoever is
// chosen.
void CMenuStateCustomizeInfo::ReadIdentity() {
    const bool custom = IsCustomSkaterChosen();
    m_firstName = custom ? Parts().GetFirstName() : Parts().GetSelectedFirstName();
    m_lastName = custom ? Parts().GetLastName() : Parts().GetSelectedLastName();
    m_boyGirl = InRange(Parts().GetBoyGirlState(), kBoyGirl);
    m_voice = InRange(Parts().GetVoice(), kVoices);
    // The day must be read before SetMonth, which shortens it to fit. A stored day 30 with April
    // (month 3) becomes 29, the 30th.
    m_birthDay = InRange(Parts().GetBirthDay(), kDays);
    GetSpinner(kBoyGirlRow)->SetValue(m_boyGirl);
    GetSpinner(kVoiceRow)->SetValue(m_voice);
    // The month keeps the day inside it.
    SetMonth(InRange(Parts().GetBirthMonth(), kMonths));
    GetSpinner(kMonthRow)->SetValue(m_birthMonth);
    GetSpinner(kDayRow)->SetValue(m_birthDay);

    // Taken after the corrections above, so that GoTo brings back values that can index the
    // tables.
    m_boyGirlAtEntry = m_boyGirl;
    m_voiceAtEntry = m_voice;
    m_birthMonthAtEntry = m_birthMonth;
    m_birthDayAtEntry = m_birthDay;
}

void CMenuStateCustomizeInfo::StepRow(size_t row, int32_t delta) {
    if (row != kFirstNameRow && row != kLastNameRow) return CMenuStateCustomizationMenu::StepRow(row, delta);
    // Kept for OnPopupClosed, which has no other way to tell which name was typed.
    m_nameRow = row;
    GetManager().OpenPopup(kPopupName, this);
}

void CMenuStateCustomizeInfo::OnButtonPressed(std::string_view name) {
    CMenuStateCustomizationMenu::OnButtonPressed(name);
    if (name == "TalkButton") Talk();
}

void CMenuStateCustomizeInfo::OnPopupShown(CMenuBase&) {
    SetGroupActive("highlights", false);
}

// The typed name goes only into the caption, where ApplyChanges reads it, so m_firstName and
// m_lastName keep what was read on entry.
void CMenuStateCustomizeInfo::OnPopupClosed(CMenuBase& popup) {
    const auto* entry = popup.QueryInterface<CMenuStateNamePopup>();
    if (!entry) return;
    SetGroupActive("highlights", true);
    // A cancelled entry reads back empty.
    if (const std::string text = entry->GetText(); !text.empty()) SetElementCaption(kNameBoxes[m_nameRow], text);
}

void CMenuStateCustomizeInfo::OnSpinnerChanged(CBaseSpinner& spinner, uint32_t index) {
    const auto row = AreSpinnersReady() ? FindSpinnerRow(spinner) : std::nullopt;
    if (!row) return;
    const auto value = static_cast<int32_t>(index);
    switch (*row) {
        case kNicknameRow:
            // ChangeSelection takes a step, not an index: from item 4 to spinner value 7 it is 3.
            ChangeSelection(eSEL_NICKNAME, value - m_working[eSEL_NICKNAME]);
            if (const CPartItem* nickname = Parts().GetItem(eSEL_NICKNAME, m_working[eSEL_NICKNAME]))
                Parts().SetNickname(nickname->text);
            break;
        case kBoyGirlRow:
            m_boyGirl = value;
            ChooseVoiceItem();
            break;
        case kVoiceRow:
            m_voice = value;
            ChooseVoiceItem();
            break;
        case kMonthRow: SetMonth(value); break;
        case kDayRow: OnDayChosen(value); break;
        case kSongRow:
            ChangeSelection(eSEL_THEMESONG, value - m_working[eSEL_THEMESONG]);
            PlayThemeSong();
            break;
        default: break;
    }
}

// Finds the item whose id is the character for the present voice and boy or girl. When none has
// it, the slot keeps its former item.
void CMenuStateCustomizeInfo::ChooseVoiceItem() {
    const int32_t character = GetVoiceCharacter(m_voice, m_boyGirl);
    if (character == kNoCharacter) return;
    for (int32_t index = 0; index < Parts().GetCurrentItemCount(eSEL_ID); ++index) {
        if (Parts().GetItem(eSEL_ID, index)->id != character) continue;
        m_working[eSEL_ID] = index;
        return;
    }
}

// Keeps m_birthDay inside the month. Going from the 31st (day 30) to February gives 28, the 29th;
// a day that fits is left alone. The member is set before the spinner, so a change reported by
// SetValue would find the same day.
void CMenuStateCustomizeInfo::SetMonth(int32_t month) {
    m_birthMonth = InRange(month, kMonths);
    const int32_t days = kDaysInMonth[m_birthMonth];
    if (m_birthDay < days) return;
    m_birthDay = days - 1;
    GetSpinner(kDayRow)->SetValue(m_birthDay);
}

// The day spinner isn't shortened for short months, so a day past the month's end is turned into
// the first or last day by the direction of the step. In April, forward from 29 to 30 gives 0, and
// back from 0 to 30 gives 29.
void CMenuStateCustomizeInfo::OnDayChosen(int32_t day) {
    const CCaptionSpinner& spinner = *GetSpinner(kDayRow);
    // Back from the first day, the spinner goes round to its last caption.
    const bool wentBack = day == static_cast<int32_t>(spinner.GetCount()) - 1 && m_birthDay == 0;
    // Without the test for going back, the step from 0 to 30 would count as 30 forward and land on
    // 0 again, so the player could never step back from the first day of a short month.
    const int32_t delta = wentBack ? -1 : day - m_birthDay;
    const int32_t days = kDaysInMonth[m_birthMonth];
    if (day < days) {
        m_birthDay = day;
        return;
    }
    m_birthDay = delta < 1 ? days - 1 : 0;
    GetSpinner(kDayRow)->SetValue(m_birthDay);
}

void CMenuStateCustomizeInfo::PlayThemeSong() const {
    if (const CPartItem* song = Parts().GetItem(eSEL_THEMESONG, m_working[eSEL_THEMESONG])) PlaySong(song->file);
}

void CMenuStateCustomizeInfo::Talk() {
    // The working choices become the current record even when there is no voice item or preview
    // skater to speak.
    Parts().SetCurrentSkaterRecord(m_working);
    const CPartItem* voice = Parts().GetItem(eSEL_ID, m_working[eSEL_ID]);
    CCustomSkaterObject* preview = GetManager().GetPreviewSkater();
    if (voice && preview) preview->SpeakLine(voice->id, kFirstTalkTopic);
}

// The names are written both as the custom skater's and as the selected skater's, so the two
// agree. For another skater only the base's part is done.
void CMenuStateCustomizeInfo::ApplyChanges() {
    if (IsCustomSkaterChosen()) {
        const std::string first = GetElementCaption(kNameBoxes[0]);
        const std::string last = GetElementCaption(kNameBoxes[1]);
        Parts().SetFirstName(first);
        Parts().SetLastName(last);
        Parts().SetSelectedFirstName(first);
        Parts().SetSelectedLastName(last);
        Parts().SetBirthMonth(m_birthMonth);
        Parts().SetBirthDay(m_birthDay);
        Parts().SetVoice(m_voice);
        Parts().SetBoyGirlState(m_boyGirl);
    }
    CMenuStateCustomizationMenu::ApplyChanges();
}

// Leaves without keeping the changes. The typed names need no undoing, since they were only in the
// captions.
void CMenuStateCustomizeInfo::GoTo(int32_t id) {
    Parts().SetNickname(m_nicknameAtEntry);
    m_boyGirl = m_boyGirlAtEntry;
    m_voice = m_voiceAtEntry;
    m_birthMonth = m_birthMonthAtEntry;
    m_birthDay = m_birthDayAtEntry;
    CMenuStateCustomizationMenu::GoTo(id);
}

}  // namespace menus
