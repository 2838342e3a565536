/*
 * Shows options as rows of spinners and writes each change straight through. The base class makes
 * the spinners, passes a change to SetOption by row number and then reads every row back through
 * GetOption. The two screens supply only a table each, in which the row number is the index, so
 * rows and table entries must keep the same order.
 */
#include "game/menu/screens/option_screens.h"

#include <optional>

#include "game/audio/sound_manager.h"
#include "game/base/game_env.h"
#include "game/base/options/display_options.h"
#include "game/base/options/sound_options.h"

namespace menus {
namespace {

constexpr const auto& kDisplayRows = kOptionRows<"Presets", "Shadows", "Particles", "FullscreenFX", "Bystanders",
                                                 "GraphicDetail", "Sight", "Resolution">;

struct DisplaySetting {
    uint32_t (*get)();
    void (*set)(uint32_t value);
};

// The member functions are template arguments because only a lambda without captures converts to a
// plain function pointer. Values of other types are converted to and from uint32_t on the way.
template <auto Get, auto Set>
constexpr DisplaySetting kSetting{[]() -> uint32_t { return (DisplayOptions().*Get)(); },
                                  [](uint32_t value) { (DisplayOptions().*Set)(value); }};

// In the order of kDisplayRows: row 5, "GraphicDetail", reads GetModelDetail and writes SetDetail.
// Too many entries don't compile, but a missing one would leave null pointers at the end.
constexpr DisplaySetting kDisplaySettings[std::size(kDisplayRows)] = {
    kSetting<&CDisplayOptions::GetPreset, &CDisplayOptions::SetPreset>,
    kSetting<&CDisplayOptions::GetShadowsOn, &CDisplayOptions::SetShadowsOn>,
    kSetting<&CDisplayOptions::GetParticlesOn, &CDisplayOptions::SetParticlesOn>,
    kSetting<&CDisplayOptions::GetFullscreenFXOn, &CDisplayOptions::SetFullscreenFXOn>,
    kSetting<&CDisplayOptions::GetBystandersOn, &CDisplayOptions::SetBystandersOn>,
    kSetting<&CDisplayOptions::GetModelDetail, &CDisplayOptions::SetDetail>,
    kSetting<&CDisplayOptions::GetSightDistance, &CDisplayOptions::SetSightDistance>,
    kSetting<&CDisplayOptions::GetScreenResolution, &CDisplayOptions::SetScreenResolution>,
};

constexpr const auto& kSoundRows = kOptionRows<"Music", "Commentary", "Chatter", "Ambients", "SoundFX">;

struct Volume {
    SoundChannel channel;
    std::optional<GameSound> sample;  ///< None for the music, which is playing anyway.
};

// In the order of kSoundRows: a step on row 2, "Chatter", sets the volume of kSkater and plays
// SAMPLE_QUIM.
constexpr Volume kVolumes[std::size(kSoundRows)] = {
    {kMusic, {}},
    {kCommentary, GameSound("SAMPLE_CORLA")},
    {kSkater, GameSound("SAMPLE_QUIM")},
    {kAmbient, GameSound("AMBIENT_GAUNTLET")},
    {kSFX, GameSound("MENU_SCREENWIPE1")},
};

}  // namespace

CMenuStateOptions::CMenuStateOptions(std::string name, std::string_view scenePath, std::span<const MenuRow> rows)
    : CMenuStateButtonMenu(std::move(name), scenePath, kSwooshMedium | kBackIsCancel, rows) {}

void CMenuStateOptions::Enter(bool asScreen) {
    CMenuStateButtonMenu::Enter(asScreen);
    // The spinners must exist before ShowOptions, which uses each one without a check.
    for (size_t row = 0; row < GetRows().size(); ++row) CreateSpinner(row).ReadCaptions();
    ShowOptions();
}

void CMenuStateOptions::OnSpinnerChanged(CBaseSpinner& spinner, uint32_t index) {
    // A spinner that belongs to no row changes no option.
    if (const auto row = FindSpinnerRow(spinner)) SetOption(*row, index);
    // A preset and the single settings change each other.
    ShowOptions();
}

void CMenuStateOptions::ShowOptions() {
    // Values come from the options rather than from the spinner that was turned, so each row shows
    // what the options now hold.
    for (size_t row = 0; row < GetRows().size(); ++row) GetSpinner(row)->SetValue(GetOption(row));
}

CMenuStateDisplayOptions::CMenuStateDisplayOptions()
    : CMenuStateOptions("DisplayOptionsMenu", "menus/displayOptions/displayOptions.osf", kDisplayRows) {}

uint32_t CMenuStateDisplayOptions::GetOption(size_t row) const {
    // The row isn't checked here; it must be one of the screen's own rows, as those from the base
    // class are.
    return kDisplaySettings[row].get();
}

void CMenuStateDisplayOptions::SetOption(size_t row, uint32_t value) {
    kDisplaySettings[row].set(value);
}

CMenuStateSoundOptions::CMenuStateSoundOptions()
    : CMenuStateOptions("SoundOptionsMenu", "menus/SoundOptions/SoundOptions.osf", kSoundRows) {}

uint32_t CMenuStateSoundOptions::GetOption(size_t row) const {
    return SoundOptions().GetVolume(kVolumes[row].channel);
}

void CMenuStateSoundOptions::SetOption(size_t row, uint32_t value) {
    const auto& [channel, sample] = kVolumes[row];
    // The volume is set before the sample starts, so that the sample lets the player hear the new
    // setting.
    SoundOptions().SetVolume(channel, value);
    // The music row has no sample, and an empty optional must not be dereferenced.
    if (sample) Env().Get<CSoundManager>().PlaySound(*sample);
}

}  // namespace menus
