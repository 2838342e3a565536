/// The files of the HUD and of the characters' speech.
#pragma once

namespace datagen {

class COutput;

/// "HUD/hud_sprites.txa" and its picture.
void WriteHudSprites(COutput& output);
/// A scene "HUD/layer_<name>.osf" for each overlay layer.
void WriteHudLayers(COutput& output);

inline void GenerateHud(COutput& output) {
    WriteHudSprites(output);
    WriteHudLayers(output);
}

/// A clip and its mouth script in "Talkies/" for each line of the two dialog files.
void GenerateTalkies(COutput& output);

}  // namespace datagen
