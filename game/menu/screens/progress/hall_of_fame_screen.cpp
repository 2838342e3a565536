/*
 * Shows one page of records for each spinner value: first the lists that the scene names, then the
 * times of each challenge in kTimedChallenges. FillSpinner and ShowPage must keep to that same
 * order, since ShowPage works out from the index alone which kind of page it is on.
 */
#include "game/menu/screens/progress/hall_of_fame_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/io/text.h"
#include "game/base/options/menu_options.h"
#include "game/save/hall_of_fame.h"

namespace menus {
namespace {

constexpr std::string_view kTimedChallenges[] = {"NEI_R_2", "NEI_R_4", "NEI_P_1", "BOA_R_1", "BOA_R_3",
                                                 "BOA_P_3", "ROO_P_2", "ROO_R_3", "CAS_R_1", "CAS_R_4",
                                                 "CAS_P_3", "SKA_R_2", "SKA_R_3", "SKA_R_4"};
constexpr int32_t kSecondsPerMinute = 60;

/// Towards zero. The value comes from a file, so it may be anything.
int32_t Truncate(float value) {
    // 2e9 lies just inside the int32_t range; casting a float beyond that range is undefined. NaN
    // is caught first because clamp would let it through.
    constexpr float kLargest = 2e9f;
    return std::isnan(value) ? 0 : static_cast<int32_t>(std::clamp(value, -kLargest, kLargest));
}

std::string FormatTime(float seconds) {
    const int32_t whole = Truncate(seconds);
    // 95.5 seconds gives 95 whole ones, and so "1m 35.50s".
    return Format("%dm %d.%02ds", whole / kSecondsPerMinute, whole % kSecondsPerMinute,
                  Truncate((seconds - whole) * 100));
}

}  // namespace

CMenuStateHallOfFame::CMenuStateHallOfFame()
    : CSpinnerScreen("HallOfFameMenu", "menus/Hall_of_Fame/Hall_of_Fame.osf",
                     {"CategorySpinner", "ScrollLeftHOF", "ScrollRightHOF"}) {
    AddWheelList({"ScrollLeftHOF", "ScrollRightHOF", "Player_text_001", "Date_Text_007"});
}

void CMenuStateHallOfFame::FillSpinner(CCaptionSpinner& spinner) {
    spinner.ReadCaptions();
    for (const std::string_view id : kTimedChallenges) {
        const ChallengeInfo* info = MenuOptions().FindChallengeInfo(id);
        // A challenge that isn't found still gets a caption, its id, so that the later captions
        // stay in step with the table.
        spinner.AddCaption(info ? std::string_view(info->text) : id);
    }
}

void CMenuStateHallOfFame::ShowPage(uint32_t index) {
    const CHOFData& hall = HallOfFame();
    // Negative for the record lists; an index equal to kHOFCategoryCount gives 0, the first
    // challenge.
    const int32_t timed = static_cast<int32_t>(index) - kHOFCategoryCount;
    const bool isTime = timed >= 0 && timed < std::ssize(kTimedChallenges);
    const uint32_t count = isTime ? hall.GetTimeCount(kTimedChallenges[timed]) : hall.GetRecordCount(index);
    for (uint32_t row = 0; row < CHOFData::kMaxRecords; ++row) {
        const HOFRecord record = isTime ? hall.GetTime(kTimedChallenges[timed], row) : hall.GetRecord(index, row);
        const std::string amount = isTime ? FormatTime(record.value) : std::to_string(Truncate(record.value));
        SetElementCaption(Format("Player_text_%03u", row + 1), record.name);
        // Rows past the count get a blank amount instead of a formatted number.
        SetElementCaption(Format("Amount_Text_%03u", row + 1), row < count ? amount : "");
        SetElementCaption(Format("Date_Text_%03u", row + 1), record.date);
    }
}

}  // namespace menus
