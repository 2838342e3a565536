/*
 * Keeps a level's elements linked to the kit world of the current section, and renders that kit
 * world for a camera. An added element is recorded on both sides: the kit world draws it, while
 * the lists here hold it and let SetBsp carry everything over to another section. A map from kit
 * atomics to engine atomics turns the result of a pick back into an engine object. Init has to
 * succeed before the rest is used, because it supplies the first section. Render works inside an
 * update that the caller has opened and will close.
 */
#include "engine/render/world/world.h"

#include <algorithm>
#include <utility>

#include "engine/render/core/bounds.h"
#include "engine/render/core/core.h"
#include "engine/render/core/create_initialised.h"
#include "engine/render/core/icamera.h"
#include "engine/render/core/kit_math.h"
#include "engine/render/effects/ibillboard.h"
#include "engine/render/model/clump_materials.h"
#include "engine/render/model/iatomic.h"
#include "engine/render/model/iclump.h"
#include "engine/render/model/idff.h"
#include "engine/render/utility/irender_utility_mgr.h"
#include "engine/render/world/bsp.h"
#include "engine/render/world/ilight.h"
#include "platform/kit/camera.h"
#include "platform/kit/light.h"
#include "platform/kit/query/queries.h"
#include "platform/kit/render_state.h"
#include "platform/kit/world.h"

