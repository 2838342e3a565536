/*
 * Gives a scene its level: Init creates a world with fallback bounds, and the properties then load
 * a section into it and adjust bounds, detail, clipping and fog. Nearly all state lives in the
 * world, and the component adds only the path. Bounds are edited one coordinate at a time in the
 * box that GetBounds returns, and SetProperty hands this box back to the world after the write.
 * Drawing also depends on the owner being visible.
 */
#include "engine/components/render/world_component.h"

#include "engine/core/system/log.h"
#include "engine/formats/irws_file.h"
#include "engine/render/core/bounds.h"
#include "engine/render/core/core.h"
#include "engine/render/world/ibsp.h"
#include "engine/render/world/iworld.h"
#include "engine/resource/resource_manager.h"
#include "engine/scene/object/igame_object.h"

namespace ormo {
namespace {

using Declarer = CPropertyDeclarer<CWorldComponent>;

// Together the two corners make a box of 2000 units a side, centred on the origin in x and z, with
// y running from 0 to 2000.
constexpr CVector3 kFallbackMin{-1000, 0, -1000};
constexpr CVector3 kFallbackMax{1000, 2000, 1000};

// Takes two kinds of resource. A package with a list of worlds gives its first one; anything else
// is asked whether it is a section itself. The caller treats null as a failed load.
OrmoPtr<IBsp> LoadSection(std::string_view path) {
    const OrmoPtr<IResource> resource = GetSystemPtr<CResourceManager>()->Load(path);
    const auto package = QueryPtr<IRwsFile>(resource);
    if (package && package->GetWorlds()) return package->GetWorlds()->Get(0);
    return QueryPtr<IBsp>(resource);
}

/// One property for each coordinate of a corner of the bounds.
void DeclareCorner(Declarer& table, const std::array<std::string_view, 3>& names, const CVector3& (IBox::*get)() const,
                   void (IBox::*set)(const CVector3&)) {
    for (int axis = 0; axis < 3; ++axis) {
        // Captures by value, as the table calls these functions after DeclareCorner has returned
        // and its locals are gone.
        const auto read = [=](const CWorldComponent& component) {
            const OrmoPtr<IBox> box = component.GetBounds();
            return box ? std::invoke(get, *box)[axis] : 0.0f;
        };
        const auto write = [=](CWorldComponent& component, float value) {
            const OrmoPtr<IBox> box = component.GetBounds();
            if (!box) return;
            // The box sets whole corners, so the other two coordinates are read first and written
            // back. Setting minY to -50 on the fallback box turns (-1000, 0, -1000) into (-1000,
            // -50, -1000).
            CVector3 corner = std::invoke(get, *box);
            corner[axis] = value;
            std::invoke(set, *box, corner);
        };
        table.Add<float>(names[axis], read, write);
    }
}

// Fog has no methods on the component, so these functions go straight to the world and check for
// it themselves: without one a read gives T() and a write is dropped. T is deduced from the getter
// and the setter, which must agree on it.
template <class T>
void DeclareFog(Declarer& table, std::string_view name, T (IWorld::*get)() const, void (IWorld::*set)(T)) {
    const auto read = [=](const CWorldComponent& component) {
        return component.GetWorld() ? std::invoke(get, *component.GetWorld()) : T();
    };
    const auto write = [=](CWorldComponent& component, T value) {
        if (component.GetWorld()) std::invoke(set, *component.GetWorld(), value);
    };
    table.Add<T>(name, read, write).Unlist();
}

}  // namespace

void CWorldComponent::DeclareProperties(Declarer& table) {
    using C = CWorldComponent;
    table.Add<std::string>("bspPath", &C::GetBspPath, &C::LoadWorld);
    DeclareCorner(table, {"minX", "minY", "minZ"}, &IBox::GetMin, &IBox::SetMin);
    DeclareCorner(table, {"maxX", "maxY", "maxZ"}, &IBox::GetMax, &IBox::SetMax);
    table.Add<uint32_t>("lod", &C::GetLOD, &C::SetLOD);
    table.Add<float>("nearMidClipPercent", &C::GetNearMidClipPercent, &C::SetNearMidClipPercent);
    table.Add<float>("farMidClipPercent", &C::GetFarMidClipPercent, &C::SetFarMidClipPercent);
    DeclareFog(table, "fogDistance", &IWorld::GetFogDistance, &IWorld::SetFogDistance);
    DeclareFog(table, "fogDensity", &IWorld::GetFogDensity, &IWorld::SetFogDensity);
    DeclareFog(table, "fogR", &IWorld::GetFogR, &IWorld::SetFogR);
    DeclareFog(table, "fogG", &IWorld::GetFogG, &IWorld::SetFogG);
    DeclareFog(table, "fogB", &IWorld::GetFogB, &IWorld::SetFogB);
}

bool CWorldComponent::Init(IGameObject* owner, bool detached) {
    const OrmoPtr<ICore> core = GetSystemPtr<CCore>();
    if (!CGameComponent::Init(owner, detached) || !core || !GetSystemPtr<CResourceManager>()) return false;
    // Made last, so that a failed Init leaves no world and later settings are ignored.
    m_world = core->CreateWorld(CreateObject<CBox>(kFallbackMin, kFallbackMax));
    return true;
}

bool CWorldComponent::SetProperty(std::string_view name, const IByteSeq* value) {
    // Asked for first: the corners' setters edit this very box, and asking again would undo that.
    const OrmoPtr<IBox> bounds = GetBounds();
    if (!CGameComponent::SetProperty(name, value)) return false;
    // Runs after any property the base class accepts, not just the corners. If the world takes the
    // bounds and no level path is set, the section is cleared; with a path it stays. Without a
    // world SetBounds gives false, which also guards the dereference.
    if (SetBounds(bounds) && m_strBspPath.empty()) m_world->SetBsp(nullptr);
    return true;
}

void CWorldComponent::Render(ICamera* camera) {
    const OrmoPtr<IGameObject> owner = GetOwner();
    // A component without an owner draws nothing, just like one whose owner is hidden.
    if (m_world && owner && owner->IsVisible()) m_world->Render(camera);
}

void CWorldComponent::LoadWorld(std::string_view path) {
    // Kept even if there is no world yet or the load fails; SetProperty tests this path to decide
    // whether the section may be cleared.
    m_strBspPath = path;
    if (!m_world) return;
    if (m_strBspPath.empty()) {
        m_world->SetBsp(nullptr);
    } else if (const OrmoPtr<IBsp> section = LoadSection(m_strBspPath)) {
        m_world->SetBsp(section);
    } else {
        // The world keeps the section it had, although the stored path now names the file that
        // failed.
        LogError("Unable to load world from '%s'!\n", m_strBspPath.c_str());
    }
}

bool CWorldComponent::SetBounds(IBox* box) {
    return m_world && m_world->SetBounds(box);
}

OrmoPtr<IBox> CWorldComponent::GetBounds() const {
    return m_world ? m_world->GetBounds() : nullptr;
}

void CWorldComponent::SetLOD(int32_t lod) {
    if (m_world) m_world->SetLOD(lod);
}

int32_t CWorldComponent::GetLOD() const {
    return m_world ? m_world->GetLOD() : 0;
}

void CWorldComponent::SetNearMidClipPercent(float share) {
    if (m_world) m_world->SetNearMidClipPercent(share);
}

float CWorldComponent::GetNearMidClipPercent() const {
    return m_world ? m_world->GetNearMidClipPercent() : 0;
}

void CWorldComponent::SetFarMidClipPercent(float share) {
    if (m_world) m_world->SetFarMidClipPercent(share);
}

float CWorldComponent::GetFarMidClipPercent() const {
    return m_world ? m_world->GetFarMidClipPercent() : 0;
}

}  // namespace ormo
