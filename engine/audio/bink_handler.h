/// The handler of "da2" movies. Every load opens the file anew, from the disk and never from a pack, and gives an
/// IVideoElement; a file that can't be played gives null and logs nothing.
#pragma once

#include "engine/core/system/registry.h"
#include "engine/resource/format_handler.h"

namespace ormo {

class ISoundSystem;

class CBinkHandler : public CFormatHandler {
public:
    static constexpr SystemId kSystemId = kSystemBinkHandler;

    CBinkHandler() : CFormatHandler("da2") {}

    [[nodiscard]] bool Init() { return AttachSoundSystem(); }
    OrmoPtr<IResource> Load(std::string_view name, IByteSeq* contents) override;
    OrmoPtr<IResource> LoadStream(std::string_view name) override { return Load(name, nullptr); }

private:
    [[nodiscard]] bool AttachSoundSystem();

    OrmoPtr<ISoundSystem> m_pSoundSystem;
};

}  // namespace ormo
