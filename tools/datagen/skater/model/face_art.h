/// The pictures of a face: frames of its eyes and of its mouth, painted on nothing so that they go over any skin.
#pragma once

#include "tools/datagen/modelling/canvas.h"
#include "tools/datagen/skater/model/look.h"

namespace datagen::skater {

/// In the order of their flip-books, which event scripts index.
enum EyesFrame { kEyesOpen, kEyesHalfShut, kEyesShut, kEyesFrameCount };
enum MouthFrame { kMouthShut, kMouthAjar, kMouthWide, kMouthRound, kMouthFrameCount };

CCanvas PaintEyes(const FaceStyle& face, int frame, Color hair);
CCanvas PaintBrows(const FaceStyle& face, Color hair);
CCanvas PaintMouth(const FaceStyle& face, int frame, Color hair);

}  // namespace datagen::skater
