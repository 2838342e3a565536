/*
 * Converts transforms, region bounds, properties and extra component data between objects and XML
 * elements. The Make functions build elements and the Read functions take their attributes apart
 * again, so each pair has to agree on attribute names and, for extra data, on their order. Numbers
 * pass through the caller's CXmlNumbers, which checks them against the ranges below and remembers
 * across calls that one was refused.
 */
#include "engine/scene/format/xml_elements.h"

#include <algorithm>
#include <string>

#include "engine/core/property/property_value.h"
#include "engine/core/xml/xml_writer.h"
#include "engine/render/core/bounds.h"

namespace ormo {
namespace {

constexpr int kMatrixWords = 16;
constexpr std::string_view kMinNames[] = {"minX", "minY", "minZ"};
constexpr std::string_view kMaxNames[] = {"maxX", "maxY", "maxZ"};

/// Rotation, scale and a place within any level.
constexpr NumberRange kMatrixWordRange{-10'000'000, 10'000'000};
constexpr NumberRange kRegionCorners{-10'000'000, 10'000'000, "centimeters"};

/// The fractional properties whose meaning bounds them; any other holds any finite number.
struct PropertyRange {
    std::string_view name;
    NumberRange range;
};
// Matched by exact property name: a fogDistance of 2000000 is refused, while the same number in a
// property not listed here passes.
constexpr PropertyRange kPropertyRanges[] = {
    {"fogDistance", {0, 1'000'000, "centimeters"}},
    {"nearMidClipPercent", {0, 1}},
    {"farMidClipPercent", {0, 1}},
};

/// "name" and "descriptor" come first.
constexpr uint32_t kFirstExtDataAttribute = 2;

// Gives "slot0" to "slot15" for the sixteen words; writer and reader both take their names from
// here.
std::string GetSlotName(int word) {
    return "slot" + std::to_string(word);
}

}  // namespace

OrmoPtr<IElement> MakeNamedElement(std::string_view tag, std::string_view name) {
    const OrmoPtr<IElement> element = MakeElement(tag);
    element->AddAttrString("name", name);
    return element;
}

bool AppendValueElement(IXmlWriter& writer, std::string_view tag, std::string_view attribute, int32_t value) {
    const OrmoPtr<IElement> element = MakeElement(tag);
    element->AddAttrInt(attribute, value);
    return writer.WriteElement(element);
}

OrmoPtr<IElement> MakeTransformElement(const CMatrix& matrix) {
    CMatrix stored = matrix;
    // Done on a copy, so that the caller's matrix keeps its fourth column while the file gets the
    // fixed one.
    stored.ResetFourthColumn();
    const OrmoPtr<IElement> element = MakeElement("transform");
    for (int word = 0; word < kMatrixWords; ++word) element->AddAttrFloat(GetSlotName(word), stored[word]);
    return element;
}

CMatrix ReadTransform(const IAttrGroup& attrs, CXmlNumbers& numbers) {
    CMatrix matrix;
    for (int word = 0; word < kMatrixWords; ++word)
        matrix[word] = numbers.Get("transform", attrs, GetSlotName(word), kMatrixWordRange, matrix[word]);
    // Runs after the slots are read, so whatever the file holds for the fourth column is
    // overwritten.
    matrix.ResetFourthColumn();
    return matrix;
}

OrmoPtr<IElement> MakeRegionElement(std::string_view name, const IBox& bounds) {
    const OrmoPtr<IElement> element = MakeNamedElement("region", name);
    for (int axis = 0; axis < 3; ++axis) element->AddAttrFloat(kMinNames[axis], bounds.GetMin()[axis]);
    for (int axis = 0; axis < 3; ++axis) element->AddAttrFloat(kMaxNames[axis], bounds.GetMax()[axis]);
    return element;
}

OrmoPtr<IBox> ReadRegionBounds(const IAttrGroup& attrs, CXmlNumbers& numbers) {
    CVector3 min;
    CVector3 max;
    for (int axis = 0; axis < 3; ++axis) {
        // Both ends of an axis must be present; a region with only minX and maxX gives null at the
        // second axis.
        if (!attrs.Has(kMinNames[axis]) || !attrs.Has(kMaxNames[axis])) return nullptr;
        min[axis] = numbers.Get("region", attrs, kMinNames[axis], kRegionCorners);
        max[axis] = numbers.Get("region", attrs, kMaxNames[axis], kRegionCorners);
    }
    // HasFailed speaks for the numbers read so far, not just these six, so a refusal earlier in
    // the file gives null here as well.
    return numbers.HasFailed() ? nullptr : CreateObject<CBox>(min, max);
}

OrmoPtr<IElement> MakeExtDataElement(ComponentKind kind, const ExtDataRecord& record) {
    const OrmoPtr<IElement> element = MakeNamedElement("componentExtData", GetComponentKindName(kind));
    // The descriptor must be added right after the name and before the record's own attributes,
    // because ReadComponentExtData skips these two by position.
    element->AddAttrString("descriptor", record.descriptor);
    for (const auto& [name, value] : record.attributes) element->AddAttrString(name, value);
    return element;
}

void ReadComponentExtData(const IAttrGroup& attrs, const CComponentSeq& components) {
    const OrmoPtr<IComponent> component = FindComponentOfKind(components, GetComponentKind(attrs.GetString("name")));
    const auto descriptor = attrs.FindValue("descriptor");
    // Data for a component that is not in the sequence yet is dropped, so components have to be
    // read first.
    if (!component || !descriptor) return;

    ExtDataRecord record{std::string(*descriptor)};
    // From the attributes name, descriptor, a and b, in that order, the record gets a and b.
    for (const OrmoPtr<IAttr>& attr : attrs.Items().subspan(kFirstExtDataAttribute)) {
        record.attributes.push_back({attr->GetName(), attr->GetValue()});
    }
    component->SetExtData(record);
}

void ReadProperty(const IAttrGroup& attrs, IComponent& component, CXmlNumbers& numbers) {
    const auto name = attrs.FindValue("name");
    const auto value = attrs.FindValue("value");
    if (!name || !value) return;
    const OrmoPtr<IProperty> property = component.GetProperty(*name);
    if (property && (property->GetType() == kPropertyFloat || property->GetType() == kPropertyDouble)) {
        const auto* bounded = std::ranges::find(kPropertyRanges, *name, &PropertyRange::name);
        // Remembered because a refusal stays set in `numbers`: one from an earlier element must
        // not be taken for a refusal of this value.
        const bool refused = numbers.HasFailed();
        // Called for its check alone; the number it returns is not used, and the property is set
        // from the text below.
        numbers.Get("property", attrs, "value", bounded != std::end(kPropertyRanges) ? bounded->range : NumberRange{});
        if (numbers.HasFailed() && !refused) return;
    }
    component.SetPropertyText(*name, *value);
}

}  // namespace ormo
