/// The handlers of sound files, which the sound system registers. A load gives a sample, decoded on `workers` (on the
/// first play without them), a stream load a stream.
#pragma once

#include <utility>

#include "engine/core/system/worker_pool.h"
#include "engine/resource/format_handler.h"
#include "platform/sound/sound_source.h"

namespace ormo {

class CMilesSoundSystem;

class CSoundFormatHandler : public CFormatHandler {
public:
    OrmoPtr<IResource> Load(std::string_view name, IByteSeq* contents) override;
    OrmoPtr<IResource> LoadStream(std::string_view name) override;

protected:
    CSoundFormatHandler(OrmoWeakPtr<CMilesSoundSystem> system, OrmoPtr<CWorkerPool> workers, const char* extension,
                        const char* container)
        : CFormatHandler(extension),
          m_system(std::move(system)),
          m_pWorkers(std::move(workers)),
          m_container(container) {}

private:
    OrmoWeakPtr<CMilesSoundSystem> m_system;
    OrmoPtr<CWorkerPool> m_pWorkers;
    const char* m_container;
};

class CMilesWavHandler : public CSoundFormatHandler {
public:
    CMilesWavHandler(OrmoWeakPtr<CMilesSoundSystem> system, OrmoPtr<CWorkerPool> workers)
        : CSoundFormatHandler(std::move(system), std::move(workers), "wav", platform::kWavContainer) {}
};

class CMilesMp3Handler : public CSoundFormatHandler {
public:
    CMilesMp3Handler(OrmoWeakPtr<CMilesSoundSystem> system, OrmoPtr<CWorkerPool> workers)
        : CSoundFormatHandler(std::move(system), std::move(workers), "mp3", platform::kMp3Container) {}
};

}  // namespace ormo
