/// Everything that tells one character's appearance from another's. Colours are written 0xRRGGBB.
#pragma once

#include <cstdint>
#include <string_view>

namespace datagen::skater {

/// Only the girth differs, since all share one skeleton.
enum class Build { kStocky, kMedium, kSlim };
enum class Hair { kCrop, kShag, kBob, kPonytail, kPigtails, kLong, kSpikes, kMohawk, kAfro };
enum class Headgear {
    kLid,  ///< The plain skate helmet, which takes a design.
    kNone,
    kCap,
    kBeanie,
    kAlpha,
    kPropeller,
    kAviator,
    kDiving,
    kAntennae,
    kMoto,
    kRacing,
    kSpike,
    kViking,
    kGasMask,
    kHardHat,
    kKnight,
};
enum class Shirt { kTee, kLongSleeves, kHoodie };
enum class Pants { kJeans, kShorts, kCargo };
enum class Shoes { kLow, kHigh };

enum class Pattern { kPlain, kHoops, kBand, kChecks, kDots, kZigzag, kFade };
enum class Emblem { kStar, kBolt, kHeart, kDiamond, kOrbit, kMoon, kFlame, kCrown, kCog, kPaw, kLeaf, kCross };

/// Artwork that can be printed on a shirt, a helmet, a deck or shoes.
struct Design {
    std::string_view id;    ///< Part of its files' names.
    std::string_view word;  ///< Printed, and its caption in the menus.
    uint32_t base;
    uint32_t accent;
    uint32_t trim;
    Pattern pattern;
    Emblem emblem;
};

enum FaceFeature : uint32_t {
    kLashes = 1 << 0,
    kFreckles = 1 << 1,
    kGlasses = 1 << 2,
    kShades = 1 << 3,
    kSleepy = 1 << 4,
    kDetermined = 1 << 5,
    kMoustache = 1 << 6,
    kGrin = 1 << 7,
};

struct FaceStyle {
    uint32_t iris;
    uint32_t features = 0;
};

struct Look {
    Build build;
    uint32_t skin;
    FaceStyle face;
    Hair hair;
    uint32_t hairColor;
    Headgear headgear;
    uint32_t headgearColor;
    Shirt shirt;
    Pants pants;
    uint32_t pantsColor;
    Shoes shoes;
    Design design;

    /// The design in the headgear's own colour, so that head and shirt stand apart.
    Design GetHelmetDesign() const {
        Design helmet = design;
        helmet.accent = headgearColor == design.base ? design.accent : design.base;
        helmet.base = headgearColor;
        helmet.pattern = Pattern::kBand;
        return helmet;
    }
};

/// The names of a model's textures, by which items replace and recolour them.
inline constexpr char kSkinTexture[] = "ck_skin";
inline constexpr char kHairTexture[] = "ck_hair";
inline constexpr char kHelmetTexture[] = "ck_helmet";
inline constexpr char kShirtTexture[] = "ck_shirt_ss_01";
inline constexpr char kPantsTexture[] = "ck_pants";
inline constexpr char kShoeTexture[] = "ck_shoe";
inline constexpr char kDeckTexture[] = "board_graphic";
inline constexpr char kTapeTexture[] = "board_tape";
inline constexpr char kWheelTexture[] = "board_wheel";

}  // namespace datagen::skater
