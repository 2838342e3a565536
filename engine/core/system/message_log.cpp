/*
 * Carries formatted messages from the log functions to a queue of errors that is emptied oldest
 * first. The variadic functions hand their arguments to `LogMessage`, which formats the text and
 * passes it to the log of the current system. Every access to the queue holds the log's mutex.
 */
#include "engine/core/system/message_log.h"

#include "engine/core/io/text.h"
#include "engine/core/system/log.h"
#include "engine/core/system/system.h"

namespace ormo {

uint32_t CMessageLog::GetErrorCount() const {
    const std::scoped_lock lock(m_mutex);
    return static_cast<uint32_t>(m_errors.size());
}

void CMessageLog::Log(LogLevel level, std::string_view text) {
    if (level != kLogError) return;
    const std::scoped_lock lock(m_mutex);
    m_errors.push_back(std::string("ORMO ERROR: ").append(text));
}

std::optional<std::string> CMessageLog::PopError() {
    const std::scoped_lock lock(m_mutex);
    if (m_errors.empty()) return std::nullopt;
    // The text must be moved out before `pop_front` destroys the element.
    std::string oldest = std::move(m_errors.front());
    m_errors.pop_front();
    return oldest;
}

void LogMessage(LogLevel level, const char* format, va_list arguments) {
    constexpr size_t kMaxLength = 7999;
    const auto system = GetSystemPtr<CSystem>();
    // Before a system exists, and after it is gone, messages are dropped.
    if (!system) return;
    std::string text = FormatList(format, arguments);
    if (text.size() > kMaxLength) {
        text.resize(kMaxLength);
        // The line feed replaces the last kept character, so the length stays 7,999.
        text.back() = '\n';
    }
    system->GetMessageLog()->Log(level, text);
}

void LogWarning(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    LogMessage(kLogWarning, format, arguments);
    va_end(arguments);
}

void LogError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    LogMessage(kLogError, format, arguments);
    va_end(arguments);
}

}  // namespace ormo
