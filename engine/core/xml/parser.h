/// The two XML parsers: the event-driven one over expat, and the tree builder on top of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/xml/iparser.h"

struct XML_ParserStruct;

namespace ormo {

/// Refuses a document that nests elements deeper than `kMaxDepth` or holds an attribute longer than
/// `kMaxAttributeLength`, naming the bound that it passed and where.
class CParser : public virtual IParser {
public:
    /// The game's deepest document nests four elements; sixteen times that, and no tree walk meets a deep stack.
    static constexpr uint32_t kMaxDepth = 64;
    /// The game's longest attribute is a line of dialog of 205 bytes, and a saved document, whose attributes a player's
    /// names fill, holds at most 100 KiB.
    static constexpr size_t kMaxAttributeLength = 128 * 1024;

    CParser();
    ~CParser() override;

    void SetContentHandler(IContentHandler* handler) override { m_pHandler = handler; }
    OrmoPtr<IContentHandler> GetContentHandler() const override { return m_pHandler; }
    std::string_view GetErrorString() const override;
    uint32_t GetCurrentLine() const override;
    uint32_t GetCurrentColumn() const override;
    [[nodiscard]] bool IsParsing() const override { return m_bParsing; }
    [[nodiscard]] bool ParseBuffer(std::string_view text, bool isFinal = true) override;
    [[nodiscard]] bool ParseFile(std::string_view fileName, const IByteSeq* contents = nullptr) override;
    /// After a parse that failed on the document's own bytes, the offset of the markup or the byte where it failed.
    std::optional<uint64_t> GetErrorOffset() const { return m_errorOffset; }

private:
    static void OnStartElement(void* parser, const char* name, const char** pairs);
    static void OnEndElement(void* parser, const char* name);
    [[nodiscard]] bool Parse(std::string_view bytes, bool isFinal);
    bool Fail(std::string reason);
    /// Ends the parse from inside a callback, for `reason`.
    void Stop(const char* reason);

    OrmoPtr<IContentHandler> m_pHandler;
    bool m_bParsing = false;
    uint32_t m_depth = 0;
    uint64_t m_fed = 0;        ///< bytes of the document handed to expat by earlier calls
    std::string m_strStopped;  ///< why a callback ended the parse
    XML_ParserStruct* const m_pExpat;
    std::string m_strError;
    std::optional<uint64_t> m_errorOffset;
};

class CDOMParser : public virtual IDOMParser, public virtual IContentHandler {
public:
    /// A deeper document is refused, because trees are walked and destroyed recursively. The parser's own bound
    /// comes first.
    static constexpr size_t kMaxDepth = 256;

    std::string_view GetErrorString() const override { return m_strError; }
    OrmoPtr<IElement> Parse(std::string_view fileName, const IByteSeq* contents = nullptr) override;

    void StartElement(std::string_view name, IAttrGroup& attrs) override;
    void EndElement(std::string_view name) override;

private:
    std::vector<OrmoPtr<IElement>> m_open;  // the root first; it stays when the document ends
    bool m_bAbandoned = false;
    std::string m_strError;
};

}  // namespace ormo
