/*
 * Steers the kit emitters found in one model. Load puts a clump over the definition and gathers
 * its emitters into m_sources, which the setters, the update and the blend code then share. Run
 * must come before Advance has any effect. Each Advance updates the emitters first, then the
 * clump, and last writes blend codes that are still waiting. The clump and the source list are
 * filled and emptied together, so a clump implies at least one emitter.
 */
#include "engine/render/effects/particle_emitter.h"

#include <glm/geometric.hpp>

#include "engine/render/core/bounds.h"
#include "engine/render/core/core.h"
#include "engine/render/core/iframe.h"
#include "engine/render/core/kit_math.h"
#include "engine/render/model/iclump.h"
#include "engine/render/model/idff.h"
#include "platform/kit/clump.h"
#include "platform/kit/particles/emitter.h"

namespace ormo {
namespace {

/// A particle that moves straight along the view stays upright.
kit::QuadAxes BuildOrientedQuad(const kit::CEmitter& emitter, const kit::Particle& particle,
                                const kit::QuadAxes& screen) {
    // Projects the velocity onto the screen plane and turns the quad so that its second axis
    // follows the motion. Motion straight to the right gives the heading (1, 0), so the second
    // axis becomes screen.right and the first becomes minus screen.up.
    const kit::Vec2 motion{glm::dot(particle.velocity, screen.right), glm::dot(particle.velocity, screen.up)};
    const float speed = glm::length(motion);
    // The fallback also avoids a division by zero, which would fill the axes with NaN.
    const kit::Vec2 heading = speed > 0 ? motion / speed : kit::Vec2(0, 1);
    const float halfSize = 0.5f * emitter.GetSettings().standard.size.x;
    return {(screen.right * heading.y - screen.up * heading.x) * halfSize,
            (screen.right * heading.x + screen.up * heading.y) * halfSize};
}

// A code outside the enum's range leaves the blend as it was. The check has to come before the
// cast.
void SetBlend(kit::Blend& blend, uint32_t code) {
    if (code >= static_cast<uint32_t>(kit::Blend::kZero) &&
        code <= static_cast<uint32_t>(kit::Blend::kSourceAlphaSaturate)) {
        blend = static_cast<kit::Blend>(code);
    }
}

kit::Vec4 ToLevels(kit::Color color) {
    return {color.r, color.g, color.b, color.a};
}

}  // namespace

CParticleEmitter::~CParticleEmitter() {
    // Virtual dispatch no longer reaches a derived class during destruction; the qualified call
    // says so. The emitters belong to the model's atomics, which may live on, so a running element
    // takes its particles out here.
    CParticleEmitter::Stop();
}

bool CParticleEmitter::Init(uint32_t flags) {
    m_uLoopCount = kLoopForever;
    m_uFlags = flags;
    m_box = CreateObject<CBox>();
    return m_box != nullptr;
}

bool CParticleEmitter::Load(IDff* definition) {
    const OrmoPtr<IDff> model = definition;  // It may be the one that the old clump holds.
    const OrmoPtr<CCore> core = GetSystemPtr<CCore>();
    // The sources go first, so every failure below leaves both the list and the clump empty. A
    // failed load therefore also drops the model that was loaded before.
    m_sources.clear();
    m_clump = model && model->GetClump() && core ? core->CreateClump() : nullptr;
    if (!m_clump) return false;

    m_clump->SetDff(model);
    // Read once per load, because the quad builders and the choice of leader in UpdateSources must
    // agree. A later SetFlags shows only after the next load.
    m_bOriented = m_uFlags & kEmitterOrientToDirection;
    if (m_clump->GetFrame()) FindSources();
    // Without a frame or an emitter the clump is given up again. GetBoundingBox relies on this and
    // checks neither.
    if (m_sources.empty()) m_clump.Reset();
    return m_clump != nullptr;
}

void CParticleEmitter::FindSources() {
    for (const auto& atomic : GetDff()->GetClump()->GetAtomics()) {
        kit::CEmitterSet* set = kit::CEmitterSet::Of(*atomic);
        if (!set) continue;
        for (kit::CEmitter& emitter : set->GetEmitters()) {
            // Null is set explicitly too, since the same model may have been loaded before with
            // the orient flag.
            emitter.SetQuadBuilder(m_bOriented ? BuildOrientedQuad : nullptr);
            // The raw pointer points into the emitter set's own storage; the atomic stored beside
            // it keeps that alive.
            m_sources.push_back({atomic, &emitter, &emitter == set->GetEmitters().data()});
        }
    }
}

kit::CEmitter* CParticleEmitter::GetFirstEmitter() const {
    return m_sources.empty() ? nullptr : m_sources.front().emitter;
}

OrmoPtr<IDff> CParticleEmitter::GetDff() const {
    return m_clump ? m_clump->GetDff() : nullptr;
}

OrmoPtr<IFrame> CParticleEmitter::GetFrame() const {
    return m_clump ? m_clump->GetFrame() : nullptr;
}

OrmoPtr<IAtomicSeq> CParticleEmitter::GetAtomics() const {
    return m_clump ? m_clump->GetAtomics() : nullptr;
}

OrmoPtr<IBox> CParticleEmitter::GetBoundingBox() {
    if (!m_clump) return nullptr;
    // Starts from the region where the first emitter spawns, then grows it to hold the model's
    // box. With a start position of 10, a bias of 2 and the frame at 5 on one axis, the box first
    // spans 13 to 17.
    const kit::Spread<kit::Vec3>& start = GetFirstEmitter()->GetSettings().standard.position;
    m_box->SetCentre(FromKit(start.value) + GetFrame()->GetWorldMatrix().GetPos());
    m_box->SetHalfSize(FromKit(start.bias));
    if (const OrmoPtr<IBox> model = m_clump->GetBoundingBox(0)) {
        m_box->ExtendToPoint(model->GetMin());
        m_box->ExtendToPoint(model->GetMax());
    }
    // The same box object is refilled and returned by each call, so a caller that keeps it sees
    // later changes.
    return m_box;
}

void CParticleEmitter::SetSrcBlendFunc(uint32_t code) {
    // Only stored here; the next Advance that gets through passes it to the emitters. The getter
    // returns the code even if SetBlend then ignores it.
    m_uSrcBlend = code;
    m_bBlendDirty = true;
}

void CParticleEmitter::SetDstBlendFunc(uint32_t code) {
    m_uDstBlend = code;
    m_bBlendDirty = true;
}

void CParticleEmitter::SetEmitting(bool emitting) {
    for (const Source& source : m_sources) source.emitter->SetEmitting(emitting);
}

void CParticleEmitter::ResetTime() {
    if (kit::CEmitter* first = GetFirstEmitter()) first->ResetTime();
}

void CParticleEmitter::SetStartColor(kit::Color color) {
    kit::CEmitter* first = GetFirstEmitter();
    // The colour block is optional, so an emitter without one ignores the call.
    if (first && first->GetSettings().color) first->GetSettings().color->start.value = ToLevels(color);
}

void CParticleEmitter::SetEndColor(kit::Color color) {
    kit::CEmitter* first = GetFirstEmitter();
    if (first && first->GetSettings().color) first->GetSettings().color->end.value = ToLevels(color);
}

void CParticleEmitter::SetMotionVector(const CVector3& motion) {
    if (kit::CEmitter* first = GetFirstEmitter()) {
        // Works from the definition's speed, not the current one, so repeated calls do not add up:
        // 10 with a motion of length 3 gives 7 each time.
        first->GetSettings().standard.speed.value = first->GetDefinition()->standard.speed.value - motion.Length();
    }
}

void CParticleEmitter::Run() {
    if (!m_clump) return;
    CSceneElement::Run();
    // Makes the first Advance write the blend codes even if no setter was called.
    m_bBlendDirty = true;
}

void CParticleEmitter::Stop() {
    if (!m_bRunning || !m_clump) return;
    for (const Source& source : m_sources) source.emitter->RemoveParticles();
    m_uAdvances = 0;
    CSceneElement::Stop();
}

void CParticleEmitter::Advance(float seconds) {
    if (!m_clump || !m_bRunning || m_bPaused) return;
    UpdateSources(seconds);
    // Advances are counted only under a finite loop count. With a count of 3, the third call still
    // updates the emitters and then ends emission; later calls go on updating them.
    if (m_uLoopCount != kLoopForever && ++m_uAdvances >= m_uLoopCount) SetEmitting(false);
    CSceneElement::Advance(seconds);
    m_clump->Advance(seconds);
    m_clump->UpdateSkeletonAndLinks();
    if (m_bBlendDirty) ApplyBlend();
}

void CParticleEmitter::UpdateSources(float seconds) {
    for (const Source& source : m_sources) {
        // Oriented emitters all follow the first source's matrix and emitter; otherwise each one
        // follows its own.
        const Source& leader = m_bOriented ? m_sources.front() : source;
        source.emitter->Update(seconds, leader.atomic->GetWorldMatrix(), leader.emitter);
    }
}

void CParticleEmitter::ApplyBlend() {
    for (const Source& source : m_sources) {
        // Only the first emitter of each atomic takes the blend codes.
        if (!source.firstOfAtomic) continue;
        kit::TankBlock& tank = source.emitter->GetSettings().tank;
        tank.vertexAlpha = true;
        SetBlend(tank.sourceBlend, m_uSrcBlend);
        SetBlend(tank.destBlend, m_uDstBlend);
    }
    m_bBlendDirty = false;
}

void CParticleEmitter::Render(ICamera* camera) {
    if (!m_clump || !m_bShown) return;
    const kit::CScopedRenderState state;
    state->depthTest = true;
    // Particles are hidden by nearer solid surfaces but leave no depth, so they do not cut each
    // other out. The scoped state ends with this method.
    state->depthWrite = false;
    m_clump->Render(camera);
}

}  // namespace ormo
