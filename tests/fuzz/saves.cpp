// Save files: a tour, and each section of the global document, read from the same text by an application that has
// loaded nothing else.
#include <vector>

#include "engine/core/container/sequence.h"
#include "engine/core/xml/parser.h"
#include "game/app/skateboarding_app.h"
#include "game/base/data/data_loader.h"
#include "game/base/input/input_mgr.h"
#include "game/base/options/display_options.h"
#include "game/base/options/gameplay_options.h"
#include "game/base/options/menu_options.h"
#include "game/base/options/sound_options.h"
#include "game/save/hall_of_fame.h"
#include "game/save/tour_data.h"
#include "game/save/unlockables_mgr.h"
#include "tests/fuzz/fuzz_support.h"

namespace zb_skateboarding {
namespace {

void StartApp() {
    static const bool started = [] {
        fuzz::Start();
        SetApp(ormo::CreateObject<CSkateboardingApp>());
        SetMenuOptions(ormo::CreateObject<CMenuOptions>());
        App().GetManagers().dataLoader = MakeDataLoader();
        App().GetManagers().unlockables = ormo::CreateObject<CUnlockablesMgr>();
        for (auto& input : App().GetManagers().input) input = ormo::CreateObject<CInputMgr>();
        return true;
    }();
    (void)started;
}

}  // namespace
}  // namespace zb_skateboarding

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zb_skateboarding;
    static constexpr std::string_view kSections[] = {"tour", "display", "sound", "gameplay", "hall of fame"};
    StartApp();
    fuzz::Bytes bytes(data, size);
    const std::string_view section = fuzz::TakeFormat(bytes, kSections);
    const std::string_view text = fuzz::AsText(bytes);
    // A save that is not XML at all ends the game with a named error, which the checksum keeps from happening to a
    // file that was damaged on the disk; what the sections make of well-formed text is fuzzed here.
    const auto contents = ormo::CreateObject<ormo::CByteSeq>(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    if (!ormo::CreateObject<ormo::CDOMParser>()->Parse("input.xml", contents)) return 0;
    if (section == "tour") CTourData().Load(text);
    if (section == "display") DisplayOptions().Load(text);
    if (section == "sound") SoundOptions().Load(text);
    if (section == "gameplay") GameplayOptions().Load(text);
    if (section == "hall of fame") HallOfFame().Load(text);
    return 0;
}
