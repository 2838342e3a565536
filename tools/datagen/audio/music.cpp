#include "tools/datagen/audio/music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string_view>
#include <tuple>

#include "tools/datagen/audio/instruments.h"
#include "tools/datagen/modelling/color.h"

namespace datagen {
namespace {

constexpr int kStepsPerBeat = 4;
constexpr int kStepsPerBar = 16;
constexpr int kDegreesPerOctave = 7;
constexpr int kSemitonesPerOctave = 12;
constexpr float kTailSeconds = 2;

using Scale = std::array<int, kDegreesPerOctave>;
constexpr Scale kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr Scale kMinor{0, 2, 3, 5, 7, 8, 10};

/// Four bars' chords, by the scale degree of their roots.
using Progression = std::array<int, 4>;
using Progressions = std::array<Progression, 4>;
constexpr Progressions kMajorProgressions{{{0, 4, 5, 3}, {0, 5, 3, 4}, {5, 3, 0, 4}, {0, 3, 1, 4}}};
constexpr Progressions kMinorProgressions{{{0, 5, 2, 6}, {0, 0, 5, 6}, {0, 3, 6, 2}, {5, 6, 0, 4}}};

/// One bar in sixteenths: '.' rests, '-' holds the note before, and any other letter starts one. For drums 'x' is a
/// full hit and 'o' a soft one; for the bass a digit is the note of the chord: 1, 3, 5, or 8 for the octave.
using Pattern = std::string_view;

struct Style {
    float beatsPerMinute;
    bool minor;
    float swing;  ///< The share of a sixteenth by which every second one is late.
    Pattern kick, snare, hat, bass, chords;
    Instrument bassInstrument, chordInstrument, leadInstrument;
    std::string_view form;  ///< Four bars a letter: intro, verse, chorus or break.
};

// clang-format off
constexpr std::array<Style, kMusicStyleCount> kStyles{{
    {164, false, 0, "x.....x.x.......", "....x.......x...", "x.o.x.o.x.o.x.o.", "1-1-1-1-1-1-5-1-", "x--x--x-x-x-x---",
     PickedBass, FuzzGuitar, SquareLead, "ivvccbvcc"},
    {108, true, 0.18f, "x..x..x...x.....", "....x..o.o..x..o", "xoxoxoxoxoxoxoxo", "1-.1..8.5-.1.35.", "..x-...x..x-.x..",
     SynthBass, ElectricPiano, Brass, "ivvccc"},
    {148, false, 0, "x.......x.......", "....x.......x..o", "o.x.o.x.o.x.o.x.", "1--.3--.5--.3-1-", "..x...x...x...x.",
     PickedBass, Organ, Brass, "ivvccbcc"},
    {152, true, 0, "x.......x.x.....", "....x.x.....x...", "x.o.x.o.x.o.x.o.", "1-1-5-1-8-1-5-3-", "x-----x---x-x---",
     PickedBass, Organ, TwangGuitar, "ivvccbcc"},
    {138, true, 0, "x...x...x...x...", "....x.......x...", "o.xoo.xoo.xoo.xo", "1.81.18.1.81.158", "x-.x-.x-..x-.x-.",
     SynthBass, SynthPad, SquareLead, "ivvccbcc"},
    {98, false, 0.22f, "x......x..x.....", "....x.......x...", "x.oox.o.x.oox.o.", "1-----.1..5---3-", "x--------.x-----",
     PickedBass, ElectricPiano, Vibraphone, "ivvcc"},
}};

/// The bars of a tune's phrases: one that sets off, and one that comes to rest.
constexpr std::array<Pattern, 6> kOpenings{"x-x-x---x-x-x---", "x--x--x-x---x-x-", "..x-x-x-x--x--x-",
                                           "x---..x-x-x-x-x-", "x--x--x---x-x---", "x-..x-x---x-x-x-"};
constexpr std::array<Pattern, 4> kClosings{"x--x--x-------..", "x-x-x-------....", "x-----x-x-----..", "x---x-x-------.."};
// clang-format on

constexpr Pattern kHeld = "x---------------";
constexpr Pattern kFill = "........x.oxxoxx";

/// Calls `play(step, length, letter)` for each note.
template <class Play>
void ForEachNote(Pattern pattern, Play play) {
    for (size_t step = 0; step < pattern.size(); ++step) {
        if (pattern[step] == '.' || pattern[step] == '-') continue;
        const size_t end = std::min(pattern.find_first_not_of('-', step + 1), pattern.size());
        play(static_cast<int>(step), static_cast<int>(end - step), pattern[step]);
    }
}

int Wrap(int value, int period) {
    return (value % period + period) % period;
}

bool IsInChord(int degree, int root) {
    const int interval = Wrap(degree - root, kDegreesPerOctave);
    return interval == 0 || interval == 2 || interval == 4;
}

/// The nearest note of the chord, looking first in `direction`.
int SnapToChord(int degree, int root, int direction) {
    if (IsInChord(degree, root)) return degree;
    return IsInChord(degree + direction, root) ? degree + direction : degree - direction;
}

/// Writes bars, one after another, onto a track for each player.
class CBand {
public:
    CBand(const Style& style, uint32_t seed)
        : m_style(style), m_seed(seed), m_stepSeconds(60 / style.beatsPerMinute / kStepsPerBeat) {
        constexpr int kLowestKey = 48;  // C below middle C
        m_key = kLowestKey + Choose(8, 0);
    }

