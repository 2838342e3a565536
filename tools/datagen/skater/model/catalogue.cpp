/*
 * Lists what the customise screens offer, and turns an option or a design into the name of the
 * file that holds it. The tables are compile-time arrays private to this file; the spans near the
 * end give the rest of the program a read-only view of them. Captions do double duty: through
 * ToFileName they become part of file and folder names, so rewording one can rename the files that
 * belong to it. Prints go another way, by the design's id and the article, in GetPrintFile.
 */
#include "tools/datagen/skater/model/catalogue.h"

#include <algorithm>

#include "engine/core/io/text.h"
#include "tools/datagen/skater/model/outfit.h"

namespace datagen::skater {
namespace {

using enum Emblem;
using enum Pattern;

constexpr uint32_t kWhite = 0xF6F4EC;
constexpr uint32_t kBlack = 0x2A2A33;
constexpr uint32_t kYellow = 0xFFD23A;
constexpr uint32_t kGold = 0xF5C030;
constexpr uint32_t kRed = 0xE23A32;
constexpr uint32_t kOrange = 0xFF8A24;
constexpr uint32_t kPink = 0xF0559A;
constexpr uint32_t kPurple = 0x7B44CC;
constexpr uint32_t kBlue = 0x2478E0;
constexpr uint32_t kNavy = 0x26357A;
constexpr uint32_t kTeal = 0x18A8A0;
constexpr uint32_t kGreen = 0x2F9E57;
constexpr uint32_t kLime = 0x8CE03C;
constexpr uint32_t kBrown = 0x7A5230;
constexpr uint32_t kGrey = 0x9AA2AE;

// The flags add up to 1 + 2 + 4 + 8 = 15. A new article has to be added here too, or the prints
// that carry this mask will not cover it.
constexpr uint32_t kOnAll = kOnHelmet | kOnShirt | kOnDeck | kOnShoes;

// GetBuildFolder uses the enum's value as a subscript here, so the entries must keep the order of
// Build's values, from 0 and without gaps. Swapping two would send a build to the other's folder
// with no error.
constexpr Choice<Build> kBuilds[] = {{Build::kStocky, "SHORT"}, {Build::kMedium, "MEDIUM"}, {Build::kSlim, "TALL"}};

constexpr Choice<Hair> kHairStyles[] = {
    {Hair::kCrop, "CROP"},         {Hair::kShag, "SHAG"},         {Hair::kBob, "BOB"},
    {Hair::kPonytail, "PONYTAIL"}, {Hair::kPigtails, "PIGTAILS"}, {Hair::kLong, "LONG"},
    {Hair::kSpikes, "SPIKES"},     {Hair::kMohawk, "MOHAWK"},     {Hair::kAfro, "AFRO"},
};

// The first four leave the lock empty; from ALPHA on each entry names one. Enumerator, caption and
// lock are separate spellings, as with kPropeller, "CAP LAB" and "caplab". The cast also wears
// kHardHat and kKnight, which are not offered here.
constexpr Choice<Headgear> kHeadgear[] = {
    {Headgear::kLid, "SKATE LID"},
    {Headgear::kCap, "CAP"},
    {Headgear::kBeanie, "BEANIE"},
    {Headgear::kNone, "NONE"},
    {Headgear::kAlpha, "ALPHA", "alphah"},
    {Headgear::kPropeller, "CAP LAB", "caplab"},
    {Headgear::kAviator, "AVIATOR", "aviator"},
    {Headgear::kDiving, "DIVING", "diving"},
    {Headgear::kAntennae, "KELVARIN", "kelvarin"},
    {Headgear::kMoto, "MOTO", "moto"},
    {Headgear::kRacing, "RACING", "racing"},
    {Headgear::kSpike, "KAISER", "kaiser"},
    {Headgear::kViking, "VIKING", "viking"},
    {Headgear::kGasMask, "GAS MASK", "gasmask"},
};

constexpr Choice<Shirt> kShirts[] = {
    {Shirt::kTee, "TEE"}, {Shirt::kLongSleeves, "LONG SLEEVE"}, {Shirt::kHoodie, "HOODIE"}};
constexpr Choice<Pants> kPants[] = {{Pants::kJeans, "JEANS"}, {Pants::kShorts, "SHORTS"}, {Pants::kCargo, "CARGO"}};
constexpr Choice<Shoes> kShoes[] = {{Shoes::kLow, "LOW TOPS"}, {Shoes::kHigh, "HIGH TOPS"}};

constexpr Choice<FaceStyle> kKidFaces[] = {
    {{0x4A6FB0}, "BRIGHT"},          {{0x6B4020, kDetermined}, "KEEN"},
    {{0x3F9A55, kLashes}, "SWEET"},  {{0x6B4020, kLashes | kDetermined}, "BOLD"},
    {{0x4A7A3A, kSleepy}, "SLEEPY"}, {{0x3A2414, kGlasses}, "CLEVER"},
    {{0x3A2414, kShades}, "COOL"},
};

// Passers-by draw their skin and hair from the first half of these two lists.
constexpr Choice<uint32_t> kSkinColors[] = {
    {0xF2C29B, "PEACH"}, {0xD9A06E, "HONEY"}, {0xA8704A, "BRONZE"}, {0x80502F, "COCOA"},
    {0xFAD7BC, "FAIR"},  {0xF0CB9A, "SAND"},  {0xC68A58, "TAN"},    {0x66402A, "EBONY"},
};
// With ten entries the first half is BROWN to AUBURN, so BLUE or PINK has to stay in the second to
// keep it off passers-by. The half moves with the size: two more colours at the end would pull
// SILVER into it.
constexpr Choice<uint32_t> kHairColors[] = {
    {0x6B4426, "BROWN"},  {0x241A16, "BLACK"}, {0xF2C14B, "BLOND"}, {0xD8601E, "GINGER"}, {0x8A3A22, "AUBURN"},
    {0xE4E4EA, "SILVER"}, {kBlue, "BLUE"},     {kPink, "PINK"},     {0x48D040, "GREEN"},  {kPurple, "PURPLE"},
};
constexpr Choice<uint32_t> kPantsColors[] = {
    {0x3D5FA8, "DENIM"}, {0x3A3D48, "CHARCOAL"}, {0xB59B66, "KHAKI"}, {0x66744A, "OLIVE"},
    {0xC03038, "RED"},   {kPurple, "PURPLE"},    {kOrange, "ORANGE"}, {kWhite, "WHITE"},
};
// The first entry takes the shared default constant and not a number of its own, so the list
// follows when that default changes.
constexpr Choice<uint32_t> kTapeColors[] = {
    {kDefaultTapeColor, "BLACK"}, {0x70757E, "GREY"},  {0xA82830, "RED"},
    {0x2450A8, "BLUE"},           {0x24783E, "GREEN"}, {0xC84888, "PINK"},
};
// The last four are captioned by brand and not by colour, and these are the ones that name a lock.
constexpr Choice<uint32_t> kWheelColors[] = {
    {kDefaultWheelColor, "CREAM"},
    {kRed, "RED"},
    {kYellow, "YELLOW"},
    {kBlue, "BLUE"},
    {kBlack, "BLACK"},
    {kPurple, "ORBIT", "orbit"},
    {kTeal, "ROLLAWHIRL", "rollawhirl"},
    {kOrange, "PITCH HUBS", "pitchhubs"},
    {kLime, "SPINNY", "spinnythings"},
};

// The design's id goes into file names as it stands, capitals included, so two prints for the same
// article need different ids. The lock is a key of its own and cannot be derived from the id:
// "nogbox" goes with "noggin", and "hausa" with "hausadeck". The brand matters for decks alone; a
// deck print that leaves it out gets the default, as the four kOnAll prints do.
constexpr Print kPrints[] = {
    {{"blaze", "BLAZE", kRed, kYellow, kOrange, kZigzag, kFlame}, kOnAll},
    {{"comet", "COMET", kNavy, kYellow, kBlue, kFade, kStar}, kOnAll},
    {{"sprout", "SPROUT", kGreen, kLime, kWhite, kBand, kLeaf}, kOnAll},
    {{"candy", "CANDY", kPink, kYellow, kWhite, kDots, kHeart}, kOnAll},

    {{"tinlid", "TIN LID", kGrey, kRed, kWhite, kPlain, kCog}, kOnHelmet, "tinlid"},
    {{"nogbox", "NOGGIN", kOrange, kWhite, kBlack, kChecks, kDiamond}, kOnHelmet | kOnShirt, "noggin"},
    {{"acorncap", "ACORNCAP", kBrown, kLime, kYellow, kDots, kLeaf}, kOnHelmet | kOnShirt, "acorncap"},
    {{"caplab", "CAP LAB", kWhite, kLime, kTeal, kHoops, kOrbit}, kOnHelmet, "caplab"},
    {{"ottershed", "OTTER SHED", 0x58C8F0, kWhite, kBrown, kPlain, kPaw}, kOnShirt, "otter"},
    {{"kelpcove", "KELP COVE", kTeal, kLime, kNavy, kFade, kLeaf}, kOnShirt, "kelpcove"},
    {{"Turretvale", "TURRETVALE", kPurple, kGold, kRed, kChecks, kCrown}, kOnShirt, "turretvale"},
    {{"oddball", "ODDBALL", kLime, kPink, kPurple, kDots, kOrbit}, kOnShirt, "oddball"},
    {{"nutnbolt", "NUT & BOLT", kYellow, kGrey, kBlack, kBand, kCog}, kOnDeck | kOnShirt, "nutbolt", "NUT & BOLT"},
    {{"cubplank", "CUB PLANK", kOrange, kWhite, kBrown, kZigzag, kPaw}, kOnDeck | kOnShirt, "cubplank", "CUB PLANK"},
    {{"drfineply", "FINEPLY", kWhite, kTeal, kTeal, kPlain, kCross}, kOnDeck | kOnShirt, "fineply", "DR. FINEPLY"},
    {{"hausa", "HAUSA", kGreen, kYellow, kRed, kHoops, kDiamond}, kOnDeck, "hausadeck", "HAUSA DECKS"},
    {{"newtstep", "NEWT STEP", kLime, kOrange, kGreen, kDots, kPaw}, kOnShoes | kOnShirt, "newtstep"},
    {{"quietkicks", "QUIET KICKS", kNavy, kWhite, kGrey, kPlain, kMoon}, kOnShoes | kOnShirt, "quietkicks"},
    {{"haldishoe", "HALDISHOE", kGold, kRed, kBrown, kPlain, kCrown}, kOnShoes, "haldishoe"},
    {{"kerbhopper", "KERB HOPPER", kTeal, kYellow, kPink, kPlain, kBolt}, kOnShoes, "kerbhopper"},

    {{"alpha1", "ALPHA", kGold, kWhite, kBlack, kPlain, kStar}, kOnShirt, "alphas1"},
    {{"alpha2", "ALPHA II", kBlack, kGold, kGold, kZigzag, kStar}, kOnShirt, "alphas2"},
    {{"alpha3", "ALPHA III", kWhite, kGold, kGold, kFade, kCrown}, kOnShirt, "alphas3"},
    {{"vexor", "VEXOR", kNavy, kOrange, kOrange, kBand, kDiamond}, kOnShirt, "vexor"},
    {{"bw", "BOARDWALK", kWhite, kYellow, kBlue, kHoops, kOrbit}, kOnShirt, "bwshirt"},
    {{"drav", "TEAM DRAVIK", kBlack, kYellow, kOrange, kFade, kBolt}, kOnShirt, "dravshirt"},
    {{"dravshoes", "DRAVIK PRO", kBlack, kYellow, kOrange, kPlain, kBolt}, kOnShoes, "dravshoes"},
    {{"rune", "RUNE", 0x3A2A5A, 0x7CF0E0, kTeal, kZigzag, kMoon}, kOnDeck, "runeboard", "RUNEBOARD"},
    {{"drav1", "SPARKS", kBlue, kYellow, kNavy, kZigzag, kBolt}, kOnDeck, "dravdecks", "DRAVIK"},
    {{"drav2", "INFERNO", kBlack, kOrange, kRed, kFade, kFlame}, kOnDeck, "dravdecks2", "DRAVIK PRO"},
    {{"alphad", "ALPHA", kGold, kWhite, kBlack, kChecks, kCrown}, kOnDeck, "alphad", "ALPHA"},
};

// Bare designs, with neither articles nor a lock, because they are not among the prints to choose
// from.
constexpr Design kStaffShirts[] = {
    {"orbitworks", "ORBIT", kPurple, kYellow, kWhite, kPlain, kOrbit},
    {"pitchhubs", "PITCH HUBS", kBlack, kOrange, kOrange, kBand, kCog},
};

// "SKATE LID" gives "skate_lid". Only spaces are replaced, so any other character that is unfit
// for a file name would pass through; captions used this way should keep to letters, digits and
// spaces.
std::string ToFileName(std::string_view caption) {
    std::string name = ormo::ToLower(caption);
    std::ranges::replace(name, ' ', '_');
    return name;
}

}  // namespace

// The header's extern declarations give these constants external linkage, which a const at
// namespace scope would not have otherwise. Being constinit, they are set before any code runs, so
// initialisers in other files can already read them. Each takes its length from its array, so a
// new entry needs no change here.
constinit const Choices<Build> kBuildChoices = kBuilds;
constinit const Choices<Hair> kHairStyleChoices = kHairStyles;
constinit const Choices<Headgear> kHeadgearChoices = kHeadgear;
constinit const Choices<Shirt> kShirtChoices = kShirts;
constinit const Choices<Pants> kPantsChoices = kPants;
constinit const Choices<Shoes> kShoeChoices = kShoes;
constinit const Choices<FaceStyle> kKidFaceChoices = kKidFaces;
constinit const Choices<uint32_t> kSkinColorChoices = kSkinColors;
constinit const Choices<uint32_t> kHairColorChoices = kHairColors;
constinit const Choices<uint32_t> kPantsColorChoices = kPantsColors;
constinit const Choices<uint32_t> kTapeColorChoices = kTapeColors;
constinit const Choices<uint32_t> kWheelColorChoices = kWheelColors;
constinit const std::span<const Print> kPrintChoices = kPrints;
constinit const std::span<const Design> kStaffShirtChoices = kStaffShirts;

// kStocky is captioned "SHORT" and gives "body_short/". The slash at the end lets a file name be
// appended directly.
std::string GetBuildFolder(Build build) {
    return "body_" + ToFileName(kBuilds[static_cast<int>(build)].caption) + '/';
}

// Only the caption is converted; the kind goes in unchanged and has to be in lower case already.
std::string GetModelFile(std::string_view kind, std::string_view caption) {
    return std::string(kind) + '_' + ToFileName(caption) + ".dff";
}

// Takes one flag, not a mask: a combination such as kOnAll matches no case and would come out as a
// shirt. kOnDeck with the id "rune" gives "ck_deck_rune.bmp".
std::string GetPrintFile(Article article, const Design& design) {
    const std::string id(design.id);
    switch (article) {
        case kOnHelmet: return "ck_helmet_" + id + ".bmp";
        case kOnDeck: return "ck_deck_" + id + ".bmp";
        case kOnShoes: return "ck_shoe_" + id + ".bmp";
        case kOnShirt: break;
    }
    // The game knows the sponsors' shirts by name, and this one has no number.
    return "ck_shirt_ss_" + id + (id == "Turretvale" ? ".bmp" : "_01.bmp");
}

// "CLEVER" gives "kidta_eyes_clever"; adding the dot and the frame's number is left to the caller.
std::string GetKidEyesName(const Choice<FaceStyle>& face) {
    return "kidta_eyes_" + ToFileName(face.caption);
}

}  // namespace datagen::skater
