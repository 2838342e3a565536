/// The toolbar's title for each screen. The titles are the frames of one picture, which the data generator letters from
/// this table.
#pragma once

#include <cstdint>
#include <string_view>

namespace menus {

struct MenuTitle {
    int32_t frame;
    std::string_view text;
    int32_t menuIds[3];
};

constexpr int32_t kKeepTitle = -1;

inline constexpr MenuTitle kMenuTitles[] = {
    {0, "MAIN MENU", {10}},
    {1, "ON TOUR", {11, 15}},
    {4, "CONTINUE A TOUR", {13}},
    {5, "DELETE A TOUR", {14}},
    {6, "PICK A SKATER", {17}},
    // The two players choose in turn on the same screen.
    {2, "PLAYER 1 PICKS", {18}},
    {3, "PLAYER 2 PICKS", {19}},
    {8, "PICK A SPOT", {20}},
    {9, "TOUR BOOK", {16}},
    {10, "HEAD TO HEAD", {32, 33, 52}},
    {12, "CUSTOMIZE", {21}},
    {13, "SKATER INFO", {22}},
    {14, "LOOKS", {24}},
    {15, "GEAR", {25}},
    {16, "BOARD", {26}},
    {17, "SKILLS", {27}},
    {18, "CHALLENGES", {28, 49}},
    {21, "SPONSORS", {30}},
    {22, "SETTINGS", {35, 36}},
    {23, "CONTROLS", {37}},
    {25, "DISPLAY", {38}},
    {26, "SOUND", {39}},
    {27, "EXTRAS", {41}},
    {28, "CREDITS", {42}},
    {30, "TRICK BOOK", {29, 50}},
    {32, "GAMEPLAY", {40}},
    {34, "GOODIES", {34}},
    {35, "HALL OF FAME", {48}},
};

constexpr int32_t GetMenuTitleFrame(int32_t menuId) {
    for (const MenuTitle& title : kMenuTitles) {
        for (const int32_t id : title.menuIds) {
            if (id != 0 && id == menuId) return title.frame;
        }
    }
    return kKeepTitle;
}

}  // namespace menus
