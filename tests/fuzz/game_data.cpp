// The game's own XML data, each kind read by the loader and into the manager that the game reads it with: the
// physics' tunables, a file of variables, the sounds, the music tracks, the unlockables, the challenges' texts and the
// controls. Damaged data ends the game with a fatal error, which is the answer here too; anything else that goes wrong
// while reading is a finding.
//
// So that one process reads input after input, a fatal error in this program leaves by an exception that the input's
// run catches: these definitions stand in for the game's own, which end the process.
#include <cstdarg>
#include <filesystem>
#include <string>

#include "engine/core/system/message_log.h"
#include "engine/core/system/system.h"
#include "game/app/skateboarding_app.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "game/base/data/data_loader.h"
#include "game/base/data/xml_loader.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/input/input_mgr.h"
#include "game/base/options/menu_options.h"
#include "game/physics/physics_manager.h"
#include "game/save/unlockables_mgr.h"
#include "tests/fuzz/fuzz_support.h"

namespace zb_skateboarding {

namespace {

/// What a fatal error throws.
struct FatalErrorThrown {};

}  // namespace

void FatalError(const char*, ...) {
    throw FatalErrorThrown{};
}

void SetFatalErrorShutdown(void (*)()) {}

void SetFatalErrorUnattended(bool) {}

void CheckEngineError() {
    if (GetSystemPtr<CSystem>()->GetMessageLog()->PopError()) throw FatalErrorThrown{};
}

void CheckEngineErrorIn(std::string_view) {
    CheckEngineError();
}

namespace {

/// The managers that the game's data is read into, made once, and the physics, which read themselves.
OrmoPtr<CPhysicsManager> g_physics;

void StartApp() {
    fuzz::Start();
    SetApp(ormo::CreateObject<CSkateboardingApp>());
    SetMenuOptions(ormo::CreateObject<CMenuOptions>());
    AppManagers& managers = App().GetManagers();
    managers.dataLoader = MakeDataLoader();
    managers.unlockables = ormo::CreateObject<CUnlockablesMgr>();
    managers.music = ormo::CreateObject<CMusicManager>();
    managers.sound = ormo::CreateObject<CSoundManager>();
    for (auto& input : managers.input) input = ormo::CreateObject<CInputMgr>();
    g_physics = ormo::CreateObject<CPhysicsManager>();
}

void Read(std::string_view kind, fuzz::Bytes bytes) {
    // The physics read their file from a folder, under its own name.
    const std::string path = fuzz::WriteFile(kind == "physics" ? "physics.xml" : "input.xml", bytes);
    // Names the file while it is read, and puts the name back when a fatal error leaves the read half done.
    const CXmlDocumentScope scope(path);
    AppManagers& managers = App().GetManagers();
    // Refusals are the expected answer to most inputs; what is looked for is a crash, a hang or a leak.
    if (kind == "physics") (void)g_physics->Init(std::filesystem::path(path).parent_path().c_str());
    if (kind == "variables") (void)MakeDataLoader()->LoadVariablesFile(path);
    if (kind == "sounds") (void)managers.sound->LoadSounds(path);
    if (kind == "tracks") (void)managers.music->LoadTracks(path);
    if (kind == "unlockables") (void)managers.unlockables->LoadItems(path);
    if (kind == "challenges") (void)MenuOptions().LoadChallengeInfo(path);
    if (kind == "controls") (void)managers.input[0]->LoadBindings(path);
}

/// Empties what an input of `kind` filled, so that each input starts as the first did, and one whose reading keeps
/// nothing leaves nothing for the leak check to look for. The physics and the challenges' texts are overwritten, not
/// added to, by the next.
void Forget(std::string_view kind) {
    AppManagers& managers = App().GetManagers();
    if (kind == "sounds") managers.sound = ormo::CreateObject<CSoundManager>();
    if (kind == "tracks") managers.music = ormo::CreateObject<CMusicManager>();
    if (kind == "unlockables") managers.unlockables = ormo::CreateObject<CUnlockablesMgr>();
    if (kind == "controls") managers.input[0]->ClearBindings();
}

}  // namespace
}  // namespace zb_skateboarding

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zb_skateboarding::StartApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zb_skateboarding;
    static constexpr std::string_view kKinds[] = {"physics",     "variables",  "sounds",  "tracks",
                                                  "unlockables", "challenges", "controls"};
    fuzz::Bytes bytes(data, size);
    const std::string_view kind = fuzz::TakeFormat(bytes, kKinds);
    if (kind.empty()) return 0;
    try {
        Read(kind, bytes);
    } catch (const FatalErrorThrown&) {
        // Refused, as the game refuses it.
    }
    Forget(kind);
    fuzz::ForgetInput();
    return 0;
}
