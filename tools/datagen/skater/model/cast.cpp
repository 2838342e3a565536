/*
 * Holds the table of characters, written out at compile time, and looks them up by the game's
 * index. Each entry joins the keys used in file and texture names to a look. The first fourteen
 * entries also carry a profile; the others leave it out, so its full name stays empty and
 * IsPlayable is false for them. GetCast hands out the whole table, while GetCharacter searches it
 * for one entry and falls back on the custom kid. That fallback subscripts the table directly, so
 * the kid's place in it matters.
 */
#include "tools/datagen/skater/model/cast.h"

#include <algorithm>

namespace datagen::skater {
namespace {

using enum Build;
using enum Emblem;
using enum Hair;
using enum Headgear;
using enum Pants;
using enum Pattern;
using enum Shirt;
using enum Shoes;

// Colours are 0xRRGGBB, so kYellow below is 255 red, 210 green and 58 blue. catalogue.cpp has its
// own constants with the same names and values; changing only one set lets the cast's white, black
// or yellow drift away from that of the prints.
constexpr uint32_t kWhite = 0xF6F4EC;
// Also fills the headgear colour of some who wear kNone: the initialisers go by position, so a
// colour has to stand there before the shirt can follow.
constexpr uint32_t kBlack = 0x2A2A33;
constexpr uint32_t kYellow = 0xFFD23A;

// clang-format off
constexpr Character kCast[] = {
    {0, "vo", "vosker",
     {kStocky, 0xF2C29B, {0x4A7A3A, kGrin}, kShag, 0x6B4426, kBeanie, 0xE8582A, kHoodie, kCargo, 0x9A8A5E, kHigh,
      {"vosker", "TULL", 0x2F9E57, kWhite, 0x1C5E36, kPlain, kPaw}},
     {"Vosker Tull", "Bear", "Regular", "3/14", {4, 7, 4, 3, 7},
      "Vosker learned to skate by not being able to stop. He is slow to get going, hard to knock over, and always has a spare sandwich."}},
    {1, "lu", "lusa",
     {kSlim, 0xF7CFAE, {0x3A8FD0, kLashes | kFreckles}, kPonytail, 0xF2C14B, kLid, 0x28C4C0, kTee, kShorts, 0x3D5FA8, kHigh,
      {"lusa", "LUSA", 0xF0559A, kWhite, 0x8E2A66, kPlain, kHeart}},
     {"Lusa Merrow", "Twirl", "Goofy", "6/2", {5, 4, 5, 8, 4},
      "Lusa left the ice rink for the half pipe, because it is warmer. She still counts every spin out loud."}},
    {2, "qu", "quim",
     {kMedium, 0xEBB48A, {0x6B4020, kGrin}, kShag, 0x4A2C18, kLid, 0x2478E0, kTee, kJeans, 0x34508C, kLow,
      {"quim", "DRAVIK", 0xF2571F, kYellow, kWhite, kPlain, kBolt}},
     {"Quim Dravik", "Sparks", "Regular", "4/21", {6, 5, 5, 5, 5},
      "Quim built his first ramp out of a wardrobe door. He is good at a bit of everything, and means to be the best at all of it."}},
    {3, "ma", "marrek",
     {kMedium, 0xEBB48A, {0x6B4020, kDetermined}, kSpikes, 0x2E1C12, kNone, kBlack, kLongSleeves, kJeans, 0x70757E, kHigh,
      {"marrek", "MARREK", kBlack, 0xF03A2A, 0xF03A2A, kPlain, kFlame}},
     {"Marrek Dravik", "Big Brother", "Regular", "11/9", {8, 8, 7, 7, 7},
      "Marrek taught his brother Quim everything Quim knows, and is careful to point out that this is not everything Marrek knows."}},
    {kCustomKid, "ck", "kid",
     {kMedium, 0xF2C29B, {0x4A6FB0}, kCrop, 0x6B4426, kLid, 0xE23A32, kTee, kJeans, 0x3D5FA8, kLow,
      {"kid", "ZELBRINK", kWhite, 0x2478E0, 0xE23A32, kPlain, kStar}},
     {"Custom Skater", "Rookie", "Regular", "2/29", {1, 1, 1, 1, 1},
      "A new face in town, with a new board and no bruises yet. Win challenges to earn skill points, and spend them as you like."}},
    {5, "fe", "felko",
     {kSlim, 0xFAD7BC, {0x3F9A55, kFreckles | kGrin}, kShag, 0xD8601E, kCap, 0x2F9E57, kTee, kShorts, 0xB59B66, kLow,
      {"felko", "BRANN", kYellow, kWhite, 0x2F9E57, kBand, kLeaf}},
     {"Felko Brann", "Fidget", "Goofy", "8/30", {4, 5, 8, 5, 4},
      "Felko cannot sit still, and neither can his board. Nobody has ever seen it land the same way up twice."}},
    {6, "jo", "jorvel",
     {kMedium, 0x8D5A3A, {0x3A2414, kGrin}, kAfro, 0x241A16, kNone, kYellow, kTee, kCargo, 0xE4DCC4, kHigh,
      {"jorvel", "OKKO", 0x7B44CC, kYellow, kYellow, kPlain, kStar}},
     {"Jorvel Okko", "Airmail", "Regular", "1/17", {8, 5, 4, 5, 4},
      "Jorvel treats the ground as a place to visit between jumps. He says the view is better from the top of the ramp."}},
    {7, "ta", "tamso",
     {kMedium, 0xD9A06E, {0x3A2414, kGlasses}, kCrop, 0x241A16, kLid, kWhite, kLongSleeves, kJeans, 0x3A3D48, kLow,
      {"tamso", "REEL", 0x18A8A0, kWhite, 0x0F5F66, kHoops, kCog}},
     {"Tamso Reel", "Professor", "Goofy", "10/5", {6, 6, 7, 6, 9},
      "Tamso works out each trick on paper before he tries it, and will gladly explain it to you. At length."}},
    {8, "nu", "nuvara",
     {kSlim, 0xB87A4E, {0x7A48B0, kLashes | kDetermined}, kLong, 0x2A1E3A, kLid, 0xB36BF0, kLongSleeves, kJeans, 0xD8DAE4, kHigh,
      {"nuvara", "SOOL", 0x2B3488, 0xFFE9A0, 0xB36BF0, kFade, kMoon}},
     {"Nuvara Sool", "Night Owl", "Goofy", "12/21", {9, 8, 8, 9, 8},
      "Nuvara skates the rooftops after dark. Most people know her only as a sound of wheels somewhere overhead."}},
    {9, "od", "odrie",
     {kMedium, 0xA06A44, {0x3A2414, kLashes | kGrin}, kPigtails, 0x3A2016, kLid, kYellow, kTee, kJeans, 0xD8405A, kLow,
      {"odrie", "FENN", 0x58C8F0, kWhite, 0xD8405A, kDots, kDiamond}},
     {"Odrie Fenn", "Tightrope", "Regular", "5/11", {4, 4, 5, 5, 8},
      "Odrie grew up in a circus, and thinks that a handrail is a very wide place to stand."}},
    {10, "he", "hesko",
     {kSlim, 0xF0CB9A, {0x3A2414, kDetermined}, kCrop, 0x1C1C24, kRacing, 0xE23A32, kLongSleeves, kShorts, kBlack, kLow,
      {"hesko", "PARD", kWhite, kYellow, 0xE23A32, kChecks, kOrbit}},
     {"Hesko Pard", "Downhill", "Regular", "7/7", {5, 8, 4, 4, 5},
      "Hesko lives at the top of the steepest street in town, and has never once been late for school."}},
    {11, "zu", "zuvek",
     {kStocky, 0xF5CDB0, {0x4A6FB0, kDetermined | kGrin}, kMohawk, 0x48D040, kNone, kBlack, kTee, kCargo, 0x9C2A30, kHigh,
      {"zuvek", "ORLO", 0x3A3D48, 0x8CF03C, 0x8CF03C, kZigzag, kCross}},
     {"Zuvek Orlo", "Racket", "Goofy", "2/13", {8, 9, 7, 6, 6},
      "Zuvek plays the drums in three bands and skates like all of them at once. He is very polite to old ladies."}},
    {12, "vi", "vintor",
     {kSlim, 0xE0A878, {0x3A8FD0, kShades}, kBob, 0xEEDC9A, kNone, kWhite, kHoodie, kJeans, kWhite, kLow,
      {"vintor", "GALE", 0xC0203C, kYellow, kYellow, kPlain, kCrown}},
     {"Vintor Gale", "The Champ", "Regular", "9/1", {9, 8, 9, 8, 7},
      "Vintor has won every contest he remembers entering. He has a special shelf for the trophies, and another for the sunglasses."}},
    {13, "so", "sollo",
     {kStocky, 0xC68A58, {0x4A7A3A, kSleepy}, kLong, 0x8A5A2A, kCap, 0x2478E0, kTee, kShorts, 0x18A8A0, kLow,
      {"sollo", "WICK", 0xFF9A3C, kWhite, 0xF0559A, kFade, kOrbit}},
     {"Sollo Wick", "Low Tide", "Goofy", "7/26", {7, 6, 6, 8, 8},
      "Sollo took up skating on a day without waves, and has not yet got round to checking the sea again."}},
    {14, "co", "commentator",
     {kMedium, 0xE8B088, {0x3A2414, kGrin | kMoustache}, kSpikes, 0x5A3A22, kNone, kBlack, kLongSleeves, kJeans, kBlack, kLow,
      {"commentator", "ON AIR", 0xE23A32, kWhite, kWhite, kPlain, kOrbit}}},
    {15, "sh", "shopkeeper",
     {kStocky, 0xF2C29B, {0x4A6FB0, kGlasses | kMoustache}, kCrop, 0xB8B8BC, kNone, kWhite, kLongSleeves, kJeans, 0x6A4A30, kLow,
      {"shopkeeper", "SHOP", 0x3E8E4E, kWhite, kWhite, kBand, kCog}}},
    {16, "li", "lifeguard",
     {kSlim, 0xD09460, {0x3A8FD0, kLashes | kGrin}, kPonytail, 0xF5DC80, kCap, 0xE23A32, kTee, kShorts, 0xE23A32, kLow,
      {"lifeguard", "GUARD", kYellow, 0xE23A32, 0xE23A32, kPlain, kHeart}}},
    {17, "bu", "builder",
     {kStocky, 0xA8704A, {0x3A2414, kMoustache}, kCrop, 0x241A16, kHardHat, kYellow, kTee, kCargo, 0x34508C, kHigh,
      {"builder", "CREW", 0xFF7A1A, 0xE8F0F0, 0x6A4A30, kBand, kCog}}},
    {18, "kn", "knight",
     {kMedium, 0xF5CDB0, {0x4A7A3A, kMoustache | kDetermined}, kBob, 0xB0682A, kKnight, 0xB8C0CC, kLongSleeves, kJeans, 0x98A0AC, kHigh,
      {"knight", "SIR", 0x2B48B0, kYellow, 0x98A0AC, kChecks, kCrown}}},
    {19, "ju", "judge",
     {kSlim, 0x8D5A3A, {0x3A2414, kLashes | kGlasses}, kBob, 0xE4E4EA, kNone, kWhite, kLongSleeves, kJeans, kBlack, kLow,
      {"judge", "JUDGE", 0x5A2A8C, kYellow, kWhite, kPlain, kStar}}},
    {30, "ch", "coach",
     {kStocky, 0xE8B088, {0x4A6FB0, kMoustache | kGrin}, kCrop, 0x6B4426, kCap, kWhite, kHoodie, kShorts, 0x70757E, kHigh,
      {"coach", "COACH", 0x2478E0, kWhite, kWhite, kPlain, kStar}}},
    {31, "ta", "tamso_guide",
     {kMedium, 0xD9A06E, {0x3A2414, kGlasses}, kCrop, 0x241A16, kCap, 0x18A8A0, kTee, kCargo, 0x3A3D48, kLow,
      {"guide", "GUIDE", 0x18A8A0, kWhite, kWhite, kPlain, kCog}}},
};
// clang-format on

}  // namespace

// The span views a static array, so it and references to its entries hold for the whole run, and
// nobody has to free them. Indices rise but leave a gap after 19: position 20 is the coach, whose
// index is 30. Codes are not unique: entries 7 and 31 are both "ta" and so give the same eye and
// mouth texture names. The name is what tells those two apart.
std::span<const Character> GetCast() {
    return kCast;
}

// Takes any int: one without an entry, such as 25 or a negative index, gives the custom kid. A
// caller that must tell a match from the fallback can compare the result's index with the one it
// asked for; asking for 25 returns an entry whose index is 4.
const Character& GetCharacter(int index) {
    // Compares the index member of each entry in turn. A plain subscript would work only up to 19:
    // index 31 sits at position 21 of a table of 22, so kCast[31] would read past the end. If two
    // entries shared an index, the first would win and the second could not be reached from here.
    const auto found = std::ranges::find(kCast, index, &Character::index);
    // Here kCustomKid is a position, not an index, so the kid must stay the fifth entry. Putting
    // someone in ahead of it would make unlisted indices return whoever slid into position 4, with
    // no error to show it.
    return found != std::end(kCast) ? *found : kCast[kCustomKid];
}

}  // namespace datagen::skater
