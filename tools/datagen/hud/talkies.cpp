// The voice clips. Each line of the dialog files is babbled in its speaker's voice, and its mouth script is read off
// the clip's loudness.

#include <algorithm>
#include <cmath>

#include "engine/core/io/path.h"
#include "engine/core/xml/iparser.h"
#include "tools/datagen/audio/encoding.h"
#include "tools/datagen/audio/speech.h"
#include "tools/datagen/formats/xml.h"
#include "tools/datagen/hud/hud.h"

namespace datagen {
namespace {

// Turns the dialog files into a voice clip and a mouth script for each speaker of each line. One
// CLineCollector gathers the lines of both files, then GenerateTalkies babbles each text in the
// voice that GetVoice picks and writes an .mp3 and an .evt under the same stem. MakeMouthScript
// measures the finished clip, so the mouth follows the sound and not the text.
constexpr float kMouthStep = 0.08f;  // seconds

// The numbers themselves go into the script as elementID, so reordering the frames changes what
// the written scripts show.
enum MouthFrame { kMouthShut, kMouthAjar, kMouthWide, kMouthRound };

constexpr std::pair<std::string_view, Voice> kGrownUps[] = {
    {"commentator", {.pitch = 135, .formantScale = 0.95f, .pace = 1.15f}},
    {"shopkeeper", {.pitch = 150}},
    {"lifeguard", {.pitch = 200, .formantScale = 1.1f}},
    {"builder", {.pitch = 105, .formantScale = 0.9f}},
    {"knight", {.pitch = 115, .formantScale = 0.9f, .pace = 0.9f}},
    {"judge", {.pitch = 175, .pace = 0.9f}},
    {"coach", {.pitch = 125, .pace = 1.1f}},
};

/// Everybody else is a child, whose name picks the voice.
Voice GetVoice(std::string_view speaker) {
    for (const auto& [name, voice] : kGrownUps) {
        if (name == speaker) return voice;
    }
    uint32_t seed = 0;
    // The same name gives the same seed on every run: "ab" becomes 97 * 31 + 98 = 3105. The sum is
    // unsigned and wraps on long names, and the cast gives one result whether char is signed or
    // not.
    for (const char letter : speaker) seed = seed * 31 + static_cast<uint8_t>(letter);
    const float lowest = speaker.starts_with("girl") ? 270 : 190;
    return {.pitch = lowest + 90 * Random(0, 0, seed),
            .formantScale = 1.1f + 0.15f * Random(1, 0, seed),
            .pace = 1 + 0.2f * Random(2, 0, seed),
            .seed = seed};
}

std::string MakeMouthScript(const CSignal& clip) {
    XmlElement script{"event_stream"};
    const auto addEvent = [&script](float seconds, MouthFrame frame) {
        XmlElement& event = script.Add("event");
        event.Add("timestamp", {{"value", seconds}});
        event.Add("eventClass", {{"value", "CLASS_EXPRESSION"}});
        event.Add("eventType", {{"value", "EXPR_CHANGE_MOUTH"}});
        event.Add("elementID", {{"value", frame}});
    };

    constexpr auto kWindow = static_cast<size_t>(kMouthStep * kSampleRate);
    const float usual = clip.GetRms();
    const std::span<const float> samples = clip.GetSamples();
    // Only whole windows are measured. The shorter rest at the end gets no event of its own.
    for (size_t step = 0; (step + 1) * kWindow <= samples.size(); ++step) {
        float energy = 0;
        for (const float sample : samples.subspan(step * kWindow, kWindow)) energy += sample * sample;
        const float loudness = std::sqrt(energy / kWindow) / usual;
        const MouthFrame open = step % 3 == 0 ? kMouthRound : kMouthWide;
        // Loudness is relative to the whole clip, so quiet voices open their mouths too. If the
        // clip's RMS is 0.2, a window at 0.06 gives 0.3 and shuts the mouth, 0.15 gives 0.75 and
        // leaves it ajar, and 0.25 opens it.
        addEvent(step * kMouthStep, loudness < 0.4f ? kMouthShut : loudness < 1 ? kMouthAjar : open);
    }
    // Whatever the last window showed, the mouth is shut when the clip ends.
    addEvent(clip.GetSeconds(), kMouthShut);
    return EncodeXml(script);
}

struct Line {
    std::string speaker;
    std::string id;
    std::string text;
};

class CLineCollector : public virtual ormo::IContentHandler {
public:
    std::vector<Line> lines;

    // The names of a speaker element hold for the lines after it, until the next one. A line under
    // "a,b" is stored twice, once for each name.
    void StartElement(std::string_view name, ormo::IAttrGroup& attributes) override {
        if (name == "speaker") m_speakers = attributes.GetString("names");
        if (name != "line") return;
        for (std::string& speaker : ormo::SplitString(m_speakers, ',')) {
            lines.push_back({std::move(speaker), std::string(attributes.GetString("id")),
                             std::string(attributes.GetString("text"))});
        }
    }

private:
    std::string m_speakers;
};

}  // namespace

void GenerateTalkies(COutput& output) {
    const auto collector = ormo::CreateObject<CLineCollector>();
    for (const char* file : {"challenge_dialog.xml", "skater_dialog.xml"}) {
        std::string error;
        const bool parsed = ormo::ParseXmlText(output.Read(file), *collector, &error);
        Require(parsed, "%s: %s", file, error.c_str());
    }
    for (const auto& [speaker, id, text] : collector->lines) {
        const CSignal clip = Babble(text, GetVoice(speaker));
        const std::string stem = "Talkies/" + speaker + '_' + id;
        output.Write(stem + ".mp3", EncodeMp3(clip));
        output.Write(stem + ".evt", MakeMouthScript(clip));
    }
}

}  // namespace datagen
