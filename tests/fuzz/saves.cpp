// Save files: a tour, and each section of the global document, read from the same text.
#include "game/base/options/display_options.h"
#include "game/base/options/gameplay_options.h"
#include "game/base/options/sound_options.h"
#include "game/save/hall_of_fame.h"
#include "game/save/tour_data.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr std::string_view kSections[] = {"tour", "display", "sound", "gameplay", "hall of fame"};
    fuzz::Start();
    fuzz::Bytes bytes(data, size);
    const std::string_view section = fuzz::TakeFormat(bytes, kSections);
    const std::string_view text = fuzz::AsText(bytes);
    if (section == "tour") zb_skateboarding::CTourData().Load(text);
    if (section == "display") zb_skateboarding::DisplayOptions().Load(text);
    if (section == "sound") zb_skateboarding::SoundOptions().Load(text);
    if (section == "gameplay") zb_skateboarding::GameplayOptions().Load(text);
    if (section == "hall of fame") zb_skateboarding::HallOfFame().Load(text);
    return 0;
}
