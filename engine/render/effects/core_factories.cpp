// The graphics core's factories of effects.
#include "engine/render/core/core.h"
#include "engine/render/core/create_initialised.h"
#include "engine/render/effects/billboard.h"
#include "engine/render/effects/motion_trail.h"
#include "engine/render/effects/particle_emitter.h"
#include "engine/render/effects/sky.h"

namespace ormo {

OrmoPtr<IBillboard> CCore::CreateBillboard(uint32_t format, uint32_t quadCount) {
    return CreateInitialised<CBillboard3D>(format, quadCount);
}

OrmoPtr<ISky> CCore::CreateSky() {
    return CreateInitialised<CSky>();
}

OrmoPtr<IParticleEmitter> CCore::CreateParticleEmitter(uint32_t flags) {
    return CreateInitialised<CParticleEmitter>(flags);
}

OrmoPtr<IMotionTrail> CCore::CreateMotionTrail() {
    // Setup counts vertices, so 30 stands for 15 segments of two; the spare vertices are added
    // there.
    constexpr int32_t kVertexCount = 30;
    const OrmoPtr<CMotionTrail> trail = CreateObject<CMotionTrail>();
    // The alpha of 0 keeps new pairs invisible until SetColor gives them an opacity. The result is
    // null if the mesh can't be made.
    return trail && trail->Setup({0, 0, 0, 0}, kVertexCount) ? trail : nullptr;
}

}  // namespace ormo
