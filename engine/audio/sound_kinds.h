/// The two kinds of sound. `container` is the mixer's name for the file's format.
#pragma once

#include <future>
#include <memory>
#include <string_view>

#include "engine/audio/sound.h"

namespace ormo {

class CWorkerPool;

/// A sample. It holds a voice from its start until it is stopped; clones share the decoded sound.
class CMilesSoundFile : public CMilesSound {
public:
    explicit CMilesSoundFile(OrmoWeakPtr<CMilesSoundSystem> system) : CMilesSound(std::move(system)) {}

    /// False for a missing or empty file. One that can't be decoded loads, and stays silent; one that holds less than
    /// its header says plays what it has. Either is named on stderr when it is decoded. The decoding runs on
    /// `workers`, and the first play waits for its end; without a pool the first play decodes it.
    [[nodiscard]] bool LoadFromFile(std::string_view name, const char* container, CWorkerPool* workers);
    OrmoPtr<IResource> Clone(CloneMode mode) override;

private:
    [[nodiscard]] bool PrepareVoice() override;
    void Halt() override { ReleaseVoice(); }
    [[nodiscard]] bool IsEndless() const override { return m_uLoopCount == kSampleLoopForever; }

    /// Null for a file that can't be decoded.
    std::shared_future<std::shared_ptr<platform::ISoundSource>> m_sample;
};

/// A stream. It holds a voice from the moment it is opened, and opens its file again when it has lost that.
class CMilesSoundStream : public CMilesSound {
public:
    explicit CMilesSoundStream(OrmoWeakPtr<CMilesSoundSystem> system) : CMilesSound(std::move(system)) {}

    /// False when the file yields no sound or no voice is to be had. One that holds less than its header says plays
    /// what it has, and is named on stderr.
    [[nodiscard]] bool Open(std::string_view name, const char* container);
    OrmoPtr<IResource> Clone(CloneMode mode) override;
    uint32_t GetLoopCount() const override { return IsEndless() ? kStreamLoopForever : kStreamPlayOnce; }

private:
    [[nodiscard]] bool PrepareVoice() override;
    void Halt() override { m_voice.End(); }
    [[nodiscard]] bool IsEndless() const override { return m_uLoopCount == kStreamLoopForever; }

    const char* m_container = nullptr;
};

}  // namespace ormo
