/// What the readers of both scene formats share. A loader serves one load: its reader creates objects by file id in a
/// placeholder scene, and the loader then links them and moves them into the real one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/file/igo_template.h"
#include "engine/scene/file/iobject_scene_file.h"

namespace ormo {

class COsfPlaceholder;

/// The most levels of objects that a file may stack: the walks over a tree recurse. A child that would go deeper
/// stands on its own.
constexpr uint32_t kMaxObjectDepth = 256;

class CSceneLoaderBase {
public:
    virtual ~CSceneLoaderBase() = default;

    /// Null when the file can't be read. Leaves the file's folder as the resource manager's base path.
    OrmoPtr<IObjectSceneFile> Load(std::string_view name, IEventReceiver* progressReceiver, float progressStep,
                                   IByteSeq* contents);

protected:
    struct ObjectRecord {
        OrmoPtr<IGameObject> object;
        std::vector<uint32_t> childIds;
    };

    [[nodiscard]] virtual bool Parse(std::string_view name, IByteSeq* contents) = 0;

    /// Null when no object can be made. A repeated id replaces the earlier record.
    ObjectRecord* CreateObject(std::string_view name, std::string_view templatePath, uint32_t id);
    static OrmoPtr<IComponent> GetOrAddComponent(IGameObject& object, ComponentKind kind);
    /// Offers the object's world to the components read after it.
    void EndObject(IGameObject& object);

    OrmoPtr<IObjectGroup> BeginGroup(std::string_view name);
    /// Nothing for an id that has not been read yet.
    void AddGroupMember(IObjectGroup& group, uint32_t id);

    /// Calls `read` with each index below `count` until it answers false, and reports progress at every step.
    [[nodiscard]] bool ReadWithProgress(uint32_t count, const std::function<bool(uint32_t)>& read);

    /// Hangs children below their parents and puts the other objects into `region`.
    void ResolveHierarchy(ISceneRegion& region);

    OrmoPtr<IObjectSceneFile> m_scene;  ///< Where objects are made: the placeholder, or a region's finished scene.

private:
    OrmoPtr<IGOTemplate> LoadTemplate(std::string_view path);
    OrmoPtr<IObjectSceneFile> Finish(std::string_view name);
    void ReportProgress(float fraction) const;

    OrmoPtr<COsfPlaceholder> m_placeholder;
    OrmoPtr<IEventReceiver> m_progressReceiver;
    float m_fProgressStep = 0;
    std::vector<OrmoPtr<IObjectGroup>> m_groups;
    std::map<uint32_t, ObjectRecord> m_records;
    std::map<std::string, OrmoPtr<IGOTemplate>, std::less<>> m_templates;
};

}  // namespace ormo
