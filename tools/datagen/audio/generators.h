/// The game's sounds, music and start-up movies. "sounds.xml", "menu_sounds.xml" and "variables.xml" name the files.
#pragma once

namespace datagen {

class COutput;

/// "Sfx/board/": rolling, grinding, popping and landing, on every surface.
void GenerateBoardSounds(COutput& output);
/// "Sfx/": what events and menus play.
void GenerateSoundEffects(COutput& output);
/// "Sfx/ambient_" and a level's name.
void GenerateAmbience(COutput& output);
void GenerateSongs(COutput& output);
void GenerateThemeSongs(COutput& output);
void GenerateStartUpMovies(COutput& output);
/// The ending and the three bonus videos.
void GenerateTourMovies(COutput& output);

}  // namespace datagen
