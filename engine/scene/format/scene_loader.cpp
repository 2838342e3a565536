/*
 * Turns a scene file into a finished scene in two stages. Load sets up a placeholder scene and
 * runs the derived reader's Parse, which calls back into the protected helpers to make objects and
 * groups; these gather in m_records and m_groups. ResolveHierarchy then links the objects by their
 * file ids, and Finish builds the real scene from the placeholder's regions and the gathered
 * groups. Linking waits for the end of Parse because a parent may name a child that is read after
 * it.
 */
#include "engine/scene/format/scene_loader.h"

#include <unordered_map>
#include <vector>

#include "engine/core/io/path.h"
#include "engine/render/world/iworld.h"
#include "engine/resource/resource_manager.h"
#include "engine/scene/file/iscene_handler.h"
#include "engine/scene/file/object_group.h"
#include "engine/scene/file/object_scene_file.h"
#include "engine/scene/object_warehouse.h"

namespace ormo {
namespace {

/// Levels below each object linked so far.
using Heights = std::unordered_map<const IGameObject*, uint32_t>;

/// Hangs `child` below `parent` when the tree then stays within kMaxObjectDepth levels.
void AddChildWithinDepth(IGameObject& parent, IGameObject& child, Heights& heights) {
    std::vector<OrmoPtr<IGameObject>> line{&parent};  // the parent and its ancestors, nearest first
    for (auto up = parent.GetParent(); up && line.size() < kMaxObjectDepth; up = up->GetParent()) line.push_back(up);
    const uint32_t childHeight = heights[&child];
    // The size of `line` is the parent's own level, so a parent at level 200 takes a child with 55
    // levels below it (200 + 1 + 55 = 256) but not one with 56. A child turned away keeps no
    // parent, and ResolveHierarchy later puts it into the region.
    if (line.size() + 1 + childHeight > kMaxObjectDepth || !parent.AddChild(&child)) return;

    // Carries the new height upwards: a child of height 2 makes its parent at least 3 and its
    // grandparent at least 4. The walk can stop at the first ancestor already that high, since
    // those above it were raised when it was.
    for (uint32_t height = childHeight + 1; const auto& ancestor : line) {
        uint32_t& known = heights[ancestor];
        if (known >= height) break;
        known = height++;
    }
}

}  // namespace

/// The scene that objects belong to while their file loads. Nothing can be looked up in it but the world.
class COsfPlaceholder : public CObjectSceneFile {
public:
    void OfferWorld(IWorld* world) {
        // The first world offered stays; later offers change nothing.
        if (!m_world) m_world = world;
    }

