/*
 * Feeds a document to expat in pieces and turns its callbacks into calls on a content handler,
 * with a tree builder as one such handler. `CParser` hands itself to expat as user data, and its
 * static callbacks count the depth, check attribute lengths and forward the event. A bound that is
 * passed leaves its reason in `m_strStopped`, which `Parse` turns into the error text once the
 * loop has ended. `CDOMParser` lends itself to a `CParser` made for the call and keeps the chain
 * of open elements in `m_open`.
 */
#include "engine/core/xml/parser.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/core/io/byte_reader.h"
#include "engine/core/io/file_fault.h"
#include "engine/core/io/stream_manager.h"
#include "engine/core/io/text.h"
#include "engine/core/xml/element.h"

namespace ormo {
namespace {

/// A reference of the call's own, since a handler may replace itself.
OrmoPtr<IContentHandler> HandlerOf(void* parser) {
    return static_cast<CParser*>(parser)->GetContentHandler();
}

void OnCharacters(void* parser, const char* text, int length) {
    if (const auto handler = HandlerOf(parser)) handler->Characters({text, static_cast<size_t>(length)});
}

void OnComment(void* parser, const char* text) {
    if (const auto handler = HandlerOf(parser)) handler->Comment(text);
}

template <class Parse>
bool ParseWith(IContentHandler& handler, std::string* error, Parse parse) {
    const OrmoPtr<CParser> parser = CreateObject<CParser>();
    parser->SetContentHandler(&handler);
    const bool parsed = parse(*parser);
    // The error is copied here because `GetErrorString` returns a view into the parser, which this
    // function is about to release. On success `error` keeps what it held.
    if (!parsed && error) *error = parser->GetErrorString();
    return parsed;
}

}  // namespace

void CParser::OnStartElement(void* parser, const char* name, const char** pairs) {
    CParser& self = *static_cast<CParser*>(parser);
    // The root counts as 1, so the 64th level passes and the 65th stops the parse.
    if (++self.m_depth > kMaxDepth)
        return self.Stop(Format("elements are nested more than %u deep", kMaxDepth).c_str());
    // Names and values alternate up to a null pointer. They are checked before the handler is
    // looked up, so the bound holds without a handler too.
    for (const char** pair = pairs; *pair; pair += 2) {
        if (std::strlen(pair[1]) > kMaxAttributeLength) {
            return self.Stop(Format("the attribute \"%s\" is longer than %zu bytes", Abbreviated(pair[0]).c_str(),
                                    kMaxAttributeLength)
                                 .c_str());
        }
    }
    const OrmoPtr<IContentHandler> handler = HandlerOf(parser);
    if (!handler) return;
    // Each element gets a group of its own, because a handler may keep it: the tree builder shares
    // it with the new element.
    const OrmoPtr<CAttrGroup> attrs = CreateObject<CAttrGroup>();
    for (; *pairs; pairs += 2) attrs->Append(CreateObject<CAttr>(pairs[0], pairs[1]));
    handler->StartElement(name, *attrs);
}

void CParser::OnEndElement(void* parser, const char* name) {
    --static_cast<CParser*>(parser)->m_depth;
    if (const auto handler = HandlerOf(parser)) handler->EndElement(name);
}

void CParser::Stop(const char* reason) {
    // Expat may deliver a few more callbacks after it is told to stop, so the first reason is the
    // one kept.
    if (!m_strStopped.empty()) return;
    m_strStopped = Format("ORMOxml: %s (line: %u, col: %u)", reason, GetCurrentLine(), GetCurrentColumn());
    m_errorOffset = static_cast<uint64_t>(XML_GetCurrentByteIndex(m_pExpat));
    XML_StopParser(m_pExpat, XML_FALSE);
}

CParser::CParser() : m_pExpat(XML_ParserCreate(nullptr)) {
    // The callbacks cast this `void*` straight back to `CParser*`. With virtual bases, a pointer
    // to an interface could not be stored in its place.
    XML_SetUserData(m_pExpat, this);
    XML_SetElementHandler(m_pExpat, OnStartElement, OnEndElement);
    XML_SetCharacterDataHandler(m_pExpat, OnCharacters);
    XML_SetCommentHandler(m_pExpat, OnComment);
}

CParser::~CParser() {
    XML_ParserFree(m_pExpat);
}

std::string_view CParser::GetErrorString() const {
    return m_bParsing ? std::string_view() : m_strError;
}

uint32_t CParser::GetCurrentLine() const {
    return m_bParsing ? static_cast<uint32_t>(XML_GetCurrentLineNumber(m_pExpat)) : 0;
}

uint32_t CParser::GetCurrentColumn() const {
    return m_bParsing ? static_cast<uint32_t>(XML_GetCurrentColumnNumber(m_pExpat)) : 0;
}

bool CParser::ParseBuffer(std::string_view text, bool isFinal) {
    // Without a zero byte `find` gives `npos`, and `substr` then keeps the whole text.
    return !m_bParsing && Parse(text.substr(0, text.find('\0')), isFinal);
}

bool CParser::ParseFile(std::string_view fileName, const IByteSeq* contents) {
    if (m_bParsing) return false;
    // The reference keeps the bytes alive for the whole parse, whatever a handler releases.
    // Contents that are given but empty go on to expat, while an empty file is refused below with
    // its own message.
    if (const OrmoPtr<const IByteSeq> held = contents) return Parse(AsText(held->Items()), true);

    const auto streams = GetSystemPtr<CStreamManager>();
    if (!streams) return Fail("ORMOxml: unable to connect to stream manager\n");
    const auto bytes = streams->ReadFile(fileName);
    if (!bytes) {
        // What stands in the file's place says why, unless there is nothing.
        const std::string fault = DescribeFileFault(fileName);
        const std::string why = fault == kFileMissing ? std::string() : ": it " + fault;
        return Fail("ORMOxml: unable to open " + std::string(fileName) + why + "\n");
    }
    if (bytes->empty()) return Fail("ORMOxml: zero-length file: " + std::string(fileName) + "\n");
    return Parse(AsText(*bytes), true);
}

bool CParser::Parse(std::string_view bytes, bool isFinal) {
    if (bytes.size() > INT_MAX) return Fail(XML_ErrorString(XML_ERROR_NO_MEMORY));
    m_bParsing = true;
    // Fed in pieces, so that markup which runs on past the bound, such as one huge attribute, is refused before the
    // parser has copied all of it.
    constexpr size_t kPiece = 64 * 1024;
    XML_Status status = XML_STATUS_OK;
    // The end is tested by the `break` below and not here, so that an empty text still reaches
    // expat once and a final one is refused as a document without an element. `Stop` may also be
    // called from this loop, where `status` stays OK, hence the second condition.
    for (size_t start = 0; status == XML_STATUS_OK && m_strStopped.empty();) {
        const size_t length = std::min(kPiece, bytes.size() - start);
        const bool last = start + length == bytes.size();
        status = XML_Parse(m_pExpat, bytes.data() + start, static_cast<int>(length), last && isFinal);
        start += length;
        // The position expat stands at, counted from the start of the document. What was fed
        // beyond it is markup still unfinished, and the bound is 128 + 64 = 192 KiB. With expat
        // standing at 10 KiB, 192 KiB fed leaves 182 and goes on, while 256 KiB fed leaves 246 and
        // stops.
        const auto held = static_cast<uint64_t>(XML_GetCurrentByteIndex(m_pExpat));
        if (status == XML_STATUS_OK && !last && m_fed + start - held > kMaxAttributeLength + kPiece)
            Stop(Format("a tag or a comment runs on for more than %zu bytes", kMaxAttributeLength).c_str());
        if (last) break;
    }
    // Added only after the loop, which itself adds `start` to the bytes of earlier calls.
    m_fed += bytes.size();
    // Asked before `status`, since a stopped parse also makes expat report an error, and its
    // general text would hide the reason.
    if (!m_strStopped.empty()) {
        Fail(m_strStopped);
    } else if (status != XML_STATUS_OK) {
        Fail(Format("%s (line: %u, col: %u)", XML_ErrorString(XML_GetErrorCode(m_pExpat)), GetCurrentLine(),
                    GetCurrentColumn()));
        m_errorOffset = static_cast<uint64_t>(XML_GetCurrentByteIndex(m_pExpat));
    }
    // Cleared only after the messages are made, because line and column read as 0 once it is
    // false.
    m_bParsing = false;
    return status == XML_STATUS_OK && m_strStopped.empty();
}

bool CParser::Fail(std::string reason) {
    m_strError = std::move(reason);
    return false;
}

OrmoPtr<IElement> CDOMParser::Parse(std::string_view fileName, const IByteSeq* contents) {
    m_bAbandoned = false;
    const bool parsed =
        ParseWith(*this, &m_strError, [&](IParser& parser) { return parser.ParseFile(fileName, contents); });
    // A document that parses has a root, and `EndElement` never pops it, so `front` exists here.
    // An abandoned tree yields null even if the rest of the document parsed.
    OrmoPtr<IElement> root = parsed && !m_bAbandoned ? m_open.front() : nullptr;
    m_open.clear();
    return root;
}

void CDOMParser::StartElement(std::string_view name, IAttrGroup& attrs) {
    // The parser is not told that the tree was given up and goes on sending events, which are
    // ignored from here on.
    if (m_bAbandoned) return;
    OrmoPtr<IElement> element = m_open.size() < kMaxDepth ? MakeElement(name, &attrs) : nullptr;
    if (!element) {
        m_bAbandoned = true;
        m_strError = "ORMOxml: elements are nested too deeply\n";
        return;
    }
    // Not AddChild: a new element needs no search for itself, which would make a long list quadratic.
    if (!m_open.empty()) m_open.back()->GetChildren()->Append(element);
    // This comes after the append, since the move empties `element`.
    m_open.push_back(std::move(element));
}

void CDOMParser::EndElement(std::string_view) {
    // For `<a><b/></a>` the end of `b` leaves one entry and the end of `a` changes nothing, so
    // `Parse` finds `a` at the front.
    if (m_open.size() > 1) m_open.pop_back();
}

bool ParseXmlFile(std::string_view fileName, IContentHandler& handler, std::string* error) {
    return ParseWith(handler, error, [&](IParser& parser) { return parser.ParseFile(fileName); });
}

bool ParseXmlText(std::string_view text, IContentHandler& handler, std::string* error) {
    return ParseWith(handler, error, [&](IParser& parser) { return parser.ParseBuffer(text); });
}

// Keeps the parser in hand after the parse to ask for its offset. A failure that recorded none,
// such as a text too large to parse, answers the text's size.
std::optional<size_t> FindXmlFault(std::string_view text, std::string* error) {
    class CIgnoringHandler : public virtual IContentHandler {
        void StartElement(std::string_view /*name*/, IAttrGroup& /*attributes*/) override {}
    };
    const OrmoPtr<CParser> parser = CreateObject<CParser>();
    parser->SetContentHandler(CreateObject<CIgnoringHandler>());
    if (parser->ParseBuffer(text)) return std::nullopt;
    if (error) *error = parser->GetErrorString();
    // Past the text, as where it ends too soon.
    return static_cast<size_t>(std::min<uint64_t>(parser->GetErrorOffset().value_or(text.size()), text.size()));
}

OrmoPtr<IElement> LoadXmlTree(std::string_view fileName, std::string* error) {
    const OrmoPtr<CDOMParser> parser = CreateObject<CDOMParser>();
    OrmoPtr<IElement> root = parser->Parse(fileName);
    if (!root && error) *error = parser->GetErrorString();
    return root;
}

}  // namespace ormo
