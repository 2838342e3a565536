/*
 * Builds a scene's objects, groups and regions from a parsed XML tree. Parse runs through the
 * root's children for a whole file, while LoadRegion enters at the instances of one region; both
 * read objects through ReadInstance. Child links are gathered as ids in the object records, to be
 * joined once the instances exist. m_numbers checks the numbers for both ways in and has to be set
 * before an element is read.
 */
#include "engine/scene/format/osf_loader.h"

#include <algorithm>

#include "engine/core/io/path.h"
#include "engine/core/xml/parser.h"
#include "engine/core/xml/xml_system.h"
#include "engine/render/core/bounds.h"
#include "engine/render/core/iframe.h"
#include "engine/scene/format/scoped_base_path.h"
#include "engine/scene/format/xml_elements.h"
#include "engine/scene/object/object_settings.h"

namespace ormo {

void COsfLoader::LoadRegion(IObjectSceneFile& scene, ISceneRegion& region, const IElement& element) {
    // Held until the method returns, so the scene's folder is the base path while the instances
    // are read.
    const CScopedBasePath basePath(GetPathDirectory(scene.GetName()));
    m_scene = &scene;
    m_numbers.emplace(scene.GetName());
    for (const auto& instance : element.Children()) ReadInstance(*instance);
    // Waits for the loop to end, because a child's id may name an instance further down.
    ResolveHierarchy(region);
}

bool COsfLoader::Parse(std::string_view name, IByteSeq* contents) {
    const OrmoPtr<IElement> root = GetSystemPtr<CXmlSystem>()->CreateDOMParser()->Parse(name, contents);
    m_numbers.emplace(name);
    return root && ReadWithProgress(root->Children().GetSize(), [&](uint32_t index) {
               ReadElement(*root->Children().Get(index));
               // A bad number ends the load after the root's child that holds it.
               return !m_numbers->HasFailed();
           });
}

void COsfLoader::ReadElement(IElement& element) {
    if (element.GetName() == "instance") {
        ReadInstance(element);
    } else if (element.GetName() == "group") {
        ReadGroup(element);
    } else if (element.GetName() == "region") {
        ReadRegion(element);
    }
}

void COsfLoader::ReadInstance(const IElement& element) {
    const IAttrGroup& attrs = element.Attrs();
    if (!attrs.Has("tmplt") || !attrs.Has("name") || !attrs.Has("id")) return;
    ObjectRecord* record = CreateObject(attrs.GetString("name"), attrs.GetString("tmplt"), attrs.GetInt("id"));
    if (!record) return;
    for (const auto& part : element.Children()) ReadInstancePart(*part, *record);
    EndObject(*record->object);
}

void COsfLoader::ReadInstancePart(const IElement& element, ObjectRecord& record) {
    IGameObject& object = *record.object;
    const IAttrGroup& attrs = element.Attrs();
    const std::string_view tag = element.GetName();
    if (tag == "component") {
        ReadComponent(element, object);
    } else if (tag == "componentExtData") {
        // Gets the components that the object has by now, so this element has to follow the
        // component it extends.
        ReadComponentExtData(attrs, *object.GetComponents());
    } else if (tag == "transform") {
        object.GetFrame()->SetMatrix(ReadTransform(attrs, *m_numbers));
    } else if (tag == "child") {
        if (attrs.Has("id")) record.childIds.push_back(attrs.GetInt("id"));
    } else if (attrs.Has("value")) {
        // The tag itself is the key: addToWorld with value 1 finds the setting of that name and
        // sets it to 1. A tag that isn't in the table is passed over.
        const auto* setting = std::ranges::find(kObjectSettings, tag, &ObjectSetting::name);
        if (setting != std::end(kObjectSettings)) setting->set(object, attrs.GetInt("value"));
    }
}

void COsfLoader::ReadComponent(const IElement& element, IGameObject& object) {
    // A component of this kind that the object already has is reused, so the properties listed
    // change it and the others stay as they were.
    const OrmoPtr<IComponent> component =
        GetOrAddComponent(object, GetComponentKind(element.Attrs().GetString("name")));
    if (!component) return;
    for (const auto& property : element.Children()) ReadProperty(property->Attrs(), *component, *m_numbers);
}

void COsfLoader::ReadGroup(const IElement& element) {
    const auto name = element.Attrs().FindValue("name");
    const OrmoPtr<IObjectGroup> group = name ? BeginGroup(*name) : nullptr;
    if (!group) return;
    for (const auto& child : element.Children()) {
        const IAttrGroup& attrs = child->Attrs();
        const std::string_view tag = child->GetName();
        if (tag == "member" && attrs.Has("id")) AddGroupMember(*group, attrs.GetInt("id"));
        if (tag == "visible" && attrs.Has("value")) group->SetVisible(attrs.GetInt("value") != 0);
        if (tag == "active" && attrs.Has("value")) group->SetActive(attrs.GetInt("value") != 0);
    }
}

void COsfLoader::ReadRegion(IElement& element) {
    const auto name = element.Attrs().FindValue("name");
    const OrmoPtr<IBox> bounds = ReadRegionBounds(element.Attrs(), *m_numbers);
    // The instances inside are not read here. The element goes along with the region, and
    // LoadRegion can later take its children as objects of the finished scene.
    if (name && bounds) m_scene->CreateRegion(*name, &element, bounds);
}

}  // namespace ormo