    float GetSeconds() const { return GetTime(0); }

    void PlayForm(std::string_view form) {
        for (size_t index = 0; index < form.size(); ++index) {
            const bool isRepeat = index > 0 && form[index - 1] == form[index];
            const bool leadsOn = index + 1 == form.size() || form[index + 1] != form[index];
            PlaySection(form[index], isRepeat, leadsOn);
        }
    }

    void PlayLastChord() {
        PlayDrum(m_kit.kick, "x");
        PlayDrum(m_kit.crash, "x");
        PlayBass(0, "1---------------");
        PlayChord(0, kHeld);
        PlayNote(m_lead, m_style.leadInstrument, GetNote(2 * kDegreesPerOctave), 0, kStepsPerBar);
    }

    /// With `looping` the last bar's echoes are heard over the first, else they follow it.
    StereoSignal MixDown(bool looping) {
        const float seconds = GetSeconds() + 2 * kTailSeconds;
        m_drums.Resize(seconds).SetRms(0.105f);
        m_bass.Resize(seconds).SetRms(0.08f);
        m_chords.Resize(seconds).HighPass(160).SetRms(0.062f);
        m_lead.Resize(seconds).SetRms(0.075f);

        const auto mixSide = [&](float chordDelay, float echoSteps, float roomSeconds) {
            CSignal side = CSignal(m_lead).Echo(echoSteps * m_stepSeconds, 0.22f);
            side.Add(m_chords, chordDelay).Reverb(roomSeconds, 0.3f).Add(m_drums).Add(m_bass);
            side = looping ? CSignal(GetSeconds()).AddWrapped(side, 0) : side.Resize(seconds - 1).Fade(0, kTailSeconds);
            return side.SetRms(0.16f).Drive(1.25f).Gain(0.88f);
        };
        return {mixSide(0, 3, 1.1f), mixSide(0.013f, 4, 1.3f)};
    }

private:
    /// The same question always gets the same answer, which is what makes a section repeat.
    int Choose(size_t count, int question, int detail = 0) const {
        return static_cast<int>(Random(question, detail, m_seed) * static_cast<float>(count));
    }

    float GetTime(int step) const {
        return (static_cast<float>(m_bar * kStepsPerBar + step) + (step % 2 ? m_style.swing : 0)) * m_stepSeconds;
    }

    int GetNote(int degree) const {
        const int within = Wrap(degree, kDegreesPerOctave);
        const int octave = (degree - within) / kDegreesPerOctave;
        return m_key + octave * kSemitonesPerOctave + (m_style.minor ? kMinor : kMajor)[within];
    }

    void PlaySection(char kind, bool isRepeat, bool leadsOn) {
        const bool isChorus = kind == 'c';
        const Progressions& progressions = m_style.minor ? kMinorProgressions : kMajorProgressions;
        const Progression& roots = progressions[(Choose(progressions.size(), 1) + isChorus) % progressions.size()];
        for (int bar = 0; bar < std::ssize(roots); ++bar, ++m_bar) {
            const bool isLast = bar + 1 == std::ssize(roots);
            const bool isThin = kind == 'b' || (kind == 'i' && bar < 2);
            if (bar == 0 && (isChorus || (kind == 'v' && !isRepeat))) PlayDrum(m_kit.crash, "x");
            PlayBeat(isThin, isChorus, isLast && leadsOn);
            if (kind != 'i' || !isThin) PlayBass(roots[bar], m_style.bass);
            PlayChord(roots[bar], kind == 'b' ? kHeld : m_style.chords);
            if (kind == 'v' || isChorus) PlayTune(roots[bar], bar, isChorus, isLast && isRepeat);
        }
    }

