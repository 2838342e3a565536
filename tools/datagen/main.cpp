/// Makes the game's data folder: a copy of the hand-written data, and everything that the generators make.
#include <cstdio>
#include <cstdlib>

#include "engine/startup/engine_kinds.h"
#include "tools/datagen/audio/generators.h"
#include "tools/datagen/fonts/font_sheets.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/hud/hud.h"
#include "tools/datagen/levels/levels.h"
#include "tools/datagen/menus/menus.h"
#include "tools/datagen/output.h"
#include "tools/datagen/skater/animations.h"
#include "tools/datagen/skater/model/skater_models.h"

namespace datagen {
namespace {

// clang-format off
constexpr Generator kGenerators[] = {
    {"songs", GenerateSongs},
    {"themes", GenerateThemeSongs},
    {"movies", GenerateStartUpMovies},
    {"tour_movies", GenerateTourMovies},
    {"ambience", GenerateAmbience},
    {"board_sounds", GenerateBoardSounds},
    {"sound_effects", GenerateSoundEffects},
    {"fonts", GenerateFonts},
    {"menus", GenerateMenus},
    {"animations", GenerateSkaterAnimations},
    {"skaters", GenerateSkaterModels},
    {"commons", GenerateLevelCommons},
    {"neighborhood", GenerateNeighborhood},
    {"boardwalk", GenerateBoardwalk},
    {"plywood", GeneratePlywood},
    {"rooftops", GenerateRooftops},
    {"castle", GenerateCastle},
    {"skatepark", GenerateSkatepark},
    {"hud", GenerateHud},
    {"talkies", GenerateTalkies},
};
// clang-format on

std::vector<std::string> Generate(const char* outputFolder, const char* dataFolder,
                                  std::span<const std::string_view> names) {
    // The copy goes in before any generator runs. If it throws, no generator is started and its
    // message is the only failure reported; otherwise the list is whatever RunGenerators returns.
    COutput output(outputFolder);
    try {
        output.CopyFolder(dataFolder);
    } catch (const std::exception& error) {
        return {error.what()};
    }
    return RunGenerators(kGenerators, names, output);
}

}  // namespace
}  // namespace datagen

int main(int argc, char** argv) {
    if (argc < 3) {
        // The names are read from the table, so a new entry there shows up in the usage text by
        // itself. Each passes through a std::string because %s needs terminated text.
        std::fputs("usage: datagen OUTPUT_FOLDER DATA_FOLDER [GENERATOR...]\ngenerators:", stderr);
        for (const auto& generator : datagen::kGenerators)
            std::fprintf(stderr, " %s", std::string(generator.name).c_str());
        std::fputs("\n", stderr);
        return EXIT_FAILURE;
    }
    // Done once, before any generator can run.
    ormo::RegisterEngineKinds();
    // The check above guarantees at least three arguments, so this range is never reversed; with
    // exactly three it is empty. For "datagen out data fonts hud" it holds "fonts" and "hud". The
    // views point into argv, which lasts as long as the program.
    const std::vector<std::string_view> names(argv + 3, argv + argc);
    const auto failures = datagen::Generate(argv[1], argv[2], names);
    // Every failure is printed before the exit status is chosen, and a single one is enough to
    // make the run fail.
    for (const std::string& failure : failures) std::fprintf(stderr, "datagen: %s\n", failure.c_str());
    return failures.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
