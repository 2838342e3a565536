/// The challenge's list of hints and of the tricks that it asks for, each with its keys.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/hud/hud_widget.h"

namespace zb_skateboarding {

class CHUDTrickList : public CHUDWidget {
public:
    static constexpr size_t kRowCount = 10;

    explicit CHUDTrickList(const HudContext& context);
    void Update(float seconds) override;
    void OnEvent(const Event& event) override;

private:
    enum Status { kHint, kRequired, kDone };

    struct Entry {
        Status status = kHint;
        WordPair trickAndSpin{};
        std::string keys;
        std::string label;
        float secondsDone = 0;
    };

    void AddTrick(WordPair trickAndSpin, Status status);
    void AddInputHint(int32_t action);
    void Add(Entry entry);
    void MarkDone(WordPair trickAndSpin);
    void Refresh();

    const float m_doneSeconds;
    COverlayElement& m_group;
    CFader& m_fader;
    std::vector<Entry> m_entries;
};

}  // namespace zb_skateboarding
