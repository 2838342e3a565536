/*
 * Writes the models and effects that levels have in common, by handing one output to three writers
 * in turn.
 */
#include "tools/datagen/levels/common/challenge_models.h"
#include "tools/datagen/levels/common/object_models.h"
#include "tools/datagen/levels/common/particle_effects.h"
#include "tools/datagen/levels/levels.h"

namespace datagen {

void GenerateLevelCommons(COutput& output) {
    levels::WriteObjectModels(output);
    levels::WriteChallengeModels(output);
    levels::WriteParticleEffects(output);
}

}  // namespace datagen