    void PlayBeat(bool isThin, bool isChorus, bool withFill) {
        const size_t plainSteps = withFill ? kStepsPerBar / 2 : kStepsPerBar;
        PlayDrum(m_kit.kick, isThin ? "x" : m_style.kick);
        PlayDrum(isChorus ? m_kit.openHat : m_kit.hat, m_style.hat.substr(0, plainSteps));
        if (!isThin) PlayDrum(m_kit.snare, m_style.snare.substr(0, plainSteps));
        if (withFill) PlayDrum(m_kit.snare, kFill);
    }

    void PlayDrum(const CSignal& drum, Pattern pattern) {
        ForEachNote(pattern, [&](int step, int, char hit) {
            const float unevenness = 0.85f + 0.15f * Random(m_bar, step, m_seed);
            m_drums.Add(drum, GetTime(step), (hit == 'x' ? 1 : 0.45f) * unevenness);
        });
    }

    void PlayBass(int root, Pattern pattern) {
        constexpr int kLowestNote = 36;
        const int shift = kLowestNote + Wrap(GetNote(root) - kLowestNote, kSemitonesPerOctave) - GetNote(root);
        ForEachNote(pattern, [&](int step, int length, char digit) {
            PlayNote(m_bass, m_style.bassInstrument, GetNote(root + digit - '1') + shift, step, length);
        });
    }

    /// Each chord is turned to lie within one octave, so that its notes move as little as they can.
    void PlayChord(int root, Pattern pattern) {
        constexpr int kLowestNote = 55;
        ForEachNote(pattern, [&](int step, int length, char) {
            for (const int interval : {0, 2, 4}) {
                const int note = kLowestNote + Wrap(GetNote(root + interval) - kLowestNote, kSemitonesPerOctave);
                PlayNote(m_chords, m_style.chordInstrument, note, step, length);
            }
        });
    }

    /// A call and an answer, twice. Calls share one shape and follow the chords; notes on a beat, and long ones, belong
    /// to the chord, and the rest step between them.
    void PlayTune(int root, int bar, bool isChorus, bool isEnding) {
        const bool isCall = bar % 2 == 0;
        const int motif = 10 + 10 * isChorus + (isCall ? 0 : bar + isEnding);
        const Pattern rhythm =
            isCall ? kOpenings[Choose(kOpenings.size(), motif)] : kClosings[Choose(kClosings.size(), motif)];
        const int centre = isChorus ? 13 : 10;

        int degree = isCall ? centre - 1 : m_lastDegree;
        ForEachNote(rhythm, [&](int step, int length, char) {
            constexpr std::array kMoves{-2, -1, -1, 0, 1, 1, 1, 2};
            constexpr int kReach = 3;
            int move = kMoves[Choose(kMoves.size(), motif, step + 1)];
            if (std::abs(degree + move - centre) > kReach) move = -move;
            degree += move;
            if (step % kStepsPerBeat == 0 || length > 2) degree = SnapToChord(degree, root, move < 0 ? -1 : 1);
            PlayNote(m_lead, m_style.leadInstrument, GetNote(degree), step, length);
        });
        m_lastDegree = degree;
    }

    void PlayNote(CSignal& track, Instrument instrument, int note, int step, int length) {
        const auto [place, isNew] = m_notes.try_emplace({&track, note, length});
        if (isNew) place->second = instrument(NoteToHertz(note), static_cast<float>(length) * m_stepSeconds);
        track.Add(place->second, GetTime(step));
    }

    const Style& m_style;
    uint32_t m_seed;
    float m_stepSeconds;
    int m_key = 0;
    int m_bar = 0;
    int m_lastDegree = 0;
    DrumKit m_kit = MakeDrumKit();
    CSignal m_drums, m_bass, m_chords, m_lead;
    std::map<std::tuple<const CSignal*, int, int>, CSignal>
        m_notes;  ///< Each is rendered once: by track, note, length.
};

}  // namespace

StereoSignal RenderSong(MusicStyle style, uint32_t seed) {
    const Style& chosen = kStyles[static_cast<size_t>(style)];
    CBand band(chosen, seed);
    band.PlayForm(chosen.form);
    band.PlayLastChord();
    return band.MixDown(false);
}

StereoSignal RenderTheme(uint32_t seed) {
    CBand band(kStyles[seed % kMusicStyleCount], seed);
    band.PlayForm("cc");
    return band.MixDown(true);
}

}  // namespace datagen
