/// Everything that the characters can say, and when the commentator and the skaters speak up by themselves.
///
///     <speaker names="quim,marrek">                        characters, or "anyone" for the stand-in's lines
///       <line id="hi" key="Greeting" name="" text="Hey!"/>   each of them says it in the clip "quim_hi.mp3"
///     <condition event="SKATER_EVENT_FALL_DOWN" minValue="0" voice="commentator" key="Bail" chance="0.3" pause="20"/>
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/fwd.h"

namespace zb_skateboarding {

struct DialogLine {
    int32_t speaker = 0;  ///< A character.
    std::string key;      ///< The topic, such as "Introduction".
    std::string name;     ///< What the line is about, such as a challenge or a level; empty for any.
    std::string clip;     ///< A file of the audio folder's "Talkies/". Its mouth script lies beside it.
    std::string text;
    uint32_t playCount = 0;  ///< Raised by whoever has the line said.
};

/// Makes a game event a reason to speak.
struct SoundCondition {
    uint32_t eventClass = 0;
    uint32_t eventType = 0;
    float minValue = 0;        ///< Events of a smaller value don't count.
    bool commentator = false;  ///< Else the first player's skater speaks.
    std::string key;
    float chance = 1;  ///< 0 to 1.
    float pause = 0;   ///< Seconds for which the speaker must have been silent.
};

class CDialogScript : public virtual IObject {
public:
    /// Reads "sound_conditions.xml", "challenge_dialog.xml" and "skater_dialog.xml" from the XML folder, each with
    /// `name` before its own name, in place of what was loaded. A missing or malformed file, or one that holds nothing
    /// inside its root, is fatal and named.
    void Load(std::string_view name = {});

    /// One of the speaker's least played lines of that key: the first, or with `random` any. Lines that have the name
    /// go before those that have none. Case is ignored. Null when there is none; valid until the next Load.
    DialogLine* PickLine(int32_t speaker, std::string_view key, std::string_view name, bool random);
    /// The speaker's own line, or else one that somebody else has for that name, or else anybody's.
    DialogLine* PickLineOrStandIn(int32_t speaker, std::string_view key, std::string_view name);

    std::span<const SoundCondition> GetConditions() const { return m_conditions; }

private:
    /// Among the lines that have exactly this name. Without a speaker, everybody's count.
    DialogLine* PickLeastPlayed(std::optional<int32_t> speaker, std::string_view key, std::string_view name,
                                bool random);

    std::vector<DialogLine> m_lines;
    std::vector<SoundCondition> m_conditions;
};

}  // namespace zb_skateboarding
