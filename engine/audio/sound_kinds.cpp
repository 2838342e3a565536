/*
 * Gets sound data out of the engine's files and hands it to a voice. A sample is decoded once into
 * a shared future, which its clones copy, and its voice is got when it is needed. A stream takes
 * its voice while it is being opened and reads the file by name again if the voice was lost. Both
 * pass a sound that was cut short through the same report on its way to the voice.
 */
#include "engine/audio/sound_kinds.h"

#include "engine/core/io/stream_manager.h"
#include "engine/core/system/worker_pool.h"
#include "platform/os/left_out.h"
#include "platform/os/memory_shortage.h"

namespace ormo {
namespace {

/// The mixer's way into the engine's files, packed or not.
class CEngineFileSource : public platform::IByteSource {
public:
    explicit CEngineFileSource(std::string_view name) {
        if (const auto streams = GetSystemPtr<CStreamManager>()) m_pStream = streams->OpenStream(name);
    }

    uint64_t GetSize() const override { return m_pStream ? m_pStream->GetSize() : 0; }
    size_t ReadAt(uint64_t offset, std::span<uint8_t> bytes) override {
        // The size is 0 without a stream, so this test also guards the pointer.
        return offset < GetSize() ? m_pStream->ReadAt(static_cast<uint32_t>(offset), bytes) : 0;
    }

private:
    OrmoPtr<IStream> m_pStream;
};

/// Says so when the sound of the file `name` plays only in part.
std::shared_ptr<platform::ISoundSource> TellIfCutShort(std::shared_ptr<platform::ISoundSource> sound,
                                                       std::string_view name) {
    // Null passes through, so callers needn't check first.
    if (sound && sound->IsCutShort()) platform::TellCutShort(name);
    return sound;
}

}  // namespace

bool CMilesSoundFile::LoadFromFile(std::string_view name, const char* container, CWorkerPool* workers) {
    auto file = std::make_shared<CEngineFileSource>(name);
    // A missing file has size 0 as well, so both cases fail here, before any decoding is queued.
    if (file->GetSize() == 0) return false;
    // Decoded beside the rest of the load; the first voice waits for it.
    const auto decode = [file, container, path = std::string(name)] {
        // Made before the decoding starts, so that a failure can be put down to lack of memory
        // rather than damage.
        const platform::CMemoryShortageWatch shortage;
        auto sample = platform::DecodeSample(*file, container);
        if (!sample) platform::TellLeftOut(path, shortage.HasRunShort() ? platform::kShortOfMemory : "is damaged");
        return TellIfCutShort(std::move(sample), path);
    };
    // The job owns the file source and a copy of the name and doesn't refer to the sample, which
    // may therefore go before the job ends. Without workers it is deferred and runs in the thread
    // that first waits for it.
    m_sample = workers ? workers->Submit(decode) : std::async(std::launch::deferred, decode).share();
    return true;
}

OrmoPtr<IResource> CMilesSoundFile::Clone(CloneMode mode) {
    const auto clone = mode == kCloneShared ? OrmoFileCacheObj<CMilesSoundFile>::Create(GetName(), m_system) : nullptr;
    if (!clone) return nullptr;
    // Copies the future, not the sound, so cloning neither waits for the decoding nor repeats it.
    clone->m_sample = m_sample;
    clone->CopySettings(*this);
    return clone;
}

bool CMilesSoundFile::PrepareVoice() {
    return m_voice || AcquireVoice(platform::CMixer::kSampleVoice, TakeResult(m_sample));
}

bool CMilesSoundStream::Open(std::string_view name, const char* container) {
    // The name and container must be set before PrepareVoice, which opens the file by them.
    SetName(name);
    m_container = container;
    return PrepareVoice();
}

OrmoPtr<IResource> CMilesSoundStream::Clone(CloneMode mode) {
    const auto clone =
        mode == kCloneShared ? OrmoFileCacheObj<CMilesSoundStream>::Create(GetName(), m_system) : nullptr;
    // The clone opens the file for itself and needs a voice of its own at once, so cloning fails
    // when none is to be had.
    if (!clone || !clone->Open(GetName(), m_container)) return nullptr;
    clone->CopySettings(*this);
    return clone;
}

bool CMilesSoundStream::PrepareVoice() {
    if (m_voice) return true;
    CEngineFileSource file(GetName());
    return AcquireVoice(platform::CMixer::kStreamVoice,
                        TellIfCutShort(platform::OpenSoundStream(file, m_container), GetName()));
}

}  // namespace ormo
