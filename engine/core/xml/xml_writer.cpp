#include "engine/core/xml/xml_writer.h"

#include <filesystem>
#include <span>

#include "engine/core/io/byte_reader.h"
#include "engine/core/io/stream_manager.h"
#include "platform/os/file_system.h"

namespace ormo {
namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n";

}  // namespace

CXmlWriter::~CXmlWriter() {
    // A destructor has nobody to tell: a writer that must know closes first.
    (void)CXmlWriter::Close();
}

bool CXmlWriter::Init() {
    m_pStreamManager = GetSystemPtr<CStreamManager>();
    return m_pStreamManager != nullptr;
}

bool CXmlWriter::Open(std::string_view fileName) {
    (void)Close();  // Nothing open is the usual case; a document's writer closes it and takes that answer.
    m_text.clear();
    m_pStream = m_pStreamManager ? m_pStreamManager->OpenStream(fileName, kStreamWrite) : nullptr;
    return Write(kDeclaration);
}

bool CXmlWriter::OpenInMemory() {
    (void)Close();  // Nothing open is the usual case; a document's writer closes it and takes that answer.
    m_text.clear();
    m_bInMemory = true;
    return Write(kDeclaration);
}

bool CXmlWriter::Close() {
    if (!m_pStream && !m_bInMemory) return false;
    bool whole = true;
    while (whole && !m_open.empty()) whole = WriteEndElement();
    if (m_pStream) whole &= m_pStream->Flush();
    m_open.clear();
    m_pStream.Reset();
    m_bInMemory = false;
    return whole;
}

bool CXmlWriter::WriteStartElement(const IElement* element) {
    if (!element || !WriteTag(*element, ">\n")) return false;
    m_open.push_back(element->GetName());
    return true;
}

bool CXmlWriter::WriteEndElement() {
    if (m_open.empty() || !Write(std::string(m_open.size() - 1, '\t') + "</" + m_open.back() + ">\n")) return false;
    m_open.pop_back();
    return true;
}

bool CXmlWriter::WriteElement(const IElement* element) {
    if (!element || m_open.empty()) return false;
    if (element->Children().GetSize() == 0) return WriteTag(*element, "/>\n");
    if (!WriteStartElement(element)) return false;
    bool whole = true;
    for (const IElement* child : element->Children()) whole &= WriteElement(child);
    return WriteEndElement() && whole;
}

std::string CXmlWriter::EscapeAttrValue(std::string_view text) {
    // A reader turns a line feed, a return or a tab in a value into a space unless it comes as a character reference.
    constexpr std::string_view kSpecial = "\"&<>\n\r\t";
    constexpr std::string_view kEntities[] = {"&quot;", "&amp;", "&lt;", "&gt;", "&#10;", "&#13;", "&#9;"};
    std::string escaped;
    for (const char& c : text) {
        const size_t special = kSpecial.find(c);
        escaped += special == std::string_view::npos ? std::string_view(&c, 1) : kEntities[special];
    }
    return escaped;
}

bool CXmlWriter::WriteTag(const IElement& element, std::string_view ending) {
    std::string tag = std::string(m_open.size(), '\t') + "<" + element.GetName();
    for (const IAttr* attr : element.Attrs()) {
        if (attr) tag += " " + attr->GetName() + "=\"" + EscapeAttrValue(attr->GetValue()) + "\"";
    }
    return Write(tag.append(ending));
}

bool CXmlWriter::Write(std::string_view text) {
    if (m_bInMemory) {
        m_text += text;
        return true;
    }
    return m_pStream && m_pStream->Write(text.data(), static_cast<uint32_t>(text.size())) == text.size();
}

bool SaveXmlFile(std::string_view fileName, std::string_view root, const std::function<bool(IXmlWriter&)>& writeBody) {
    const auto writer = CreateObject<CXmlWriter>();
    if (!writer || !writer->OpenInMemory() || !writer->WriteStartElement(MakeElement(root)) || !writeBody(*writer) ||
        !writer->Close()) {
        return false;
    }
    const std::span<const uint8_t> bytes = AsBytes(writer->GetText());

    // A link or a device is written through, so that it stays what it is.
    std::error_code error;
    const auto status = std::filesystem::symlink_status(platform::ToDiskPath(fileName), error);
    if (error || status.type() == std::filesystem::file_type::not_found ||
        status.type() == std::filesystem::file_type::regular) {
        return platform::ReplaceFile(fileName, bytes);
    }
    const auto stream = GetSystemPtr<CStreamManager>()->OpenStream(fileName, kStreamWrite);
    return stream && stream->Write(bytes.data(), static_cast<uint32_t>(bytes.size())) == bytes.size() &&
           stream->Flush();
}

}  // namespace ormo
