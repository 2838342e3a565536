/*
 * Answers questions about a character from its index in one fixed table, and finds the index for a
 * name. The custom skater is the exception: his name depends on the body chosen in the menu
 * options, and three names lead back to his one index. The face part and texture names are the
 * character's code with a fixed suffix.
 */
#include "game/base/data/characters.h"

#include <algorithm>
#include <array>

#include "engine/core/io/text.h"
#include "game/base/options/menu_options.h"

namespace zb_skateboarding {
namespace {

struct Character {
    std::string_view name;
    std::string_view code;
};

// The position is the character's id, so the order must agree with the constants of the header:
// "Custom_Short" stands at 4, "commentator" at 14 and the custom voices at 20 to 29. Codes may
// repeat, so a code doesn't identify a character.
constexpr std::array<Character, kCharacterCount> kTable{{
    {"vosker", "vo"},       {"lusa", "lu"},         {"quim", "qu"},        {"marrek", "ma"},
    {"Custom_Short", "ck"}, {"felko", "fe"},        {"jorvel", "jo"},      {"tamso", "ta"},
    {"nuvara", "nu"},       {"odrie", "od"},        {"hesko", "he"},       {"zuvek", "zu"},
    {"vintor", "vi"},       {"sollo", "so"},        {"commentator", "co"}, {"shopkeeper", "sh"},
    {"lifeguard", "li"},    {"builder", "bu"},      {"knight", "kn"},      {"judge", "ju"},
    {"boy_voice_1", "ck"},  {"girl_voice_1", "ck"}, {"boy_voice_2", "ck"}, {"girl_voice_2", "ck"},
    {"boy_voice_3", "ck"},  {"girl_voice_3", "ck"}, {"boy_voice_4", "ck"}, {"girl_voice_4", "ck"},
    {"boy_voice_5", "ck"},  {"girl_voice_5", "ck"}, {"coach", "ch"},       {"tamso_guide", "ta"},
}};

constexpr std::array<std::string_view, 3> kCustomBodyNames{"Custom_Short", "Custom_Med", "Custom_Tall"};

// The range check comes before the indexing, so kNoCharacter and kOtherCharacter give an empty
// string. Character 5 with "_eyes.txa" gives "fe_eyes.txa".
std::string WithCode(int32_t character, std::string_view suffix) {
    return kCharacters.Contains(character) ? std::string(kTable[character].code).append(suffix) : std::string();
}

}  // namespace

std::string_view GetCharacterName(int32_t character) {
    // Without menu options the name falls through to the table's own entry, "Custom_Short".
    if (character == kCustomSkater && FindMenuOptions()) {
        // A body past the last name is held to index 2, "Custom_Tall".
        return kCustomBodyNames[std::min<size_t>(MenuOptions().GetCustomBody(), kCustomBodyNames.size() - 1)];
    }
    return kCharacters.Contains(character) ? kTable[character].name : std::string_view();
}

int32_t GetCharacterIndex(std::string_view name) {
    const auto matches = [name](std::string_view candidate) { return ormo::EqualsNoCase(candidate, name); };
    // Must come before the table search, since the table has no "Custom_Med" or "Custom_Tall" and
    // would answer kNoCharacter for them.
    if (std::ranges::any_of(kCustomBodyNames, matches)) return kCustomSkater;
    const auto found = std::ranges::find_if(kTable, matches, &Character::name);
    return found == kTable.end() ? kNoCharacter : static_cast<int32_t>(found - kTable.begin());
}

bool IsCustomSkaterCharacter(int32_t character) {
    return character == kCustomSkater || kCustomVoices.Contains(character);
}

std::string_view GetCharacterCode(int32_t character) {
    return kCharacters.Contains(character) ? kTable[character].code : std::string_view();
}

std::string GetMouthPartName(int32_t character) {
    return WithCode(character, "_mouth_Lo.001");
}

std::string GetMouthTextureName(int32_t character) {
    return WithCode(character, "_mouth.txa");
}

std::string GetEyesPartName(int32_t character) {
    return WithCode(character, "_eyes_Lo.001");
}

std::string GetEyesTextureName(int32_t character) {
    return WithCode(character, "_eyes.txa");
}

}  // namespace zb_skateboarding
