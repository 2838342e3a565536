/*
 * Renders the songs of a fixed table and one theme for each playable cast member, and writes them
 * as MP3 files.
 */
#include <string>

#include "engine/core/io/text.h"
#include "tools/datagen/audio/encoding.h"
#include "tools/datagen/audio/generators.h"
#include "tools/datagen/audio/music.h"
#include "tools/datagen/skater/model/cast.h"

namespace datagen {
namespace {

struct Song {
    const char* file;
    MusicStyle style;
    uint32_t seed;
};

constexpr Song kSongs[] = {
    {"Music/loose_trucks.mp3", MusicStyle::kPunk, 11},          {"Music/curb_wax.mp3", MusicStyle::kFunk, 23},
    {"Music/checkerboard_sunday.mp3", MusicStyle::kSka, 37},    {"Music/beat_the_clock.mp3", MusicStyle::kElectro, 41},
    {"Music/dry_pool_tide.mp3", MusicStyle::kSurf, 53},         {"Music/scabbed_knees.mp3", MusicStyle::kPunk, 68},
    {"Music/outro/Outro_Closing.mp3", MusicStyle::kMellow, 79},
};

}  // namespace

void GenerateSongs(COutput& output) {
    for (const auto& [file, style, seed] : kSongs) output.Write(file, EncodeMp3(RenderSong(style, seed)));
}

void GenerateThemeSongs(COutput& output) {
    // Seeds are dealt out in cast order, to playable characters only: the first gets 100, the
    // second 101. A playable character added ahead of others therefore shifts the seed, and so the
    // theme, of those after it.
    for (uint32_t seed = 100; const skater::Character& character : skater::GetCast()) {
        if (!character.IsPlayable()) continue;
        const std::string name = ormo::ToUpper(character.profile.fullName);
        output.Write("Music/kid_themes/kid_theme_long_" + name + ".mp3", EncodeMp3(RenderTheme(seed++)));
    }
}

}  // namespace datagen
