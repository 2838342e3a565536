/// The message log, from `ISystem::GetMessageLog`. Write to it with `LogWarning` and `LogError`. Safe on any thread.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object/object.h"

namespace ormo {

enum LogLevel : uint32_t { kLogNote, kLogWarning, kLogError };

class IMessageLog : public virtual IObject {
public:
    virtual uint32_t GetErrorCount() const = 0;
    /// Queues an error behind the prefix "ORMO ERROR: ". Every other level is dropped.
    virtual void Log(LogLevel level, std::string_view text) = 0;
    /// Takes out the oldest error.
    virtual std::optional<std::string> PopError() = 0;
};

class CMessageLog : public virtual IMessageLog {
public:
    uint32_t GetErrorCount() const override;
    void Log(LogLevel level, std::string_view text) override;
    std::optional<std::string> PopError() override;

private:
    mutable std::mutex m_mutex;
    std::deque<std::string> m_errors;
};

/// Formats a message for the system's log. One of over 7,999 characters is cut and ends in a line feed.
[[gnu::format(printf, 2, 0)]] void LogMessage(LogLevel level, const char* format, va_list arguments);

}  // namespace ormo
