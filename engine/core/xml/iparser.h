/// Reading XML, either element by element through a content handler or into a tree.
/// A parser serves one document. Nothing is logged: a failure leaves its reason in the error text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/xml/ielement.h"

namespace ormo {

/// What a reader implements. Texts are UTF-8 and valid only during the call; the group may be kept by reference.
/// A handler may have seen part of a document that then turns out to be malformed.
class IContentHandler : public virtual IObject {
public:
    virtual void StartElement(std::string_view name, IAttrGroup& attrs) = 0;
    virtual void EndElement(std::string_view /*name*/) {}
    /// One element's text may arrive in several runs.
    virtual void Characters(std::string_view /*text*/) {}
    virtual void Comment(std::string_view /*text*/) {}
};

class IParser : public virtual IObject {
public:
    /// Holds a reference to the handler, which may be null.
    virtual void SetContentHandler(IContentHandler* handler) = 0;
    virtual OrmoPtr<IContentHandler> GetContentHandler() const = 0;

    /// The reason for the last failure; empty while a parse is under way.
    virtual std::string_view GetErrorString() const = 0;
    /// Where the parse stands, for a handler's messages; 0 outside one.
    virtual uint32_t GetCurrentLine() const = 0;
    virtual uint32_t GetCurrentColumn() const = 0;
    [[nodiscard]] virtual bool IsParsing() const = 0;

    /// Parses `text`, up to any zero byte, as the next piece of the document. False from inside a handler, as is the
    /// next.
    [[nodiscard]] virtual bool ParseBuffer(std::string_view text, bool isFinal = true) = 0;
    /// Parses a whole document: `contents` when given, else the file, from a pack or the disk.
    [[nodiscard]] virtual bool ParseFile(std::string_view fileName, const IByteSeq* contents = nullptr) = 0;
};

class IDOMParser : public virtual IObject {
public:
    virtual std::string_view GetErrorString() const = 0;
    /// The root element, or null. The arguments are those of `IParser::ParseFile`.
    virtual OrmoPtr<IElement> Parse(std::string_view fileName, const IByteSeq* contents = nullptr) = 0;
};

/// The usual ways in, each with a parser of its own. `error`, when given, receives the reason for a failure.
[[nodiscard]] bool ParseXmlFile(std::string_view fileName, IContentHandler& handler, std::string* error = nullptr);
[[nodiscard]] bool ParseXmlText(std::string_view text, IContentHandler& handler, std::string* error = nullptr);
OrmoPtr<IElement> LoadXmlTree(std::string_view fileName, std::string* error = nullptr);
/// Where `text` stops being a document that parses: the offset of the markup or the byte at fault, or the text's size
/// when it ends too soon; nothing for one that parses. `error` then says what is wrong, as a parse's error does.
[[nodiscard]] std::optional<size_t> FindXmlFault(std::string_view text, std::string* error = nullptr);

}  // namespace ormo
