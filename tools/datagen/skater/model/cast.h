/// Who appears in the game, and what each of them looks like.
#pragma once

#include <array>
#include <span>
#include <string>

#include "tools/datagen/skater/model/look.h"

namespace datagen::skater {

/// For those who can be played.
struct Profile {
    std::string_view fullName;
    std::string_view nickname;
    std::string_view stance;
    std::string_view birthday;
    std::array<int, 5> skills{};  ///< Air, speed, flip, spin and balance, out of 10.
    std::string_view story;
};

struct Character {
    int index;  ///< In the game's character table, as is the code.
    std::string_view code;
    std::string_view name;  ///< Of its files.
    Look look;
    Profile profile;

    bool IsPlayable() const { return !profile.fullName.empty(); }
    std::string GetEyesTexture() const { return std::string(code) + "_eyes_Lo.001"; }
    std::string GetMouthTexture() const { return std::string(code) + "_mouth_Lo.001"; }
};

inline constexpr int kCustomKid = 4;

/// In the order of their indices; the custom skater's voices are not listed.
std::span<const Character> GetCast();
/// Each of those voices is the custom kid.
const Character& GetCharacter(int index);

}  // namespace datagen::skater
