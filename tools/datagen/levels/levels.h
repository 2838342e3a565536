/// The generators of the levels, and of what all levels share. kit/level.h says how a level is made.
#pragma once

namespace datagen {

class COutput;

/// The models of level objects, the particle effects, and the skater's effect models.
void GenerateLevelCommons(COutput& output);

/// The tour's first level, and its variant with every power-up.
void GenerateNeighborhood(COutput& output);
void GenerateBoardwalk(COutput& output);

/// The tutorial park.
void GeneratePlywood(COutput& output);

/// The last three levels of the tour.
void GenerateRooftops(COutput& output);
void GenerateCastle(COutput& output);
void GenerateSkatepark(COutput& output);

}  // namespace datagen
