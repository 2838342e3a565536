/*
 * Reads an object template from XML and writes one back. CTplHandler::Load makes a new CTplLoader
 * for each file, and the parser drives it through StartElement and EndElement. The loader keeps
 * the current template and component between these calls, so an element's effect depends on those
 * that came before it.
 */
#include "engine/scene/format/tpl_handler.h"

#include <optional>

#include "engine/core/io/path.h"
#include "engine/core/xml/iparser.h"
#include "engine/core/xml/xml_system.h"
#include "engine/core/xml/xml_writer.h"
#include "engine/resource/resource_manager.h"
#include "engine/scene/file/go_template.h"
#include "engine/scene/format/xml_elements.h"

namespace ormo {
namespace {

/// Of several "template" elements the last counts. Elements that have nothing to go to are skipped.
class CTplLoader : public virtual IContentHandler {
public:
    OrmoPtr<IGOTemplate> Load(std::string_view name, const IByteSeq* contents) {
        m_fileName = name;
        // Needed before parsing starts, since StartElement dereferences it.
        m_numbers.emplace(name);
        const OrmoPtr<IParser> parser = GetSystemPtr<CXmlSystem>()->CreateParser();
        parser->SetContentHandler(this);
        // One refused number voids the whole template, even when the XML itself parsed well.
        return parser->ParseFile(name, contents) && !m_numbers->HasFailed() ? m_template : nullptr;
    }

    void StartElement(std::string_view tag, IAttrGroup& attrs) override {
        const auto name = attrs.FindValue("name");
        if (tag == "template") {
            if (name) OnTemplateStart(*name);
        } else if (tag == "component") {
            // Becomes null for a component without a name or outside a template, so that the
            // properties that follow are skipped instead of landing on the previous component.
            m_component = m_template && name ? m_template->AddComponent(GetComponentKind(*name)) : nullptr;
        } else if (tag == "property") {
            if (m_component && attrs.Has("type")) ReadProperty(attrs, *m_component, *m_numbers);
        } else if (tag == "componentExtData") {
            // Looks only among the components added so far, so the element has to follow its
            // component.
            if (m_template) ReadComponentExtData(attrs, *m_template->GetComponents());
        }
    }

    void EndElement(std::string_view tag) override {
        if (tag == "component") m_component.Reset();
    }

private:
    void OnTemplateStart(std::string_view name) {
        const auto made = CreateObject<CGOTemplate>();
        // The template becomes current only once Init has succeeded.
        if (made && made->Init(name, m_fileName)) m_template = made;
    }

    std::string_view m_fileName;
    OrmoPtr<IGOTemplate> m_template;
    OrmoPtr<IComponent> m_component;
    std::optional<CXmlNumbers> m_numbers;  ///< Of the file being read.
};

}  // namespace

OrmoPtr<IResource> CTplHandler::Load(std::string_view name, IByteSeq* contents) {
    GetSystemPtr<CResourceManager>()->SetBasePath(GetPathDirectory(name));
    return CreateObject<CTplLoader>()->Load(name, contents);
}

bool CTplHandler::Save(IResource* resource, std::string_view name) {
    const auto source = QueryPtr<IGOTemplate>(resource);
    // A resource that is no template gives false before a file is written.
    return source && SaveXmlFile(name, "tpl",
                                 [&](IXmlWriter& writer) { return source->WriteXml(writer, GetPathDirectory(name)); });
}

}  // namespace ormo
