/*
 * Fills the texts that greet a player: the level's title and motto, and a card of keys. The intro
 * sets its texts once and then follows an event that shows or hides them. The card is filled anew
 * at each welcome event, so it shows the keys as they are bound then, and leaves after its time or
 * as soon as the dialog box is up. One table of rows serves both the tutorial's single column and
 * the two columns of a player's own card.
 */
#include "game/hud/widgets/welcome.h"

#include <algorithm>
#include <array>

#include "game/base/input/key_names.h"
#include "game/base/options/menu_options.h"

namespace zb_skateboarding {
namespace {

struct LevelTexts {
    std::string_view title;
    std::string_view motto;
};

// Indexed by the current level's number, so the entries must stay in the order of the levels.
constexpr std::array<LevelTexts, kLevelCount> kLevelTexts{{
    {"Neighborhood", "Every kerb is a skate spot"},
    {"Boardwalk", "Sun, sand and long, long rails"},
    {"Rooftops", "Mind the gap"},
    {"Castle", "Old stones, new tricks"},
    {"Skatepark", "Show them what you have learned"},
    {"Plywood Park", "Find your feet"},
}};

// A row's place in the table is also the number of the "row" element that it fills. Whoever adds a
// row must give both layouts of the card one more element.
struct KeyCardRow {
    std::string_view label;
    ActionId action;
    ActionId secondAction = kNoAction;
};

/// Every move that a player has a key for; the trick book tells the tricks that the directions make of them.
constexpr KeyCardRow kKeyCardRows[] = {
    {"Push off", ACTION_SKATER_STATE_FORWARD},
    {"Brake", ACTION_SKATER_STATE_BACK},
    {"Steer and balance", ACTION_SKATER_STATE_LEFT, ACTION_SKATER_STATE_RIGHT},
    {"Hold, let go: ollie", ACTION_SKATER_STATE_CROUCH_JUMP},
    {"Flip, in the air", ACTION_SKATER_STATE_KICK_FLIP},
    // Talking to someone and hanging on to a car are the grab key too.
    {"Grab, in the air; hang on; talk", ACTION_SKATER_STATE_GRAB},
    {"Grind, over a rail or a lip", ACTION_SKATER_STATE_GRIND},
    {"Spine transfer: hold up a spine", ACTION_SKATER_STATE_SPINE_TRANSFER},
    {"Manual", ACTION_SKATER_STATE_MANUAL_REAR},
    {"Spin", ACTION_SKATER_STATE_SPIN_LEFT_AIR, ACTION_SKATER_STATE_SPIN_RIGHT_AIR},
    {"Switch stance", ACTION_SKATER_STATE_FOOT_CHANGE},
    // In a challenge the same key starts it again, with a fresh clock and its list undone.
    {"Back to the start; restart a challenge", ACTION_SPECIAL_RESPAWN},
};
/// The last row's, in a two-player round: no challenge runs there, and the round goes on.
constexpr std::string_view kRoundRespawnLabel = "Back to the start";

constexpr kit::Vec2 kFromLeft{-60, 0};
constexpr float kColumnGap = 24;

}  // namespace

CHUDIntro::CHUDIntro(const HudContext& context)
    : m_layer(context.overlays.GetLayer(kLayerIntro)), m_fader(m_layer.Add<CFader>()) {
    const LevelTexts& texts = kLevelTexts[MenuOptions().GetCurrentLevel()];
    m_layer["title"].SetText(texts.title);
    m_layer["motto"].SetText(texts.motto);
}

void CHUDIntro::OnEvent(const Event& event) {
    if (event.Is(CLASS_HUD, kHudIntroTexts)) m_fader.SetShown(event.value != 0);
}

void CHUDIntro::SetSkipKey(std::string_view keys) {
    COverlayElement& hint = m_layer["skip"];
    // Set answers the hint's width, and moving the group left by it makes the text end at x = 0. A
    // hint 80 wide starts at -80, so longer key names grow to the left.
    hint.SetX(-CKeyHint(hint).Set(keys, "Skip"));
}

CHUDKeyCard::CHUDKeyCard(const HudContext& context)
    : CHUDKeyCard(context, context.Get(kLayerNotices, "key_card"), std::nullopt) {}

CHUDKeyCard::CHUDKeyCard(const HudContext& context, uint32_t player)
    : CHUDKeyCard(context, context.GetOfPlayer(player, "key_card"), player) {}

CHUDKeyCard::CHUDKeyCard(const HudContext& context, COverlayElement& group, std::optional<uint32_t> player)
    : m_seconds(context.settings.m_fKeyCardTime),
      m_player(player),
      m_group(group),
      m_dialogBox(context.Get(kLayerChallenge, "dialog")),
      m_fader(m_group.Add<CFader>(kFromLeft)) {}

void CHUDKeyCard::Update(float) {
    if (m_dialogBox.IsVisible()) m_fader.Hide();
}

void CHUDKeyCard::OnEvent(const Event& event) {
    // `m_player` is tested for having a value, not for being nonzero, so player 0's card is shown
    // as well. The card without a player comes only in the tutorial.
    if (event.Is(CLASS_LEVEL, LEVEL_EVENT_WELCOME) && (m_player || MenuOptions().GetCurrentLevel() == kTutorialLevel)) {
        Fill();
        m_fader.Show(m_seconds);
    }
}

void CHUDKeyCard::Fill() {
    // FillColumns runs before the plate is fitted, since its result is the width of the contents.
    if (m_player) return FitPlate(m_group["plate"], FillColumns());
    float width = 0;
    int index = 0;
    for (const auto& [label, action, secondAction] : kKeyCardRows) {
        CKeyHint row(m_group["row" + std::to_string(index++)]);
        // An action pair such as left and right shares one row, with the keys of both joined in
        // front of the label.
        width = std::max(width, row.Set(GetKeys(action) + GetKeys(secondAction), label));
    }
    FitPlate(m_group["plate"], width);
}

float CHUDKeyCard::FillColumns() {
    const uint32_t player = *m_player;
    m_group["name"].SetText(player == 0 ? "PLAYER 1" : "PLAYER 2");
    // Half a screen is too low for one column; the pause key ends the second.
    constexpr size_t kRows = std::size(kKeyCardRows) + 1;
    // The odd row goes to the first column. The 12 rows of the table and the pause key make 13, so
    // rows 0 to 6 stand on the left and rows 7 to 12 on the right.
    constexpr size_t kFirstColumnRows = (kRows + 1) / 2;
    const auto label = [](const KeyCardRow& card) {
        return card.action == ACTION_SPECIAL_RESPAWN ? kRoundRespawnLabel : card.label;
    };
    std::array<float, 2> widths{};
    for (size_t index = 0; index < kRows; ++index) {
        CKeyHint row(m_group["row" + std::to_string(index)], player);
        const size_t column = index < kFirstColumnRows ? 0 : 1;
        const std::string pauseKey(1, GetInputGlyph(kPauseKeys[player]));
        const float width = index < std::size(kKeyCardRows)
                                ? row.Set(GetKeys(kKeyCardRows[index].action, player) +
                                              GetKeys(kKeyCardRows[index].secondAction, player),
                                          label(kKeyCardRows[index]))
                                : row.Set(pauseKey, "Pause");
        widths[column] = std::max(widths[column], width);
    }
    // The second column can be placed only after every row has been measured, as it starts behind
    // the widest row of the first. With row 0 at x = 10 and a first column 150 wide, it starts at
    // 184.
    const float secondColumnX = m_group["row0"].GetPosition().x + widths[0] + kColumnGap;
    for (size_t index = kFirstColumnRows; index < kRows; ++index)
        m_group["row" + std::to_string(index)].SetX(secondColumnX);
    return widths[0] + kColumnGap + widths[1];
}

}  // namespace zb_skateboarding
