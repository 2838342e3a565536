/*
 * Loads the spoken lines and the conditions that trigger them from XML, and picks which line to
 * say. One loader gathers the contents of three files, and after each of them the clips and mouth
 * streams of its new lines are checked. Picking narrows the lines by speaker, key and name, then
 * prefers those played least. The pickers return pointers into the script's own list, and nothing
 * here raises a play count, so the caller has to do that for the rotation to work.
 */
#include "game/speech/dialog_script.h"

#include <algorithm>
#include <ranges>

#include "engine/core/event/ievent_stream.h"
#include "engine/core/io/path.h"
#include "engine/core/io/text.h"
#include "engine/core/system/random.h"
#include "engine/core/system/system.h"
#include "game/base/data/characters.h"
#include "game/base/data/xml_loader.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/game_env.h"
#include "game/base/game_events.h"
#include "game/base/util/resources.h"
#include "game/speech/face_expression.h"
#include "game/speech/voice.h"

namespace zb_skateboarding {
namespace {

/// What a condition may ask: an event's value of up to ten million points, a chance from never to always, and a
/// silence of up to ten minutes.
constexpr NumberRange kEventValues{0, 10'000'000};
constexpr NumberRange kChances{0, 1};
constexpr NumberRange kPauses{0, 600, "seconds"};

// Ties an event's name in the XML to the class and type under which the game posts it.
struct NamedEvent {
    std::string_view name;
    uint32_t eventClass;
    uint32_t type;
};

#define ZB_SKATER_ROW(name, id) {#name, CLASS_SKATER, id},
#define ZB_CHALLENGE_ROW(name, id) {#name, CLASS_CHALLENGE, id},
// Built from the same lists that the macros walk, so an event added to a list can be named in the
// XML without a change here. The skater's events come first.
constexpr NamedEvent kEvents[] = {ZB_SKATER_EVENTS(ZB_SKATER_ROW) ZB_CHALLENGE_EVENTS(ZB_CHALLENGE_ROW)};
#undef ZB_SKATER_ROW
#undef ZB_CHALLENGE_ROW

// Speakers are remembered from their opening tag until their closing one, and the lines in between
// belong to them. Results pile up over several files, as nothing here empties the two public
// lists.
class CDialogLoader : public CXMLLoader {
public:
    std::vector<DialogLine> lines;
    std::vector<SoundCondition> conditions;

    void EndElement(std::string_view name) override {
        // Without this, a line placed after the element would be given to the previous speakers
        // instead of being reported.
        if (name == "speaker") m_speakers.clear();
    }

private:
    struct Speaker {
        std::string name;
        int32_t character;
    };

    void OnElement(const CXmlTag& tag) override {
        if (tag.Is("speaker")) ReadSpeakers(tag);
        if (tag.Is("line")) ReadLine(tag);
        if (tag.Is("condition")) ReadCondition(tag);
    }

    void ReadSpeakers(const CXmlTag& tag) {
        for (const std::string& name : ormo::SplitString(tag.GetText("names"), ',')) {
            // The word "anyone" stands for the character used when no one in particular is
            // speaking.
            const int32_t character = name == "anyone" ? kOtherCharacter : GetCharacterIndex(name);
            if (character == kNoCharacter) tag.Fail("unknown speaker '" + name + "'");
            m_speakers.push_back({name, character});
        }
    }

    void ReadLine(const CXmlTag& tag) {
        if (m_speakers.empty()) tag.Fail("no speaker");
        // One element makes a line for each speaker, each with a clip of its own: names
        // "ann,anyone" and id "hi" give ann_hi.mp3 and anyone_hi.mp3. Text and key are shared, but
        // play counts are separate.
        for (const auto& [name, character] : m_speakers) {
            lines.push_back({.speaker = character,
                             .key = std::string(tag.GetText("key")),
                             .name = std::string(tag.Find("name").value_or("")),
                             .clip = name + '_' + std::string(tag.GetText("id")) + ".mp3",
                             .text = std::string(tag.GetText("text"))});
        }
    }

    void ReadCondition(const CXmlTag& tag) {
        const NamedEvent* event = std::ranges::find(kEvents, tag.GetText("event"), &NamedEvent::name);
        // The event is dereferenced just below, so this relies on Fail not returning.
        if (event == std::end(kEvents)) tag.Fail("unknown event");
        // Without a minValue the threshold is 0, the bottom of the allowed range.
        conditions.push_back({.eventClass = event->eventClass,
                              .eventType = event->type,
                              .minValue = tag.Find("minValue") ? tag.GetFloat("minValue", kEventValues) : 0,
                              .commentator = tag.GetText("voice") == "commentator",
                              .key = std::string(tag.GetText("key")),
                              .chance = tag.GetFloat("chance", kChances),
                              .pause = tag.GetFloat("pause", kPauses)});
    }

