/// The system services: the message log, the random generator, the profiler and a few facts about the machine.
/// `GetSystemPtr<CSystem>()` gives them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/container/sequence.h"
#include "engine/core/system/message_log.h"
#include "engine/core/system/random.h"
#include "engine/core/system/registry.h"

namespace ormo {

class IProfiler;

class ISystem : public virtual IObject {
public:
    static constexpr SystemId kSystemId = kSystemServices;

    [[nodiscard]] virtual bool IsReady() const = 0;

    /// Bytes.
    virtual uint64_t GetTotalPhysicalMemory() const = 0;
    virtual uint64_t GetAvailablePhysicalMemory() const = 0;

    virtual OrmoPtr<IMessageLog> GetMessageLog() const = 0;
    virtual OrmoPtr<IRandom> GetRandom() const = 0;
    virtual OrmoPtr<IProfiler> GetProfiler() const = 0;

    /// Writes the text to stderr and, where there is a display, waits on a modal box. True when a box was shown.
    [[nodiscard]] virtual bool ShowErrorBox(std::string_view caption, std::string_view text) = 0;

    /// The hook through which a file name passes before a disk file is opened. It leaves the name as it is.
    virtual std::string TranslatePath(std::string_view name) const = 0;

    /// The processor's vendor text, directly followed by its brand text.
    virtual std::string GetCpuDescription() const = 0;

    virtual OrmoPtr<IUInt32Seq> CreateUInt32Seq() = 0;
    virtual OrmoPtr<IByteSeq> CreateByteSeq() = 0;
    virtual OrmoPtr<IFloatSeq> CreateFloatSeq() = 0;
};

class CSystem : public virtual ISystem {
public:
    /// False when memory runs out.
    [[nodiscard]] bool Init();

    [[nodiscard]] bool IsReady() const override { return true; }
    uint64_t GetTotalPhysicalMemory() const override;
    uint64_t GetAvailablePhysicalMemory() const override;
    OrmoPtr<IMessageLog> GetMessageLog() const override { return m_pMessageLog; }
    OrmoPtr<IRandom> GetRandom() const override { return m_pRandom; }
    OrmoPtr<IProfiler> GetProfiler() const override { return m_pProfiler; }
    [[nodiscard]] bool ShowErrorBox(std::string_view caption, std::string_view text) override;
    std::string TranslatePath(std::string_view name) const override { return std::string(name); }
    std::string GetCpuDescription() const override;
    OrmoPtr<IUInt32Seq> CreateUInt32Seq() override;
    OrmoPtr<IByteSeq> CreateByteSeq() override;
    OrmoPtr<IFloatSeq> CreateFloatSeq() override;

private:
    OrmoPtr<IMessageLog> m_pMessageLog;
    OrmoPtr<IRandom> m_pRandom;
    OrmoPtr<IProfiler> m_pProfiler;
};

}  // namespace ormo
