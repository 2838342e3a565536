/// What there is to choose from on the customise screens, and the files that hold it.
#pragma once

#include <span>
#include <string>

#include "tools/datagen/skater/model/look.h"

namespace datagen::skater {

/// Pictures are the same at every detail: layers must match the size of the textures inside the models.
inline constexpr std::string_view kTextureFolders[] = {"textures/", "textures1/"};

template <class Value>
struct Choice {
    Value value;
    std::string_view caption;
    std::string_view lock = {};
};

template <class Value>
using Choices = std::span<const Choice<Value>>;

extern const Choices<Build> kBuildChoices;
extern const Choices<Hair> kHairStyleChoices;
extern const Choices<Headgear> kHeadgearChoices;
extern const Choices<Shirt> kShirtChoices;
extern const Choices<Pants> kPantsChoices;
extern const Choices<Shoes> kShoeChoices;
extern const Choices<FaceStyle> kKidFaceChoices;
extern const Choices<uint32_t> kSkinColorChoices;
extern const Choices<uint32_t> kHairColorChoices;
extern const Choices<uint32_t> kPantsColorChoices;
extern const Choices<uint32_t> kTapeColorChoices;
extern const Choices<uint32_t> kWheelColorChoices;

/// What a design is printed on.
enum Article : uint32_t { kOnHelmet = 1 << 0, kOnShirt = 1 << 1, kOnDeck = 1 << 2, kOnShoes = 1 << 3 };
inline constexpr Article kArticles[] = {kOnHelmet, kOnShirt, kOnDeck, kOnShoes};

struct Print {
    Design design;
    uint32_t articles;
    std::string_view lock = {};
    std::string_view brand = "ZELBRINK";  ///< Of its deck.
};

extern const std::span<const Print> kPrintChoices;
/// Sponsors whose shirts only the people who give their challenges wear.
extern const std::span<const Design> kStaffShirtChoices;

/// Under "models/": the folder of a build's bodies, clothes, heads and faces.
std::string GetBuildFolder(Build build);
/// "SHORT SLEEVES" and "shirt" give "shirt_short_sleeves.dff".
std::string GetModelFile(std::string_view kind, std::string_view caption);
/// In the texture folders of "models/customize/".
std::string GetPrintFile(Article article, const Design& design);
/// The layer sets of a custom kid's eyes are this name, a dot and the frame's number.
std::string GetKidEyesName(const Choice<FaceStyle>& face);

}  // namespace datagen::skater
