#include "game/hud/widgets/welcome.h"

#include <algorithm>
#include <array>

#include "game/base/options/menu_options.h"

namespace zb_skateboarding {
namespace {

struct LevelTexts {
    std::string_view title;
    std::string_view motto;
};

constexpr std::array<LevelTexts, kLevelCount> kLevelTexts{{
    {"Neighborhood", "Every kerb is a skate spot"},
    {"Boardwalk", "Sun, sand and long, long rails"},
    {"Rooftops", "Mind the gap"},
    {"Castle", "Old stones, new tricks"},
    {"Skatepark", "Show them what you have learned"},
    {"Plywood Park", "Find your feet"},
}};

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

constexpr kit::Vec2 kFromLeft{-60, 0};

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
    hint.SetX(-CKeyHint(hint).Set(keys, "Skip"));
}

CHUDKeyCard::CHUDKeyCard(const HudContext& context)
    : m_seconds(context.settings.m_fKeyCardTime),
      m_group(context.Get(kLayerNotices, "key_card")),
      m_dialogBox(context.Get(kLayerChallenge, "dialog")),
      m_fader(m_group.Add<CFader>(kFromLeft)) {}

void CHUDKeyCard::Update(float) {
    if (m_dialogBox.IsVisible()) m_fader.Hide();
}

void CHUDKeyCard::OnEvent(const Event& event) {
    if (event.Is(CLASS_LEVEL, LEVEL_EVENT_WELCOME) && MenuOptions().GetCurrentLevel() == kTutorialLevel) {
        Fill();
        m_fader.Show(m_seconds);
    }
}

void CHUDKeyCard::Fill() {
    float width = 0;
    int index = 0;
    for (const auto& [label, action, secondAction] : kKeyCardRows) {
        CKeyHint row(m_group["row" + std::to_string(index++)]);
        width = std::max(width, row.Set(GetKeys(action) + GetKeys(secondAction), label));
    }
    FitPlate(m_group["plate"], width);
}

}  // namespace zb_skateboarding
