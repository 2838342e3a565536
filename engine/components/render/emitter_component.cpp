/*
 * Wraps a particle emitter as a component: it loads the emitter's model, hangs its frame on the
 * owner's, and steps and draws it. The emitter exists from construction on, and Init fails without
 * it, so most methods use it unchecked. Loading and rebuilding both detach the frame first and
 * attach it again afterwards. Events start, stop, show or hide the emitter, and Update also holds
 * it while the owner is too high.
 */
#include "engine/components/render/emitter_component.h"

#include "engine/core/system/log.h"
#include "engine/render/core/bounds.h"
#include "engine/render/core/core.h"
#include "engine/render/core/iframe.h"
#include "engine/render/effects/iparticle_emitter.h"
#include "engine/render/model/idff.h"
#include "engine/render/utility/irender_utility_mgr.h"
#include "engine/resource/resource_manager.h"
#include "engine/scene/object_warehouse.h"

namespace ormo {
namespace {

constexpr Color kEmissionBoxColor{0, 0.75f, 0.75f, 1};

}  // namespace

// The emitter holds most of the properties, which can be set before Init.
CEmitterComponent::CEmitterComponent() : m_emitter(GetSystemPtr<CCore>()->CreateParticleEmitter(0)) {}

CEmitterComponent::~CEmitterComponent() {
    // Undoes the attachment that LoadEmitter or RebuildEmitter made. The check covers an emitter
    // that couldn't be created.
    if (m_emitter) DetachFromOwnerFrame(m_emitter->GetFrame());
}

void CEmitterComponent::DeclareProperties(CPropertyDeclarer<CEmitterComponent>& table) {
    using C = CEmitterComponent;
    table.Add<std::string>("resourcePath", &C::GetResourcePath, &C::LoadEmitter);
    table.Add<std::string>(
        "orientToDirection", [](const C& c) { return c.GetOrientToDirection() ? "True" : "False"; },
        [](C& c, const std::string& text) { c.SetOrientToDirection(text == "True"); });
    table.Add<uint32_t>("srcBlendFunc", &C::GetSrcBlendFunc, &C::SetSrcBlendFunc);
    table.Add<uint32_t>("dstBlendFunc", &C::GetDstBlendFunc, &C::SetDstBlendFunc);
}

bool CEmitterComponent::Init(IGameObject* owner, bool detached) {
    if (!CGameComponent::Init(owner, detached) || !m_emitter || !GetSystemPtr<CResourceManager>()) return false;
    if (!detached) ListenToOwner();
    const OrmoPtr<CObjectWarehouse> warehouse = GetSystemPtr<CObjectWarehouse>();
    m_bDrawEmissionBox = warehouse && warehouse->GetRunMode() == kRunModeEdit;
    return true;
}

OrmoPtr<IFrame> CEmitterComponent::GetFrame() {
    return m_emitter->GetFrame();
}

OrmoPtr<IClump> CEmitterComponent::GetShownModel() const {
    return m_emitter ? m_emitter->GetClump() : nullptr;
}

OrmoPtr<IBox> CEmitterComponent::GetBoundingBox(uint32_t) {
    return m_emitter->GetBoundingBox();
}

bool CEmitterComponent::ContainsObject(uint32_t identity) {
    return HasAtomic(m_emitter->GetAtomics(), identity);
}

void CEmitterComponent::LoadEmitter(std::string_view path) {
    // Recorded before loading, so the property gives back the path even when the load fails. An
    // empty path detaches the frame and loads nothing.
    m_strResourcePath = path;
    DetachFromOwnerFrame(GetFrame());
    if (m_strResourcePath.empty()) return;

    const OrmoPtr<IDff> definition = GetSystemPtr<CResourceManager>()->LoadAs<IDff>(m_strResourcePath);
    if (!definition) {
        LogError("Unable to load graphic file '%s'!\n", m_strResourcePath.c_str());
        return;
    }
    if (!m_emitter->Load(definition)) {
        LogError("Unable to load emitter resource '%s'!\n", m_strResourcePath.c_str());
    }
    // Asks for the frame anew, after the load, instead of keeping the one detached above.
    AttachToOwnerFrame(GetFrame());
}

void CEmitterComponent::RebuildEmitter(uint32_t flags) {
    const OrmoPtr<IParticleEmitter> emitter = GetSystemPtr<CCore>()->CreateParticleEmitter(flags);
    // The old emitter is still untouched at this point, so a failed creation leaves the component
    // as it was.
    if (!emitter) return;
    // Fetched before m_emitter is replaced, as this pointer keeps the old model for the copy
    // below. Without a model there is nothing to attach, and LoadEmitter does that later.
    const OrmoPtr<IDff> old = m_emitter->GetDff();
    DetachFromOwnerFrame(GetFrame());
    m_emitter = emitter;
    if (!old) return;

    // A copy rather than a second load: the model's name already holds the base path of its own time.
    if (!m_emitter->Load(QueryPtr<IDff>(old->Clone(kCloneShared)))) {
        LogError("Unable to load emitter resource '%s'!\n", std::string(old->GetName()).c_str());
    }
    AttachToOwnerFrame(GetFrame());
}

void CEmitterComponent::SetFlags(uint32_t flags) {
    // The exclusive or leaves just the bits that differ, so a rebuild happens only when the
    // orientation flag changes. That flag is given to the emitter at its creation; the others are
    // simply set on the present one.
    if ((flags ^ GetFlags()) & kEmitterOrientToDirection) RebuildEmitter(flags);
    m_emitter->SetFlags(flags);
}

uint32_t CEmitterComponent::GetFlags() const {
    return m_emitter->GetFlags();
}

void CEmitterComponent::SetOrientToDirection(bool orient) {
    SetFlags(orient ? GetFlags() | kEmitterOrientToDirection : GetFlags() & ~kEmitterOrientToDirection);
}

bool CEmitterComponent::GetOrientToDirection() const {
    return GetFlags() & kEmitterOrientToDirection;
}

void CEmitterComponent::SetSrcBlendFunc(uint32_t code) {
    m_emitter->SetSrcBlendFunc(code);
}

uint32_t CEmitterComponent::GetSrcBlendFunc() const {
    return m_emitter->GetSrcBlendFunc();
}

void CEmitterComponent::SetDstBlendFunc(uint32_t code) {
    m_emitter->SetDstBlendFunc(code);
}

uint32_t CEmitterComponent::GetDstBlendFunc() const {
    return m_emitter->GetDstBlendFunc();
}

void CEmitterComponent::Play() {
    m_emitter->Run();
}

void CEmitterComponent::Stop() {
    m_emitter->Stop();
}

bool CEmitterComponent::IsRunning() const {
    // An emitter held by the height limit counts as not running, which also keeps ApplyHeightLimit
    // from stopping it a second time.
    return m_emitter->IsRunning() && !m_bHeld;
}

int32_t CEmitterComponent::OnEvent(const Event& event) {
    if (event.eventClass != CLASS_OBJECT) return kEventPassed;
    switch (event.eventType) {
        case OBJECT_SHOW: SetShown(true); break;
        case OBJECT_HIDE: SetShown(false); break;
        case OBJECT_PLAY_EMITTER: Play(); break;
        case OBJECT_STOP_EMITTER: Stop(); break;
    }
    // Handled events are passed on too, unlike in the sound component, which consumes those it
    // acts on.
    return kEventPassed;
}

void CEmitterComponent::SetShown(bool shown) {
    // Only a change reaches the emitter, so repeated show or hide events do nothing.
    if (std::exchange(m_bShown, shown) != shown) m_emitter->SetShown(shown);
}

void CEmitterComponent::Update(float seconds) {
    // Comes before the step, so a stop or restart already counts for this frame's time.
    ApplyHeightLimit();
    m_emitter->Advance(seconds);
}

void CEmitterComponent::ApplyHeightLimit() {
    const OrmoPtr<IFrame> frame = GetOwnerFrame();
    if (!frame) return;
    // Suppose the limit is 300. A running emitter at height 310 is stopped and marked as held, and
    // back at 290 it plays again. One that was stopped by other means carries no mark, so coming
    // down doesn't start it.
    if (frame->GetMatrix().GetPos().y <= m_fMaxHeight) {
        if (std::exchange(m_bHeld, false)) Play();
    } else if (IsRunning()) {
        Stop();
        m_bHeld = true;
    }
}

void CEmitterComponent::Render(ICamera* camera) {
    m_emitter->Render(camera);
    if (m_bDrawEmissionBox) DrawEmissionBox();
}

void CEmitterComponent::DrawEmissionBox() {
    // Asked for at every draw, so the box shows the emitter's present bounds. Without bounds
    // nothing is drawn.
    const OrmoPtr<IBox> box = m_emitter->GetBoundingBox();
    if (!box) return;
    const OrmoPtr<IRenderUtilityMgr> shapes = GetSystemPtr<CCore>()->GetRenderUtilityMgr();
    const CVector3 half = box->GetHalfSize();
    shapes->SetColor(kEmissionBoxColor);
    // The centre and the half sizes already place the box, so the matrix is a default one.
    shapes->DrawBox(box->GetCentre(), half.x, half.y, half.z, CMatrix());
}

}  // namespace ormo
