/*
 * Reads one part file into the slots of one character as the XML parser reports its elements.
 * m_iParseSlot is the open slot: a selection names it, items and their data are added to it, and
 * the selection's end moves on to the next, so the order of selections in the file decides the
 * slot numbers. Info elements bypass the slots and go straight to the manager. A broken structure
 * ends in a fatal error.
 */
#include "game/save/custom/part_file.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/io/text.h"
#include "game/base/data/xml_loader.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/save/custom/custom_skater_manager.h"

namespace zb_skateboarding {
namespace {

constexpr IdRange kMonths{0, 11};
constexpr IdRange kDays{0, 30};

constexpr std::pair<std::string_view, std::string CPartItem::*> kTextAttributes[] = {
    {"name", &CPartItem::name}, {"file", &CPartItem::file}, {"material", &CPartItem::material},
    {"text", &CPartItem::text}, {"lock", &CPartItem::lock}, {"data", &CPartItem::data},
};

/// From "RRGGBB".
Color ParseColor(std::string_view text) {
    constexpr int kHexadecimal = 16;
    // "FF8000" gives 255, 128 and 0 before scaling: the cast to eight bits drops the higher
    // channels left by the shift. Text that isn't hexadecimal reads as 0, black.
    const auto rgb = static_cast<uint32_t>(std::strtoul(std::string(text).c_str(), nullptr, kHexadecimal));
    const auto channel = [rgb](int shift) { return 1.0f / kMaxChannel * static_cast<uint8_t>(rgb >> shift); };
    return {channel(16), channel(8), channel(0), 1};
}

// The projection lets one search serve both plain names and slots, which are compared by their
// name.
template <class Slots, class Projection = std::identity>
int32_t FindSlot(const Slots& slots, std::string_view name, Projection getName = {}) {
    const auto found = std::ranges::find(slots, name, getName);
    return found == slots.end() ? kNoSlot : static_cast<int32_t>(found - slots.begin());
}

}  // namespace

PartSlots CPartFileReader::Read() {
    // Shipped data: a fault in it is fatal.
    (void)ParseXmlFile(*this, m_path);
    // Each closed selection has counted one, so a file with too few is refused here; one too many
    // already fails in GetOpenSlot.
    if (m_iParseSlot != kPartSlotCount) FailInvalid();
    return std::move(m_slots);
}

void CPartFileReader::StartElement(std::string_view name, IAttrGroup& attributes) {
    if (name == "selection") {
        GetOpenSlot().name = attributes.FindValue("name").value_or("");
    } else if (name == "item") {
        CPartItem item;
        for (const auto& attribute : attributes.Items())
            ReadItemAttribute(item, attribute->GetName(), attribute->GetValue());
        // Stored when the element opens, so that data elements nested in the item find it as the
        // last one.
        GetOpenSlot().items.push_back(std::move(item));
    } else if (name == "data") {
        ReadData(attributes);
    } else if (name == "info") {
        ReadInfo(attributes);
    }
}

void CPartFileReader::EndElement(std::string_view name) {
    if (name == "selection") ++m_iParseSlot;
    if (name == "data") GetLastItemData() += '|';
}

CPartSlot& CPartFileReader::GetOpenSlot() {
    if (m_iParseSlot >= kPartSlotCount) FailInvalid();
    return m_slots[m_iParseSlot];
}

std::string& CPartFileReader::GetLastItemData() {
    std::vector<CPartItem>& items = GetOpenSlot().items;
    if (items.empty()) FailInvalid();
    return items.back().data;
}

void CPartFileReader::ReadItemAttribute(CPartItem& item, std::string_view name, std::string_view value) const {
    for (const auto& [textName, member] : kTextAttributes) {
        if (name == textName) item.*member = value;
    }
    if (name == "color") item.color = ParseColor(value);
    if (name.starts_with("materialRename")) item.materialRenames.emplace_back(value);
    if (name == "turnOff0") item.turnOff0 = FindSlot(kPartSlotNames, value);
    if (name == "turnOff1") item.turnOff1 = FindSlot(kPartSlotNames, value);
    // Searches the slots read so far, so the filtering selection must have begun earlier in the
    // file. The next line uses the result, so filterType has to come before filterValue among the
    // attributes.
    if (name == "filterType") item.filterType = FindSlot(m_slots, value, &CPartSlot::name);
    if (name == "filterValue") item.filterValue = FindFilterValue(item.filterType, value);
    if (name == "id") item.id = GetCharacterIndex(value);
}

int32_t CPartFileReader::FindFilterValue(int32_t slot, std::string_view itemName) const {
    if (slot == kNoSlot) FailInvalid();
    const std::vector<CPartItem>& items = m_slots[slot].items;
    // Runs from the back, so of several items with the same name the last one wins.
    for (auto index = static_cast<int32_t>(items.size()) - 1; index >= 0; --index) {
        if (items[index].name == itemName) return index;
    }
    FatalError("%s error: unsupported filterType=\"%s\"\n", GetXmlFileName(), std::string(itemName).c_str());
}

// Flattens the element into text: a tag "basepath" with a value "models/kid/" gives
// "basepath|value|models/kid/||", and EndElement adds the last '|'. Only the tag goes without its
// attribute name, and push and pop leave just their bracket.
void CPartFileReader::ReadData(const IAttrGroup& attributes) {
    std::string& data = GetLastItemData();
    for (const auto& attribute : attributes.Items()) {
        const std::string_view name = attribute->GetName();
        if (name == "push") {
            data += '>';
        } else if (name == "pop") {
            data += '<';
        } else {
            if (name != "tag") data.append(name) += '|';
            data.append(attribute->GetValue()) += '|';
        }
    }
    data += '|';
}

// An attribute that is absent leaves the manager's value as it was.
void CPartFileReader::ReadInfo(const IAttrGroup& attributes) {
    if (const auto name = attributes.FindValue("fname")) m_manager.SetFirstName(*name);
    if (const auto name = attributes.FindValue("lname")) m_manager.SetLastName(*name);
    // Both index tables of the info screen.
    if (const auto text = attributes.FindValue("bday")) {
        const int32_t day = TextToInt(*text);
        // Positions count from 0, so 30 is the last day and "31" falls back to 0.
        m_manager.SetBirthDay(kDays.Contains(day) ? day : 0);
    }
    if (const auto text = attributes.FindValue("bmonth")) {
        const int32_t month = TextToInt(*text);
        m_manager.SetBirthMonth(kMonths.Contains(month) ? month : 0);
    }
}

// Must not return: GetOpenSlot and GetLastItemData go on to use the slot or item they have just
// tested for.
void CPartFileReader::FailInvalid() const {
    FatalError("Invalid %s file", m_path.c_str());
}

}  // namespace zb_skateboarding
