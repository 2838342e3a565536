/*
 * Answers each request with a newly made object behind its interface and keeps no state between
 * calls.
 */
#include "engine/core/xml/xml_system.h"

#include "engine/core/xml/element.h"
#include "engine/core/xml/parser.h"

namespace ormo {

OrmoPtr<IAttr> CXmlSystem::CreateAttr() {
    return CreateObject<CAttr>();
}

OrmoPtr<IAttrSeq> CXmlSystem::CreateAttrSeq() {
    return CreateObject<CAttrSeq>();
}

OrmoPtr<IAttrGroup> CXmlSystem::CreateAttrGroup() {
    return CreateObject<CAttrGroup>();
}

OrmoPtr<IElement> CXmlSystem::CreateElement() {
    // A plain `CreateObject<CElement>()` would lack the group and the children that callers rely
    // on.
    return MakeElement({});
}

OrmoPtr<IElementSeq> CXmlSystem::CreateElementSeq() {
    return CreateObject<CElementSeq>();
}

OrmoPtr<IParser> CXmlSystem::CreateParser() {
    return CreateObject<CParser>();
}

OrmoPtr<IDOMParser> CXmlSystem::CreateDOMParser() {
    return CreateObject<CDOMParser>();
}

OrmoPtr<IXmlWriter> CXmlSystem::CreateWriter() {
    OrmoPtr<CXmlWriter> writer = CreateObject<CXmlWriter>();
    // `Init` fails without a stream manager, so even a writer meant for memory is not handed out
    // then.
    if (!writer || !writer->Init()) return nullptr;
    return writer;
}

}  // namespace ormo