namespace ormo {
namespace {

// Null for a clump without a model; AddModel then does nothing, and RemoveModel goes by the
// element alone.
std::shared_ptr<kit::CClump> GetKitClump(const IClump& clump) {
    const OrmoPtr<IDff> model = clump.GetDff();
    return model ? model->GetClump() : nullptr;
}

template <class T>
bool Holds(const std::vector<OrmoPtr<T>>& list, const T* object) {
    return std::ranges::any_of(list, [&](const OrmoPtr<T>& held) { return held.Get() == object; });
}

template <class T>
void AddOnce(std::vector<OrmoPtr<T>>& list, T* object) {
    if (!Holds(list, object)) list.emplace_back(object);
}

// This may let go of the last reference, so a caller that still needs the object must hold one of
// its own.
template <class T>
void Drop(std::vector<OrmoPtr<T>>& list, const T* object) {
    std::erase_if(list, [&](const OrmoPtr<T>& held) { return held.Get() == object; });
}

template <class Member>
void Link(kit::CWorld& world, Member& member, bool linked) {
    if (linked) {
        world.Add(member);
    } else {
        world.Remove(member);
    }
}

}  // namespace

CWorld::~CWorld() {
    // The section is a shared resource and may live on, so nothing of this world's may stay in it, and it gets back
    // the sectors' copies on the device that this world let go.
    // Without a device there is nothing on it to give back.
    (void)RebuildSectorInstances();
    RemoveAllElements();
    for (const auto& camera : m_cameras) {
        if (!camera->GetWorld()) camera->SetWorld(nullptr);
    }
}

// SetBounds has to come first, as it makes the fallback section that is shown here. If it fails
// there is no kit world, and GetKitWorld must not be called.
bool CWorld::Init(IBox* bounds) {
    if (!SetBounds(bounds)) return false;
    ShowSection(m_fallbackSection);
    return true;
}

kit::CWorld& CWorld::GetKitWorld() const {
    return *m_kitWorld;
}

// The section and its kit world change together here, so that the plain pointer always belongs to
// the section being held.
void CWorld::ShowSection(IBsp* section) {
    m_section = section;
    m_kitWorld = section->GetWorld();
}

// Only the fallback is replaced; the section on show stays until SetBsp(null). The members are
// assigned after the last check, so a failure leaves the old box and fallback in place.
bool CWorld::SetBounds(IBox* box) {
    if (!box) return false;
    const auto fallback = CreateInitialised<CBsp>(
        std::make_shared<kit::CWorld>(kit::Box{ToKit(box->GetMin()), ToKit(box->GetMax())}), "");
    if (!fallback) return false;
    m_fallbackSection = fallback;
    m_bounds = box;
    return true;
}

// Writes into the very box that was given to SetBounds, so whoever else holds it sees the change.
OrmoPtr<IBox> CWorld::GetBounds() {
    m_bounds->SetMin(FromKit(GetKitWorld().bounds.min));
    m_bounds->SetMax(FromKit(GetKitWorld().bounds.max));
    return m_bounds;
}

void CWorld::SetBsp(IBsp* section) {
    // The released flag speaks of the current section. Swapping sections now would make a later
    // rebuild act on one that was never released.
    if (m_bSectorsReleased || (section && !section->GetWorld())) return;
    // The elements must leave while GetKitWorld still gives the old section, and join again after
    // the switch.
    LinkElements(false);
    ShowSection(section ? section : m_fallbackSection.Get());
    // Called for its side effect: the kept box takes on the new section's extent.
    if (section) GetBounds();
    LinkElements(true);
}

// Kit clumps are held weakly here, so one that has gone is passed over. Linking takes in every
// held light, so after SetBsp those switched off by DetachLights are on again.
void CWorld::LinkElements(bool linked) {
    for (const Model& model : m_models) {
        if (const auto clump = model.clump.lock()) Link(GetKitWorld(), *clump, linked);
    }
    for (const auto& atomic : m_looseAtomics) Link(GetKitWorld(), *atomic->GetRwAtomic(), linked);
    LinkLights(linked);
}

void CWorld::ReleaseSectorInstances() {
    if (!std::exchange(m_bSectorsReleased, true)) GetKitWorld().ReleaseSectorInstances();
}

// The flag is cleared before the kit is asked, so a rebuild that fails is not tried again by a
// second call. With nothing released, the kit world is not touched.
bool CWorld::RebuildSectorInstances() {
    return std::exchange(m_bSectorsReleased, false) && GetKitWorld().RebuildSectorInstances();
}

// The first interface that matches decides, in the order clump, billboard, light, atomic.
bool CWorld::AddElement(IObject* element) {
    if (const auto clump = QueryPtr<IClump>(element)) {
        AddModel(element, GetKitClump(*clump), clump->GetAtomics()->Items());
    } else if (const auto billboard = QueryPtr<IBillboard>(element)) {
        const OrmoPtr<IAtomic> atomics[] = {billboard->GetAtomic()};
        AddModel(element, billboard->GetKitClump(), atomics);
        // This has to follow AddModel, which on a repeated add drops the old entry and so sets the
        // mark to false.
        billboard->SetInWorld(true);
    } else if (const auto light = QueryPtr<ILight>(element)) {
        GetKitWorld().Add(*light->GetRwLight());
        AddOnce(m_lights, light.Get());
    } else if (const auto atomic = QueryPtr<IAtomic>(element)) {
        GetKitWorld().Add(*atomic->GetRwAtomic());
        AddOnce(m_looseAtomics, atomic.Get());
        m_atomics[atomic->GetRwAtomic().get()] = atomic;
    }
    return true;
}

bool CWorld::RemoveElement(IObject* element) {
    if (const auto clump = QueryPtr<IClump>(element)) {
        RemoveModel(element, GetKitClump(*clump).get());
    } else if (const auto billboard = QueryPtr<IBillboard>(element)) {
        RemoveModel(element, nullptr);
    } else if (const auto light = QueryPtr<ILight>(element)) {
        GetKitWorld().Remove(*light->GetRwLight());
        Drop(m_lights, light.Get());
    } else if (const auto atomic = QueryPtr<IAtomic>(element)) {
        RemoveAtomic(*atomic);
    }
    return true;
}

void CWorld::AddModel(IObject* element, const std::shared_ptr<kit::CClump>& clump,
                      std::span<const OrmoPtr<IAtomic>> atomics) {
    if (!clump) return;
    // Adding twice thus replaces the entry. If A and B show one kit clump, adding B after A leaves
    // a single entry, B's, and the map then leads to B's atomics.
    RemoveModel(element, clump.get());
    GetKitWorld().Add(*clump);
    Model& model = m_models.emplace_back(Model{element, clump, {}});
    for (const OrmoPtr<IAtomic>& atomic : atomics) {
        model.atomics.push_back(atomic->GetRwAtomic().get());
        m_atomics[model.atomics.back()] = atomic;
    }
}

void CWorld::RemoveModel(const IObject* element, const kit::CClump* clump) {
    // Clumps that show the same borrowed model share one kit clump, and so one entry.
    const auto entry = std::ranges::find_if(m_models, [&](const Model& model) {
        // Without the test for null, a call that passes no clump would match any entry whose kit
        // clump has gone, since its lock gives null too.
        return model.element.Get() == element || (clump && model.clump.lock().get() == clump);
    });
    if (entry == m_models.end()) return;
    // Moved out before the erase, so the element stays alive for the steps below, even if the list
    // held its last reference.
    const Model model = std::move(*entry);
    m_models.erase(entry);

    if (const auto linked = model.clump.lock()) GetKitWorld().Remove(*linked);
    // The stored pointers serve as keys only and are not followed, so they may outlive their
    // atomics.
    for (const kit::CAtomic* atomic : model.atomics) m_atomics.erase(atomic);
    if (const auto billboard = QueryPtr<IBillboard>(model.element)) billboard->SetInWorld(false);
}

void CWorld::RemoveAtomic(IAtomic& atomic) {
    // The map and the list may hold the last references, and `atomic` is still used after the map
    // has let go.
    const OrmoPtr<IAtomic> keepAlive = &atomic;
    GetKitWorld().Remove(*atomic.GetRwAtomic());
    m_atomics.erase(atomic.GetRwAtomic().get());
    Drop(m_looseAtomics, &atomic);
}

// Each pass takes away at least the front entry, so the loops end. The lights are unlinked before
// their list is cleared, because DetachLights walks that list. Cameras stay.
void CWorld::RemoveAllElements() {
    while (!m_models.empty()) RemoveModel(m_models.front().element, nullptr);
    while (!m_looseAtomics.empty()) RemoveAtomic(*m_looseAtomics.front());
    DetachLights();
    m_lights.clear();
}

// A pointer that is not in the map gives null, and null itself is looked up like any other.
OrmoPtr<IAtomic> CWorld::FindElement(const kit::CAtomic* atomic) const {
    const auto found = m_atomics.find(atomic);
    return found == m_atomics.end() ? nullptr : found->second;
}

bool CWorld::HasCamera(const ICamera* camera) const {
    return Holds(m_cameras, camera);
}

bool CWorld::AddCamera(ICamera* camera) {
    if (!camera) return false;
    camera->SetWorld(this);
    AddOnce(m_cameras, camera);
    return true;
}

bool CWorld::RemoveCamera(ICamera* camera) {
    if (HasCamera(camera)) {
        // Done while the list still holds the camera, as Drop may release it.
        camera->SetWorld(nullptr);
        Drop(m_cameras, camera);
    }
    return false;
}

OrmoPtr<IAtomic> CWorld::PickAtomic(const CVector3& start, const CVector3& end) const {
    return FindElement(kit::PickAtomic(GetKitWorld(), {ToKit(start), ToKit(end)}));
}

OrmoPtr<IAtomic> CWorld::PickAtPixel(const ScreenPoint& pixel, ICamera* camera) const {
    // This also turns away null, which AddCamera never lets into the list.
    if (!HasCamera(camera)) return nullptr;
    const auto [start, end] = camera->GetPixelRayPoints(pixel);
    return PickAtomic(start, end);
}

// Without `onlyType` all held lights are meant; a value that is no LightType matches none. The
// list itself is unchanged, which is what lets a detached light be attached again.
void CWorld::LinkLights(bool linked, std::optional<int32_t> onlyType) {
    for (const auto& light : m_lights) {
        if (!onlyType || light->GetType() == *onlyType) Link(GetKitWorld(), *light->GetRwLight(), linked);
    }
}

void CWorld::DetachLights() {
    LinkLights(false);
}

void CWorld::AttachLights() {
    LinkLights(true);
}

void CWorld::DetachLightsOfType(int32_t type) {
    LinkLights(false, type);
}

void CWorld::AttachLightsOfType(int32_t type) {
    LinkLights(true, type);
}

void CWorld::HideClumpsWithTexture(std::string_view name) {
    SetShownByTexture(name, false);
}

void CWorld::ShowClumpsWithTexture(std::string_view name) {
    SetShownByTexture(name, true);
}

// One matching material is enough to switch all atomics of its clump. The kit world's own clumps
// are walked, so billboards, which are added as clumps, are reached as well.
void CWorld::SetShownByTexture(std::string_view name, bool shown) {
    const auto hasTexture = [&](const kit::CMaterial& material) {
        return material.texture && material.texture->GetName() == name;
    };
    for (const kit::CClump* clump : GetKitWorld().GetClumps()) {
        if (!FindMaterial(*clump, hasTexture)) continue;
        for (const auto& atomic : clump->GetAtomics()) {
            atomic->SetFlag(kit::kAtomicRender, shown);
            atomic->SetFlag(kit::kAtomicCollisionTest, true);
        }
    }
}

// A later hide or show by texture puts the clumps it matches back into the tests.
void CWorld::ClearClumpCollisionFlags() {
    for (const kit::CClump* clump : GetKitWorld().GetClumps()) {
        for (const auto& atomic : clump->GetAtomics()) atomic->SetFlag(kit::kAtomicCollisionTest, false);
    }
}

// The kit reads a camera's world and lens when its update begins, so each mode ends the update, and begins it again
// with its changes made.
void CWorld::Render(ICamera* camera) {
    // Only the normal mode insists on a camera that was added; the others take any camera and
    // point it at this world.
    if (!camera || (m_nLod == kWorldLodNormal && !HasCamera(camera))) return;
    (void)camera->EndUpdate();  // The caller's update is open, so this ends it.
    camera->SetWorld(this);
    switch (m_nLod) {
        case kWorldLodNormal: RenderNormal(*camera); break;
        // The caller's update again; a refusal shows in the caller's own end of it.
        case kWorldLodHidden: (void)camera->BeginUpdate(); break;
        default: RenderSplit(*camera); break;
    }
}

void CWorld::RenderNormal(ICamera& camera) {
    kit::CScopedRenderState state;
    if (m_fFogDistance > 0) {
        // Set before BeginUpdate, which is when the lens is read.
        camera.GetRwCamera()->lens.fogDistance = m_fFogDistance;
        state->fog = true;
        state->fogColor = m_fogColor;
        state->fogDensity = m_fFogDensity;
    }
    if (camera.BeginUpdate()) {
        RenderScene(camera);
    } else {
        // The helper shapes are queued for this frame, and must not turn up in the next.
        GetSystemPtr<CCore>()->GetRenderUtilityMgr()->Clear();
    }
}

// Draws the far part of the range, then leaves an update open on the near part for the caller.
// With planes at 1 and 101 and shares of 0.5 and 0.6, the far part is 51 to 101 and the near part
// 1 to 61, so the two overlap from 51 to 61. The far plane stays at 61, and a caller who wants the
// same split next frame has to set it again.
void CWorld::RenderSplit(ICamera& camera) {
    const float nearClip = camera.GetNearClip();
    const float range = camera.GetFarClip() - nearClip;
    camera.SetNearClip(nearClip + range * m_fNearMidClipPercent);
    if (camera.BeginUpdate()) {
        RenderScene(camera);
        (void)camera.EndUpdate();  // Begun just above.
        // Rendering, so the depth clears; should it not, the far part is drawn over the near one, nothing worse.
        (void)camera.Clear(kClearDepth);
    }
    // Both planes are worked out from the values read at the top, since the near plane has been
    // moved by now.
    camera.SetNearClip(nearClip);
    camera.SetFarClip(nearClip + range * m_fFarMidClipPercent);
    // The caller's update again; a refusal shows in the caller's own end of it.
    (void)camera.BeginUpdate();
}

// Needs an open update. The helper shapes come last in both modes, so they are drawn against the
// finished scene.
void CWorld::RenderScene(ICamera& camera) {
    if (camera.GetRenderMode() & kRenderModeWireframe) {
        m_wireframe.Render(GetKitWorld());
    } else {
        GetKitWorld().Render();
    }
    GetSystemPtr<CCore>()->GetRenderUtilityMgr()->Render(&camera);
}

}  // namespace ormo
