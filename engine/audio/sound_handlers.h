/// The handlers of sound files, which the sound system registers. A load gives a sample, a stream load a stream.
#pragma once

#include <utility>

#include "engine/resource/format_handler.h"
#include "platform/sound/sound_source.h"

namespace ormo {

class CMilesSoundSystem;

class CSoundFormatHandler : public CFormatHandler {
public:
    OrmoPtr<IResource> Load(std::string_view name, IByteSeq* contents) override;
    OrmoPtr<IResource> LoadStream(std::string_view name) override;

protected:
    CSoundFormatHandler(OrmoWeakPtr<CMilesSoundSystem> system, const char* extension, const char* container)
        : CFormatHandler(extension), m_system(std::move(system)), m_container(container) {}

private:
    OrmoWeakPtr<CMilesSoundSystem> m_system;
    const char* m_container;
};

class CMilesWavHandler : public CSoundFormatHandler {
public:
    explicit CMilesWavHandler(OrmoWeakPtr<CMilesSoundSystem> system)
        : CSoundFormatHandler(std::move(system), "wav", platform::kWavContainer) {}
};

class CMilesMp3Handler : public CSoundFormatHandler {
public:
    explicit CMilesMp3Handler(OrmoWeakPtr<CMilesSoundSystem> system)
        : CSoundFormatHandler(std::move(system), "mp3", platform::kMp3Container) {}
};

}  // namespace ormo
