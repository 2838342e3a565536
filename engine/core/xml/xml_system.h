/// The factory of the XML layer: `GetSystemPtr<CXmlSystem>()`. Each operation answers a new object, or null.
/// `ParseXmlFile`, `LoadXmlTree` and `MakeElement` are shorter ways to the common cases.
#pragma once

#include "engine/core/system/registry.h"
#include "engine/core/xml/ielement.h"
#include "engine/core/xml/iparser.h"
#include "engine/core/xml/xml_writer.h"

namespace ormo {

class IXmlSystem : public virtual IObject {
public:
    static constexpr SystemId kSystemId = kSystemXml;

    virtual OrmoPtr<IAttr> CreateAttr() = 0;
    virtual OrmoPtr<IAttrSeq> CreateAttrSeq() = 0;
    virtual OrmoPtr<IAttrGroup> CreateAttrGroup() = 0;
    virtual OrmoPtr<IElement> CreateElement() = 0;
    virtual OrmoPtr<IElementSeq> CreateElementSeq() = 0;
    virtual OrmoPtr<IParser> CreateParser() = 0;
    virtual OrmoPtr<IDOMParser> CreateDOMParser() = 0;
    virtual OrmoPtr<IXmlWriter> CreateWriter() = 0;
};

class CXmlSystem : public virtual IXmlSystem {
public:
    OrmoPtr<IAttr> CreateAttr() override;
    OrmoPtr<IAttrSeq> CreateAttrSeq() override;
    OrmoPtr<IAttrGroup> CreateAttrGroup() override;
    OrmoPtr<IElement> CreateElement() override;
    OrmoPtr<IElementSeq> CreateElementSeq() override;
    OrmoPtr<IParser> CreateParser() override;
    OrmoPtr<IDOMParser> CreateDOMParser() override;
    OrmoPtr<IXmlWriter> CreateWriter() override;
};

}  // namespace ormo
