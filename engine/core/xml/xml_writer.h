/// Writes elements and attributes to an XML file, one tag a line, indented by tabs.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/xml/ielement.h"

namespace ormo {

class IStream;
class IStreamManager;

/// Open, start the root element, write inside it, close. Every operation is false on a closed writer and after a failed
/// write. Writes are buffered, so only a true `Close` says that the file is whole.
class IXmlWriter : public virtual IObject {
public:
    /// Creates or empties the file and writes the declaration.
    [[nodiscard]] virtual bool Open(std::string_view fileName) = 0;
    /// Ends the elements that are still open.
    [[nodiscard]] virtual bool Close() = 0;

    /// Writes the start tag, without the children, and leaves the element open.
    [[nodiscard]] virtual bool WriteStartElement(const IElement* element) = 0;
    /// Ends the innermost open element.
    [[nodiscard]] virtual bool WriteEndElement() = 0;
    /// Writes a whole subtree. False unless an element is open.
    [[nodiscard]] virtual bool WriteElement(const IElement* element) = 0;
};

class CXmlWriter : public virtual IXmlWriter {
public:
    ~CXmlWriter() override;
    /// False without the stream manager.
    [[nodiscard]] bool Init();

    [[nodiscard]] bool Open(std::string_view fileName) override;
    /// Starts a document that is kept in memory; `GetText` hands it out after `Close`.
    [[nodiscard]] bool OpenInMemory();
    const std::string& GetText() const { return m_text; }
    [[nodiscard]] bool Close() override;
    [[nodiscard]] bool WriteStartElement(const IElement* element) override;
    [[nodiscard]] bool WriteEndElement() override;
    [[nodiscard]] bool WriteElement(const IElement* element) override;

    /// Replaces the double quote, the ampersand and the angle brackets by entities, and the line feed, the return and
    /// the tab by character references, so that a reader gets the value back as it was.
    static std::string EscapeAttrValue(std::string_view text);

private:
    [[nodiscard]] bool WriteTag(const IElement& element, std::string_view ending);
    [[nodiscard]] bool Write(std::string_view text);

    OrmoPtr<IStreamManager> m_pStreamManager;
    OrmoPtr<IStream> m_pStream;
    bool m_bInMemory = false;
    std::string m_text;
    std::vector<std::string> m_open;  // outermost first
};

/// Writes a file of one root element, whose contents `writeBody` supplies. The whole document is made first, so that a
/// failed save leaves the old file as it was. False unless all of it reached the file.
[[nodiscard]] bool SaveXmlFile(std::string_view fileName, std::string_view root,
                               const std::function<bool(IXmlWriter&)>& writeBody);

}  // namespace ormo