    OrmoPtr<IWorld> GetWorld() const override { return m_world; }
    OrmoPtr<CObjectGroupSeq> GetGroups() const override { return nullptr; }
    OrmoPtr<IObjectGroup> FindGroup(std::string_view) const override { return nullptr; }
    OrmoPtr<IGameObject> FindObject(std::string_view) const override { return nullptr; }
    OrmoPtr<CGameObjectSeq> FindObjectsWithComponent(ComponentKind) const override { return nullptr; }
    void Reindex() override {}
    bool AddCollisionVolume(ICollisionVolume*, ISceneElement*) override { return false; }
    bool RemoveCollisionVolume(ICollisionVolume*) override { return false; }

private:
    OrmoPtr<IWorld> m_world;
};

OrmoPtr<IObjectSceneFile> CSceneLoaderBase::Load(std::string_view name, IEventReceiver* progressReceiver,
                                                 float progressStep, IByteSeq* contents) {
    m_progressReceiver = progressReceiver;
    m_fProgressStep = progressStep;
    const auto resources = GetSystemPtr<CResourceManager>();
    if (!resources || !GetSystemPtr<CObjectWarehouse>()) return nullptr;
    resources->SetBasePath(GetPathDirectory(name));

    // Both pointers name one object: helpers create through m_scene, while m_placeholder gives
    // access to OfferWorld.
    m_scene = m_placeholder = ormo::CreateObject<COsfPlaceholder>();
    if (!m_placeholder || !m_placeholder->Init(name) || !Parse(name, contents)) return nullptr;
    ReportProgress(1.0f);
    // Must come before Finish, which takes over the regions and walks the objects in them.
    ResolveHierarchy(*m_scene->FindRegion(kGlobalRegionName));
    return Finish(name);
}

OrmoPtr<IObjectSceneFile> CSceneLoaderBase::Finish(std::string_view name) {
    const auto scene = ormo::CreateObject<CObjectSceneFile>();
    if (!scene || !scene->Init(name, m_placeholder->GetRegions())) return nullptr;
    // Regions and groups are both in place before Reindex runs, and the events and Run below come
    // only after it.
    for (const auto& group : m_groups) scene->GetGroups()->Append(group);
    scene->Reindex();

    if (GetCurrentRunMode() == kRunModePlay) {
        scene->SendEventToRegions(
            {.eventClass = CLASS_OBJECT, .eventType = OBJECT_INIT, .deviceID = scene->GetIdentity()});
    }
    // Only the first object and its descendants: in a level, that is the world's node.
    if (const auto first = scene->CreateIterator()->Next()) first->Run();
    return scene;
}

CSceneLoaderBase::ObjectRecord* CSceneLoaderBase::CreateObject(std::string_view name, std::string_view templatePath,
                                                               uint32_t id) {
    const OrmoPtr<IGameObject> object = m_scene->CreateObject(name, LoadTemplate(templatePath), id);
    // The record is overwritten whole, so a repeated id also loses the child ids gathered for the
    // earlier object. The pointer stays valid while further objects are read, because a std::map
    // doesn't move its elements.
    return object ? &(m_records[id] = {object}) : nullptr;
}

OrmoPtr<IGOTemplate> CSceneLoaderBase::LoadTemplate(std::string_view path) {
    if (path.empty()) return nullptr;
    if (const auto cached = m_templates.find(path); cached != m_templates.end()) return cached->second;

    const auto loaded = GetSystemPtr<CResourceManager>()->LoadAs<IGOTemplate>(path);
    if (loaded) loaded->SetPath(path);
    // A failed load is stored as null too, so a template that can't be loaded is tried once per
    // scene rather than once per object.
    m_templates.emplace(path, loaded);
    return loaded;
}

OrmoPtr<IComponent> CSceneLoaderBase::GetOrAddComponent(IGameObject& object, ComponentKind kind) {
    const OrmoPtr<IComponent> existing = object.GetComponent(kind);
    return existing ? existing : object.AddComponent(kind);
}

void CSceneLoaderBase::EndObject(IGameObject& object) {
    // There is no placeholder when objects are made straight in a finished scene.
    if (m_placeholder) m_placeholder->OfferWorld(GetWorldOf(&object));
}

OrmoPtr<IObjectGroup> CSceneLoaderBase::BeginGroup(std::string_view name) {
    const OrmoPtr<IObjectGroup> group = ormo::CreateObject<CObjectGroup>(name);
    if (group) m_groups.push_back(group);
    return group;
}

void CSceneLoaderBase::AddGroupMember(IObjectGroup& group, uint32_t id) {
    if (const auto found = m_records.find(id); found != m_records.end()) found->second.object->SetGroup(&group);
}

bool CSceneLoaderBase::ReadWithProgress(uint32_t count, const std::function<bool(uint32_t)>& read) {
    // The number of items between two reports, which may be a fraction. With 50 items and a step
    // of 0.05 it is 2.5.
    const float interval = static_cast<float>(count) * m_fProgressStep;
    float sinceReport = 0;
    for (uint32_t index = 0; index < count; ++index) {
        if (!read(index)) return false;
        if (++sinceReport >= interval) {
            ReportProgress(static_cast<float>(index) / static_cast<float>(count));
            // Subtracting instead of zeroing keeps the remainder: at an interval of 2.5, reports
            // follow the 3rd, 5th and 8th items. An interval below 1 gives one report per item.
            sinceReport -= interval;
        }
    }
    return true;
}

void CSceneLoaderBase::ReportProgress(float fraction) const {
    if (m_progressReceiver) m_progressReceiver->OnEvent({CLASS_RESOURCE, kSceneProgressEvent, fraction});
}

void CSceneLoaderBase::ResolveHierarchy(ISceneRegion& region) {
    Heights heights;
    // The map runs in ascending id, so of several parents that claim a child the one with the
    // lowest id comes first.
    for (const auto& [id, record] : m_records) {
        for (const uint32_t childId : record.childIds) {
            // An object that several claim stays with the first: shared children would multiply every walk.
            const auto child = m_records.find(childId);
            if (child != m_records.end() && !child->second.object->GetParent()) {
                AddChildWithinDepth(*record.object, *child->second.object, heights);
            }
        }
    }
    // A second pass, because an object is known to be a root only after every record's claims are
    // done: object 1 may be the child of object 5.
    for (const auto& [id, record] : m_records) {
        if (!record.object->GetParent()) region.AddObject(record.object);
    }
}

}  // namespace ormo
