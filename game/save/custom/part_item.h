/// What a skater is put together from: 22 slots, each with a list of items to choose one of.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/core/color.h"
#include "game/base/data/characters.h"

namespace zb_skateboarding {

/// Part files spell a slot like its enumerator.
enum PartSlotId : int32_t {
    eSEL_BODY,
    eSEL_SKATEBOARD,
    eSEL_HELMET,
    eSEL_HEAD,
    eSEL_HAIRSTYLE,
    eSEL_SHIRT,
    eSEL_PANTS,
    eSEL_SHOE,
    eSEL_HAIRCOLOR,
    eSEL_FACE,
    eSEL_SKINCOLOR,
    eSEL_PANTSCOLOR,
    eSEL_BRAND,
    eSEL_BOARDGRAPHICS,
    eSEL_BOARDTAPE,
    eSEL_WHEELCOLOR,
    eSEL_SHIRTGRAPHICS,
    eSEL_HELMETPATTERN,
    eSEL_SHOEPATTERN,
    eSEL_ID,  ///< The voice.
    eSEL_NICKNAME,
    eSEL_THEMESONG,
};

constexpr int32_t kPartSlotCount = eSEL_THEMESONG + 1;
constexpr int32_t kNoSlot = -1;
constexpr int32_t kNoItem = -1;

constexpr std::array<std::string_view, kPartSlotCount> kPartSlotNames{
    "eSEL_BODY",       "eSEL_SKATEBOARD",    "eSEL_HELMET",        "eSEL_HEAD",          "eSEL_HAIRSTYLE",
    "eSEL_SHIRT",      "eSEL_PANTS",         "eSEL_SHOE",          "eSEL_HAIRCOLOR",     "eSEL_FACE",
    "eSEL_SKINCOLOR",  "eSEL_PANTSCOLOR",    "eSEL_BRAND",         "eSEL_BOARDGRAPHICS", "eSEL_BOARDTAPE",
    "eSEL_WHEELCOLOR", "eSEL_SHIRTGRAPHICS", "eSEL_HELMETPATTERN", "eSEL_SHOEPATTERN",   "eSEL_ID",
    "eSEL_NICKNAME",   "eSEL_THEMESONG",
};

/// A selection record: for each slot, the index of the chosen item.
using SkaterSelections = std::array<int32_t, kPartSlotCount>;
using PartSlotSet = std::bitset<kPartSlotCount>;

struct CPartItem {
    std::string name;
    std::string file;      ///< By slot: a model, a texture, a face's layer sets or a song.
    std::string material;  ///< The model's texture that the item replaces or, without a file, recolours.
    std::string data;      ///< Keys and values between '|'.
    std::string text;
    ormo::Color color;                         ///< All 0 when the item has none.
    std::vector<std::string> materialRenames;  ///< Each is "old,new".
    int32_t turnOff0 = kNoSlot;                ///< Slots whose models the item hides.
    int32_t turnOff1 = kNoSlot;
    int32_t filterType = kNoSlot;  ///< The item only goes with item `filterValue` of this slot.
    int32_t filterValue = kNoItem;
    int32_t id = kNoCharacter;
    std::string lock;  ///< Empty for an item that is always available.

    [[nodiscard]] bool GoesWith(const SkaterSelections& record) const {
        return filterType == kNoSlot || record[filterType] == filterValue;
    }
};

struct CPartSlot {
    std::string name;
    std::vector<CPartItem> items;
};

using PartSlots = std::array<CPartSlot, kPartSlotCount>;

}  // namespace zb_skateboarding
