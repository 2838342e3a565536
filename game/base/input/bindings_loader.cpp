// The controls files, which bind inputs, sequences and held combinations to actions.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/io/path.h"
#include "engine/core/io/text.h"
#include "game/base/data/data_loader.h"
#include "game/base/input/input_mgr.h"
#include "game/base/input/key_names.h"

namespace zb_skateboarding {
namespace {

/// Within which a trick's sequence of keys must come. Quicker than a frame or two no thumb can press them; much slower,
/// and two taps meant for separate tricks, such as up for one grab and down for the next, make another.
constexpr NumberRange kComboTimes{0.05f, 1, "seconds"};
/// A cheat is a word typed on the keyboard.
constexpr NumberRange kTypedWordTimes{0.5f, 10, "seconds"};

bool IsCheat(ActionId action) {
    return action >= ACTION_MEGA_OLLIE_CHEAT && action <= ACTION_ALL_CHEATS;
}
/// For which an action waits before it repeats.
constexpr NumberRange kActionDelays{0, 2, "seconds"};

/// The items up to the first empty one, untrimmed.
std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> items = SplitString(text, ',');
    items.erase(std::ranges::find(items, ""), items.end());
    return items;
}

ActionId GetAction(const CXmlTag& tag, std::string_view name) {
    const InputId id = CDataLoader::GetEventId(name);
    if (id.kind != kInputAction) tag.Fail("names no action");
    return static_cast<ActionId>(id.code);
}

std::vector<ActionId> GetActions(const CXmlTag& tag) {
    std::vector<ActionId> actions;
    for (const std::string& name : SplitList(tag.GetText("action_list"))) actions.push_back(GetAction(tag, name));
    return actions;
}

class CBindingsLoader : public CXMLLoader {
public:
    explicit CBindingsLoader(CInputMgr& manager) : m_manager(manager) {}

private:
    void OnElement(const CXmlTag& tag) override {
        if (tag.Is("action")) ReadAction(tag, GetAction(tag, tag.GetText("name")));
        if (tag.Is("action_combo")) ReadSequences(tag, GetAction(tag, tag.GetText("name")));
        if (tag.Is("hold_combo") && tag.Find("action_list")) ReadHoldCombo(tag, GetAction(tag, tag.GetText("name")));
        if (tag.Is("combo_string")) m_manager.AddComboString(GetAction(tag, tag.GetText("name")), GetActions(tag));
    }

    void ReadAction(const CXmlTag& tag, ActionId action) {
        for (const std::string& key : SplitList(tag.GetText("keys"))) {
            CInputButton& button = GetButton(key);
            button.AddAction(action);
            m_manager.AddButtonToAction(action, button);
            if (const char glyph = GetInputGlyph(key)) OfferKeyText(action, {&glyph, 1});
        }
        if (tag.Find("delay")) m_manager.SetActionDelay(action, tag.GetFloat("delay", kActionDelays));
    }

    void ReadSequences(const CXmlTag& tag, ActionId action) {
        m_manager.AddComboAction(action);
        for (int number = 1; const auto list = tag.Find(Format("key_list%d", number)); ++number) {
            const auto combo = CreateObject<CInputCombo>(
                m_manager, action, tag.GetFloat("time", IsCheat(action) ? kTypedWordTimes : kComboTimes));
            const std::vector<std::string> keys = SplitList(*list);
            std::string text;
            for (const std::string& key : keys) {
                CInputButton& button = GetButton(key);
                button.AddCombo(*combo);
                combo->AddStep(button.GetId());
                if (const char glyph = GetInputGlyph(key)) (text += glyph) += &key == &keys.back() ? "" : ",";
            }
            OfferKeyText(action, text);
        }
    }

    void ReadHoldCombo(const CXmlTag& tag, ActionId action) {
        const std::vector<ActionId> parts = GetActions(tag);
        std::string text;
        for (const ActionId& part : parts) {
            const std::string_view partText = m_manager.GetKeyText(part);
            if (!partText.empty()) (text += partText) += &part == &parts.back() ? "" : "+";
        }
        OfferKeyText(action, text);
        m_manager.AddHoldCombo(action, parts);
    }

    /// The first binding that yields a text names the action in prompts.
    void OfferKeyText(ActionId action, std::string_view text) {
        if (m_manager.GetKeyText(action).empty()) m_manager.SetKeyText(action, text);
    }

    /// One button for each input of this file, even if an earlier file has bound the input too.
    CInputButton& GetButton(std::string_view key) {
        const InputId id = GetInputId(key);
        OrmoPtr<CInputButton>& button = m_buttons[id];
        if (!button) {
            button = CreateObject<CInputButton>(m_manager, id);
            m_manager.RegisterButton(*button);
        }
        return *button;
    }

    CInputMgr& m_manager;
    SortedVectorMap<InputId, OrmoPtr<CInputButton>> m_buttons;
};

}  // namespace

bool CInputMgr::LoadBindings(std::string_view fileName) {
    return ParseSettingsFile(*CreateObject<CBindingsLoader>(*this), fileName);
}

}  // namespace zb_skateboarding
