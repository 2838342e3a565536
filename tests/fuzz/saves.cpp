// The player's files, read as the game reads them, by an application that has loaded nothing else: the global file
// and a tour through the saves, whose stored bytes are whole, and a skater's file beside them. A damaged one must be
// reported and asked about, never end the game.
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/app/skateboarding_app.h"
#include "game/base/data/data_loader.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/input/input_mgr.h"
#include "game/base/options/display_options.h"
#include "game/base/options/gameplay_options.h"
#include "game/base/options/menu_options.h"
#include "game/base/options/sound_options.h"
#include "game/save/hall_of_fame.h"
#include "game/save/save_load.h"
#include "game/save/storage/idata_saver.h"
#include "game/save/unlockables_mgr.h"
#include "tests/fuzz/fuzz_support.h"

namespace zb_skateboarding {
namespace {

/// Keeps the files in memory, and gives up on each damaged one, as a player would who is asked and can't mend it.
class CMemorySaver : public ormo::IDataSaver {
public:
    void Save(std::string_view name, std::span<const uint8_t> data, int32_t storeId) override {
        m_files[{storeId, std::string(name)}].assign(data.begin(), data.end());
        m_result = kPollSucceeded;
    }
    void Load(std::string_view name, std::vector<uint8_t>& data, int32_t storeId) override {
        const auto file = m_files.find({storeId, std::string(name)});
        if (file != m_files.end()) data = file->second;
        m_result = file != m_files.end() ? kPollSucceeded : kPollFailed;
    }
    void Exists(std::string_view name, int32_t storeId) override {
        m_result = m_files.contains({storeId, std::string(name)}) ? kPollSucceeded : kPollFailed;
    }
    void List(std::vector<ormo::SavedFile>& files, int32_t storeId) override {
        files.clear();
        for (const auto& [key, data] : m_files) {
            if (key.first == storeId) files.push_back({key.second, 0});
        }
        m_result = kPollSucceeded;
    }
    void Delete(std::string_view name, int32_t storeId) override {
        m_files.erase({storeId, std::string(name)});
        m_result = kPollSucceeded;
    }
    void ReportDamaged(std::string_view, int32_t) override { m_result = kPollFailed; }
    ormo::PollResult Poll() override { return m_result; }

    void Clear() { m_files.clear(); }

private:
    std::map<std::pair<int32_t, std::string>, std::vector<uint8_t>> m_files;
    ormo::PollResult m_result = ormo::kPollBusy;
};

CMemorySaver& Saver() {
    static CMemorySaver saver;
    return saver;
}

void StartApp() {
    static const bool started = [] {
        fuzz::Start();
        // A fatal error is a finding, whose input the fuzzer keeps when the program aborts.
        SetFatalErrorShutdown([] { std::abort(); });
        SetApp(ormo::CreateObject<CSkateboardingApp>());
        SetMenuOptions(ormo::CreateObject<CMenuOptions>());
        App().GetManagers().dataLoader = MakeDataLoader();
        App().GetManagers().unlockables = ormo::CreateObject<CUnlockablesMgr>();
        for (auto& input : App().GetManagers().input) input = ormo::CreateObject<CInputMgr>();
        return true;
    }();
    (void)started;
}

/// As a new run of the game finds them: nothing loaded, and only these files.
void StartSaves(std::initializer_list<std::tuple<SaveStoreId, std::string_view, std::string_view>> files) {
    SaveLoad() = {};
    HallOfFame() = {};
    DisplayOptions() = {};
    SoundOptions() = {};
    GameplayOptions() = {};
    Saver().Clear();
    for (const auto& [store, name, text] : files) {
        std::vector<uint8_t> data(text.begin(), text.end());
        data.push_back(0);
        Saver().Save(name, data, store);
    }
    CSaveLoad& saves = SaveLoad();
    for (ISaveable* section :
         std::initializer_list<ISaveable*>{&DisplayOptions(), &SoundOptions(), &GameplayOptions(), &HallOfFame()}) {
        saves.RegisterSection(*section);
    }
    saves.SetDataSaver(&Saver());
}

void ReadGlobal(std::string_view text) {
    StartSaves({{kStoreGlobal, "global", text}});
    (void)SaveLoad().LoadGlobal();  // Fuzzed: only crashes matter, failures are expected.
}

void ReadTour(std::string_view text) {
    // A global file that names no tour, so that the saved one takes the first slot.
    StartSaves({{kStoreGlobal, "global", "<global_data></global_data>"}, {kStoreTour, "t", text}});
    if (SaveLoad().LoadGlobal()) (void)SaveLoad().LoadTour(0, false);  // Fuzzed: failures are expected.
}

/// What the trick book and the skater selection read of one.
void ReadSkater(fuzz::Bytes bytes) {
    const OrmoPtr<CDataLoader> loader = MakeDataLoader();
    std::vector<float> skills;
    std::vector<std::string> bio;
    loader->GetVariables().Bind("m_vSkills", skills);
    loader->GetVariables().Bind("m_vBio", bio);
    (void)loader->LoadUserVariablesFile(fuzz::WriteFile("custom.xml", bytes));  // Fuzzed: failures are expected.
}

}  // namespace
}  // namespace zb_skateboarding

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zb_skateboarding;
    static constexpr std::string_view kFiles[] = {"global", "tour", "skater"};
    StartApp();
    fuzz::Bytes bytes(data, size);
    const std::string_view file = fuzz::TakeFormat(bytes, kFiles);
    if (file == "global") ReadGlobal(fuzz::AsText(bytes));
    if (file == "tour") ReadTour(fuzz::AsText(bytes));
    if (file == "skater") ReadSkater(bytes);
    return 0;
}
