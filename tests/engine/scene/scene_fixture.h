/// What the scene tests share: an empty scene, short ways to build on it, and files.
#pragma once

#include <gmock/gmock.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/system/system.h"
#include "engine/formats/graphics_formats.h"
#include "engine/render/core/iframe.h"
#include "engine/resource/resource_manager.h"
#include "engine/scene/component/iscript_component.h"
#include "engine/scene/file/igo_template.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object_warehouse.h"
#include "engine/scene/script/script_parser.h"
#include "platform/kit/image.h"
#include "tests/support/engine/event_probe.h"
#include "tests/support/engine/near.h"
#include "tests/support/platform/sandbox.h"
#include "tools/datagen/formats/model.h"
#include "tools/datagen/modelling/mesh_builder.h"

namespace ormo {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

using Texts = std::vector<std::string>;

/// The block that a new script component has for OBJECT_TICK.
constexpr uint32_t kTickBlock = 2;

// Sets the properties in the order given, so a count such as numVars can go before the entries
// that belong to it. An object that has the kind already keeps its component, which is then
// changed further; GiveTickScript relies on this to add to a script.
inline OrmoPtr<IComponent> Give(IGameObject& object, ComponentKind kind,
                                std::initializer_list<std::pair<const char*, const char*>> values = {}) {
    object.AddComponent(kind);
    const OrmoPtr<IComponent> component = object.GetComponent(kind);
    for (const auto& [name, text] : values) EXPECT_TRUE(component->SetPropertyText(name, text)) << name;
    return component;
}

// Appends to the commands that are there: a block with "endif" that is given "else" holds both, in
// that order.
inline void GiveTickScript(IGameObject& object, const Texts& lines) {
    const auto component = QueryPtr<IScriptComponent>(Give(object, kComponentScript));
    const auto commands = component->GetScript()->GetEvents()->Get(kTickBlock)->GetCommands();
    for (const std::string& line : lines) commands->Append(CVaskParser::ParseCommand(line));
}

// Nothing is checked on the way, so the object must have a script component with at least three
// blocks.
inline Texts GetTickScript(IGameObject& object) {
    return object.GetComponent<IScriptComponent>()->GetScript()->GetEvents()->Get(kTickBlock)->GetCommandTexts();
}

// A value without a text form gives "(none)", which keeps it apart from a property whose text is
// empty.
inline std::string GetText(IGameObject& object, ComponentKind kind, std::string_view name) {
    return PropertyValueToText(object.GetComponentProperty(kind, name)).value_or("(none)");
}

// Includes the frames above the object's own, so it also shows whether a child follows its parent.
// The object must have a frame.
inline CVector3 GetWorldPos(const IGameObject& object) {
    return object.GetFrame()->GetWorldMatrix().GetPos();
}

// Uses the walk up: it stands at its end afterwards, and a second call with it would find no
// names.
inline Texts GetNames(IGameObjectIterator* walk) {
    Texts names;
    while (const auto object = walk->Next()) names.push_back(object->GetName());
    return names;
}

// The probe hears only what is raised after this call, so it has to be attached before the step
// under test.
inline OrmoPtr<test::CEventProbe> Listen(IGameObject& object) {
    const auto probe = CreateObject<test::CEventProbe>();
    object.AddListener(probe);
    return probe;
}

// The model is one part whose box reaches from one corner to the other, so a test knows beforehand
// which bounds to expect from it.
inline void WriteBoxModel(const std::string& path, const kit::Vec3& min, const kit::Vec3& max) {
    test::WriteFile(path, datagen::EncodeDff({.parts = {{.mesh = datagen::MakeBox(min, max)}}}));
}

/// In `folder`: "ground.tilepalette" of a road and a grass texture, and "ground.txt", a map of three tiles by two
/// that shows them in turn.
inline void WriteTerrainFiles(const std::string& folder) {
    // The folder is put straight before each name, so it must be empty or end with a slash.
    for (const char* name : {"road", "grass"}) {
        test::WriteFile(folder + name + ".png", kit::EncodePng(*kit::CImage::Create(2, 2)));
    }
    // The order counts: the map names a texture by its place here, 0 for the road and 1 for the
    // grass.
    test::WriteFile(folder + "ground.tilepalette",
                    "<tilepalette><texture file='road.png' type='road'/>"
                    "<texture file='grass.png' type='grass' passable='0'/></tilepalette>");
    test::WriteFile(folder + "ground.txt", "3 2 \r\n100 100 \r\n0 1 0 \r\n1 0 1 \r\n");
}

// Counts from the start of the log, not from the last call, so a test that expects errors early on
// cannot compare with zero later.
inline uint32_t CountLoggedErrors() {
    return GetSystemPtr<CSystem>()->GetMessageLog()->GetErrorCount();
}

class SceneTest : public testing::Test {
protected:
    // Has to come before the first load or save of a model or texture. The members below are set
    // by the time this body runs, so the manager is there.
    SceneTest() { EXPECT_TRUE(RegisterGraphicsFormats(*m_resources)); }

    /// A new object below `parent`, or else at the top of the scene.
    OrmoPtr<IGameObject> Add(std::string_view name, IGameObject* parent = nullptr) {
        const OrmoPtr<IGameObject> object = m_scene->CreateObject(name);
        // The cast gives both branches the type void, which the conditional operator needs here.
        parent ? void(parent->AddChild(object)) : m_scene->AddObject(object);
        return object;
    }

    OrmoPtr<IObjectSceneFile> Load(std::string_view name) { return m_resources->LoadAs<IObjectSceneFile>(name); }
    // Puts the body inside the root element and overwrites a file of the same name, so a test can
    // load several versions in turn.
    OrmoPtr<IObjectSceneFile> LoadText(const std::string& name, const std::string& body) {
        test::WriteFile(name, "<osf>" + body + "</osf>");
        return Load(name);
    }
    // Gives null if either half fails; a caller that goes straight on with the result relies on
    // both.
    OrmoPtr<IObjectSceneFile> SaveAndLoad(IObjectSceneFile* scene, std::string_view name) {
        return m_resources->Save(scene, name) ? Load(name) : nullptr;
    }

    // The order of these members matters: the scene is made by the warehouse, so the warehouse
    // must be declared above it.
    OrmoPtr<CObjectWarehouse> m_warehouse = GetSystemPtr<CObjectWarehouse>();
    OrmoPtr<CResourceManager> m_resources = GetSystemPtr<CResourceManager>();
    OrmoPtr<IObjectSceneFile> m_scene = m_warehouse->CreateObjectSceneFile("test.osf");
};

}  // namespace ormo
