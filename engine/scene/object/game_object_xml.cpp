/*
 * Writes a game object as one "instance" element: its attributes, then its components, its
 * transform, the settings and the ids of its children. The settings come from the table
 * kObjectSettings, split in two around the children. Results are gathered along the way, so one
 * failed part doesn't keep the later ones from being tried, but the whole then reports failure.
 */
#include <span>

#include "engine/core/io/path.h"
#include "engine/core/xml/xml_writer.h"
#include "engine/render/core/iframe.h"
#include "engine/scene/file/igo_template.h"
#include "engine/scene/format/xml_elements.h"
#include "engine/scene/object/game_object.h"
#include "engine/scene/object/object_settings.h"

namespace ormo {
namespace {

/// The "child" elements follow "visible" and "active".
constexpr size_t kSettingsBeforeChildren = 2;

bool WriteSettings(IXmlWriter& writer, const IGameObject& object, std::span<const ObjectSetting> settings) {
    bool written = true;
    for (const ObjectSetting& setting : settings) {
        // Unlike &&, this still runs the call after an earlier failure.
        written &= AppendValueElement(writer, setting.name, "value", setting.get(object));
    }
    return written;
}

}  // namespace

bool CGameObject::WriteXml(IXmlWriter& writer, std::string_view filePath) {
    const OrmoPtr<IElement> instance = MakeElement("instance");
    instance->AddAttrString("tmplt", GetRelativeTemplatePath(filePath));
    instance->AddAttrString("name", m_strName);
    // The unsigned id goes out as a signed number, so 4294967295 is written as -1. A reader has to
    // cast it back.
    instance->AddAttrInt("id", static_cast<int32_t>(m_uId));

    bool written = writer.WriteStartElement(instance);
    for (const auto& component : *m_components) written &= component->WriteXml(writer, filePath, this);
    // The matrix is the one in the world, so it already includes the parent's when the frame hangs
    // below it.
    written &= writer.WriteElement(MakeTransformElement(m_frame->GetWorldMatrix()));
    written &= WriteSettings(writer, *this, std::span(kObjectSettings).first(kSettingsBeforeChildren));
    for (const auto& child : *m_children) written &= AppendValueElement(writer, "child", "id", child->GetId());
    // The table has eight entries: two went out before the children, and the other six follow
    // here.
    written &= WriteSettings(writer, *this, std::span(kObjectSettings).subspan(kSettingsBeforeChildren));
    return written && writer.WriteEndElement();
}

std::string CGameObject::GetRelativeTemplatePath(std::string_view filePath) const {
    if (!m_template) return {};
    const std::string_view name = m_template->GetName();
    // Without a common starting point, the text that found the template is the best guess.
    if (name.empty() || (IsPathRooted(filePath) && !IsPathRooted(name))) return m_template->GetPath();

    // Two names that are relative to the working folder compare once both hang from one root.
    const std::string root = IsPathRooted(name) ? "" : "\\";
    // `objects/a` and `scenes/b` are compared as `\objects/a` and `\scenes/b`. A rooted name needs
    // no such prefix.
    return NormalizePathSeparatorsFwd(MakeRelativePath(root + std::string(name), root + std::string(filePath)));
}

}  // namespace ormo
