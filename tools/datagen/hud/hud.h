/// The files of the HUD and of the characters' speech.
#pragma once

namespace datagen {

class COutput;

/// The challenge dialog's portrait, in pixels at 640 x 480. A sprite drawn larger than it is keeps its corners and
/// stretches its middle, so each portrait has at least twice as many texels.
inline constexpr int kDialogPortraitSize = 64;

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
