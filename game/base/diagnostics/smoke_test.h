/// The smoke test walks the menus into a level, plays ten frames and logs what happened to "smoke.txt".
#pragma once

#include <cstdint>
#include <string_view>

namespace zb_skateboarding {

/// Number 0 also reports missing assets; 6 to 11 choose the levels 0 to 5. A log that can't be written whole, from
/// its opening to its closing, ends the game through `FatalError` with the reason.
void SmokeTestStart(int32_t number);
void SmokeTestFinish();
[[nodiscard]] bool IsSmokeTestOn();
void SmokeLog(std::string_view text);
void SmokeCheckAsset(std::string_view path);
/// A problem that the game goes on from, which nobody may see on the screen: to stderr, and to the smoke test's log.
void ReportProblem(std::string_view text);
/// -1 when the number chooses no level.
int32_t GetSmokeTestLevelIndex();

}  // namespace zb_skateboarding
