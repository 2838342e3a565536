/// The table of everybody who skates or speaks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/base/data/trick_ids.h"

namespace zb_skateboarding {

constexpr int32_t kNoCharacter = -1;
constexpr int32_t kCustomSkater = 4;
constexpr int32_t kDefaultSkater = 2;
constexpr int32_t kCommentator = 14;
constexpr int32_t kCharacterCount = 32;
/// Stands for a model that is no character of the table.
constexpr int32_t kOtherCharacter = 33;

constexpr IdRange kPlayableCharacters{0, 13};
constexpr IdRange kCustomVoices{20, 29};
constexpr IdRange kCharacters{0, kCharacterCount - 1};
/// A skater's skills run from 0 to this.
constexpr float kMaxSkill = 10;

/// The custom skater's is "Custom_Short", "Custom_Med" or "Custom_Tall", by its body. Empty outside the table.
std::string_view GetCharacterName(int32_t character);
/// Without regard to case; kNoCharacter for an unknown name.
int32_t GetCharacterIndex(std::string_view name);
[[nodiscard]] bool IsCustomSkaterCharacter(int32_t character);

/// The short code that a character's face parts and textures begin with. These five are empty outside the table.
std::string_view GetCharacterCode(int32_t character);
std::string GetMouthPartName(int32_t character);
std::string GetMouthTextureName(int32_t character);
std::string GetEyesPartName(int32_t character);
std::string GetEyesTextureName(int32_t character);

}  // namespace zb_skateboarding
