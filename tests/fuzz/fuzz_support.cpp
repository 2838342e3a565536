#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/bink_handler.h"
#include "engine/audio/sound_system.h"
#include "engine/core/event/event_manager.h"
#include "engine/core/io/stream_manager.h"
#include "engine/core/system/message_log.h"
#include "engine/core/system/system.h"
#include "engine/formats/graphics_formats.h"
#include "engine/formats/ysp_handler.h"
#include "engine/render/texture/image_handlers.h"
#include "engine/render/texture/txa_handler.h"
#include "engine/resource/resource_manager.h"
#include "engine/scene/format/evb_handler.h"
#include "engine/scene/format/evt_handler.h"
#include "engine/scene/object_warehouse.h"
#include "engine/startup/engine_kinds.h"
#include "engine/text/fmp_handler.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

fs::path g_folder;

void RemoveFolder() {
    std::error_code ignored;
    fs::remove_all(g_folder, ignored);
}

/// Each input is written as a file: in memory where the system has a folder there, since a disk's file system may
/// flush a file that is cut short and written anew, and that would cost more than most inputs' reading.
fs::path GetFolderParent() {
    std::error_code missing;
    const fs::path memory = "/dev/shm";
    return fs::is_directory(memory, missing) ? memory : fs::temp_directory_path();
}

void MakeFolder() {
    std::string pattern = GetFolderParent() / "zelbrink-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    g_folder = pattern;
    std::atexit(RemoveFolder);
    for (const char* name : {"home", "run", "work"}) fs::create_directory(g_folder / name);
    setenv("HOME", (g_folder / "home").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (g_folder / "run").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

template <class... Handlers>
void Register(ormo::IResourceManager& resources) {
    if (!(resources.RegisterHandler(ormo::GetSystemPtr<Handlers>()) && ...)) std::abort();
}

void StartEngine() {
    using namespace ormo;
    RegisterEngineKinds();
    const auto resources = GetSystemPtr<CResourceManager>();
    if (!resources || !GetSystemPtr<CEventManager>() || !GetSystemPtr<CObjectWarehouse>() ||
        !RegisterGraphicsFormats(*resources)) {
        std::abort();
    }
    Register<CTxaHandler, CPngHandler, CBmpHandler, CFmpHandler, CEvtHandler, CEvbHandler, CYspHandler, CBinkHandler>(
        *resources);
    // Without a sound card the mixer runs for nobody, and the sound handlers are still there.
    GetSystemPtr<CMilesSoundSystem>();
    resources->SetCaching(false);
}

}  // namespace

void Start() {
    static const bool started = [] {
        MakeFolder();
        StartEngine();
        return true;
    }();
    (void)started;
}

std::string_view TakeFormat(Bytes& bytes, std::span<const std::string_view> formats) {
    if (bytes.empty()) return {};
    const std::string_view format = formats[bytes.front() % formats.size()];
    bytes = bytes.subspan(1);
    return format;
}

std::string WriteFile(std::string_view name, Bytes bytes) {
    const std::string path = g_folder / "work" / name;
    // A new file, not the last input's cut short: see GetFolderParent.
    std::remove(path.c_str());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
    std::fclose(file);
    return path;
}

void LoadAs(std::string_view extension, Bytes bytes) {
    ormo::GetSystemPtr<ormo::CResourceManager>()->Load(WriteFile("input." + std::string(extension), bytes));
    ForgetInput();
}

void ForgetInput() {
    // The game takes its errors out of the log each frame, and dispatches what was posted; here no frame comes.
    const auto log = ormo::GetSystemPtr<ormo::CSystem>()->GetMessageLog();
    while (log->PopError()) {
    }
    ormo::GetSystemPtr<ormo::CEventManager>()->ClearEventQueue();
}

}  // namespace fuzz

namespace fuzz {

void LoadOneOf(Bytes bytes, std::span<const std::string_view> formats) {
    Start();
    if (const std::string_view format = TakeFormat(bytes, formats); !format.empty()) LoadAs(format, bytes);
}

}  // namespace fuzz
