/*
 * Ties a game object to a template, makes templates from objects and compares the two. SetTemplate
 * and MakeTemplate both run CopyComponent, each with its own callback for paths: an object keeps
 * paths relative to its scene's folder, while a template gets them with that folder in front.
 * RemoveTemplate and the IsChanged queries compare property values with those of the linked
 * template, so they need m_template to be set.
 */
#include <algorithm>

#include "engine/core/io/path.h"
#include "engine/core/property/iproperty.h"
#include "engine/scene/component/path_property.h"
#include "engine/scene/file/go_template.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/format/scoped_base_path.h"
#include "engine/scene/object/game_object.h"

namespace ormo {
namespace {

/// Whether `other` has every listed property of `component`, with an equal value.
bool PropertiesMatch(IComponent& component, IComponent& other) {
    // The test runs one way: a property that `other` alone has goes unnoticed. IsComponentChanged
    // therefore compares the counts too.
    const auto properties = component.GetPropertyNames();
    return std::ranges::all_of(*properties, [&](const OrmoPtr<IProperty>& property) {
        return PropertyValuesEqual(property, other.GetProperty(property->GetName()));
    });
}

/// Hands each listed property of `from` and its namesake in `to` to `copy`, then carries the extension data over.
template <class Copy>
bool CopyComponent(IComponent& from, IComponent* to, Copy copy) {
    // AddComponent gives null for a kind that is there already or can't be made, and callers pass
    // its result straight in.
    if (!to) return false;
    for (const auto properties = from.GetPropertyNames(); const auto& property : *properties) {
        const OrmoPtr<IProperty> target = to->GetProperty(property->GetName());
        // The first missing or refused property ends the copy, and the extension data is then not
        // carried over.
        if (!target || !copy(*property, *target)) return false;
    }
    to->ReadExtData(from.GetExtData());
    return true;
}

}  // namespace

std::string CGameObject::GetSceneFolder() const {
    const OrmoPtr<IObjectSceneFile> scene = GetSceneFile();
    return scene ? GetPathDirectory(scene->GetName()) : std::string();
}

bool CGameObject::SetTemplate(IGOTemplate* source, bool freshComponents) {
    // One template at a time: the old one must be cleared or removed before another can be set.
    if (m_template || !source) return false;
    if (freshComponents) RemoveAllComponents();
    if (!ApplyTemplate(*source)) return false;
    // The link is stored last, so a failed copy leaves the object without a template.
    m_template = source;
    return true;
}

bool CGameObject::ApplyTemplate(IGOTemplate& source) {
    const auto copy = [&](IProperty& from, IProperty& to) {
        CopyTemplateProperty(source, from, to);
        // A refused value doesn't fail the template. A property that the new component lacks still
        // does, as does a component that can't be made.
        return true;
    };
    for (const auto descriptions = source.GetComponents(); const auto& description : *descriptions) {
        const ComponentKind kind = description->GetType();
        // A kind that the object has already is skipped, so its own values win over the
        // template's.
        if (!GetComponent(kind) && !CopyComponent(*description, AddComponent(kind), copy)) return false;
    }
    return true;
}

void CGameObject::CopyTemplateProperty(const IGOTemplate& source, IProperty& from, IProperty& to) const {
    if (!IsPathProperty(from)) {
        // A value that the property refuses leaves it as the component made it.
        (void)CopyPropertyValue(&from, &to);
        return;
    }
    const std::string sceneFolder = GetSceneFolder();
    std::string path = ResolveTemplatePath(source, from);
    // With the folder `levels\a\`, the path `levels\a\rock.dds` becomes `rock.dds`. A path outside
    // the folder stays as resolved, and without a scene the folder is empty and nothing is cut.
    if (path.starts_with(sceneFolder)) path.erase(0, sceneFolder.size());

    // The component loads the file as soon as it has the path.
    const CScopedBasePath basePath(sceneFolder);
    // A path that the component refuses leaves it as the component made it.
    (void)SetPropertyFromText(&to, path);
}

OrmoPtr<IGOTemplate> CGameObject::MakeTemplate(std::string_view name) {
    const auto made = CreateObject<CGOTemplate>();
    if (!made || !made->Init(name, "")) return nullptr;

    const std::string sceneFolder = GetSceneFolder();
    const auto copy = [&](IProperty& from, IProperty& to) {
        if (!IsPathProperty(from)) return CopyPropertyValue(&from, &to);
        const auto path = GetPropertyValue<std::string>(&from);
        // Empty and rooted paths don't depend on the scene's folder and are copied as they are. A
        // relative one gets the folder in front, so that it still finds its file from an object in
        // another scene.
        if (path.empty() || IsPathRooted(path)) return CopyPropertyValue(&from, &to);
        return SetPropertyFromText(&to, CombinePath(sceneFolder, NormalizePathSeparators(path)));
    };
    // The new paths start with the scene's folder, so they load from no base path.
    const CScopedBasePath basePath("");
    for (const auto& component : *m_components) {
        // Unlike in ApplyTemplate, a refused value counts as a failure here, and the unfinished
        // template is dropped.
        if (!CopyComponent(*component, made->AddComponent(component->GetType()), copy)) return nullptr;
    }
    return made;
}

bool CGameObject::ClearTemplate() {
    // The old pointer turns into the result: true when there was a template to forget.
    return std::exchange(m_template, nullptr);
}

bool CGameObject::RemoveTemplate() {
    if (!m_template) return false;
    for (const auto descriptions = m_template->GetComponents(); const auto& description : *descriptions) {
        const OrmoPtr<IComponent> component = FindStoredComponent(description->GetType());
        // Both the properties and the extension data must be equal. A component with a single
        // edited value stays on the object as its own.
        if (component && PropertiesMatch(*description, *component) &&
            description->GetExtData() == component->GetExtData()) {
            (void)RemoveComponent(description->GetType());  // Found just above.
        }
    }
    return ClearTemplate();
}

bool CGameObject::TemplateHasComponent(ComponentKind kind) const {
    return m_template && m_template->FindComponent(kind);
}

bool CGameObject::IsComponentChanged(ComponentKind kind) {
    const OrmoPtr<IComponent> component = FindStoredComponent(kind);
    // TemplateHasComponent is also false without a template, so m_template can be followed below.
    if (!component || !TemplateHasComponent(kind)) return false;
    const OrmoPtr<IComponent> description = m_template->FindComponent(kind);
    // If the component has one property and the description has that one and a second,
    // PropertiesMatch alone would find them equal; the counts 1 and 2 show the change.
    return component->GetPropertyNames()->GetSize() != description->GetPropertyNames()->GetSize() ||
           !PropertiesMatch(*component, *description);
}

bool CGameObject::IsPropertyChanged(ComponentKind kind, std::string_view name) {
    const OrmoPtr<IComponent> component = FindStoredComponent(kind);
    if (!component || !TemplateHasComponent(kind)) return false;
    const OrmoPtr<IProperty> own = component->GetProperty(name);
    const OrmoPtr<IProperty> described = m_template->GetComponentProperty(kind, name);
    // A name that neither side knows counts as unchanged.
    return (own || described) && !PropertyValuesEqual(own, described);
}

}  // namespace ormo
