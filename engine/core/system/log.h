/// Writing to the message log. Warnings are dropped; errors are queued, and the game turns them into a fatal error.
#pragma once

namespace ormo {

[[gnu::format(printf, 1, 2)]] void LogWarning(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void LogError(const char* format, ...);

}  // namespace ormo