    std::vector<Speaker> m_speakers;
};

/// Each clip of `lines`, which `file` holds, is there. The mouth stream beside it may be missing, and the mouth keeps
/// still; one that is there loads, and holds what a face can play.
void CheckTalkies(std::span<const DialogLine> lines, const std::string& file) {
    const CUncachedLoads uncached;  // read for the check: a voice reads its stream again as it plays
    for (const DialogLine& line : lines) {
        const std::string clip = GetTalkiePath(line);
        if (!DataFileExists(clip))
            FatalError("%s error: a line names the file \"%s\", which isn't there.", file.c_str(), clip.c_str());
        const std::string mouth = GetMouthStreamPath(clip);
        // Only the last letter of the path differs between the two forms. A stream is skipped only
        // when neither is there.
        const std::string binaryMouth = mouth.substr(0, mouth.size() - 1) + 'b';  // what a load falls back on
        if (!DataFileExists(mouth) && !DataFileExists(binaryMouth)) continue;
        CheckFaceStream(*LoadTyped<IEventStream>(mouth, "an IEventStream"), mouth);
    }
}

}  // namespace

void CDialogScript::Load(std::string_view name) {
    const auto loader = CreateObject<CDialogLoader>();
    // Each holds lines or conditions that the game relies on: one cut down to its root is damage, not silence.
    for (const char* file : {"sound_conditions.xml", "challenge_dialog.xml", "skater_dialog.xml"}) {
        // Shipped data: a fault in it is fatal.
        const std::string path = Env().GetPaths().m_strXMLPath + std::string(name) + file;
        // Marks where this file's lines begin. If the first file added 40, the second check starts
        // at index 40, so earlier lines aren't read again and an error names the right file.
        const size_t before = loader->lines.size();
        (void)ParseSettingsFile(*loader, path);
        CheckTalkies(std::span(loader->lines).subspan(before), path);
    }
    // Replaces the old lists once all the files have passed. Pointers handed out by the pickers
    // before this are no longer valid.
    m_lines = std::move(loader->lines);
    m_conditions = std::move(loader->conditions);
}

DialogLine* CDialogScript::PickLine(int32_t speaker, std::string_view key, std::string_view name, bool random) {
    DialogLine* line = PickLeastPlayed(speaker, key, name, random);
    // The empty name matches only lines without a name, so another name's line is never used
    // instead.
    return line ? line : PickLeastPlayed(speaker, key, {}, random);
}

DialogLine* CDialogScript::PickLineOrStandIn(int32_t speaker, std::string_view key, std::string_view name) {
    DialogLine* line = PickLeastPlayed(speaker, key, name, false);
    // The named line matters more here than the voice, so anyone may say it. With an empty name
    // this step would let a random character's general line in ahead of the last fallback, hence
    // the check.
    if (!line && !name.empty()) line = PickLeastPlayed(std::nullopt, key, name, false);
    if (!line) line = PickLeastPlayed(speaker, key, {}, false);
    return line ? line : PickLeastPlayed(kOtherCharacter, key, {}, false);
}

DialogLine* CDialogScript::PickLeastPlayed(std::optional<int32_t> speaker, std::string_view key, std::string_view name,
                                           bool random) {
    std::vector<DialogLine*> best;
    for (DialogLine& line : m_lines) {
        // Without a speaker, each line is compared with its own, which lets them all through.
        if (speaker.value_or(line.speaker) != line.speaker) continue;
        if (!EqualsNoCase(line.key, key) || !EqualsNoCase(line.name, name)) continue;
        // Keeps the lines that tie for the lowest count. Counts of 2, 1, 1, 3 put the first in,
        // throw it out for the second, add the third and pass over the fourth.
        if (!best.empty() && line.playCount < best[0]->playCount) best.clear();
        if (best.empty() || line.playCount == best[0]->playCount) best.push_back(&line);
    }
    if (best.empty()) return nullptr;
    // Without random the first of the tied lines in file order is used, so repeated calls go
    // through them in turn as their counts rise.
    return best[random ? GetSystemPtr<CSystem>()->GetRandom()->NextInt(static_cast<uint32_t>(best.size())) : 0];
}

}  // namespace zb_skateboarding
