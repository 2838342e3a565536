/// Reads a part file: 22 "selection" elements in slot order, each with its items.
///
///     <selection name="eSEL_BODY">
///       <item name="MEDIUM" file="body.dff"><data tag="basepath" value="models/medium/"/></item>
///     </selection>
///     <info fname="CUSTOM" lname="KID" bmonth="1" bday="20"/>
#pragma once

#include <string>

#include "engine/core/xml/iparser.h"
#include "game/base/fwd.h"
#include "game/save/custom/part_item.h"

namespace zb_skateboarding {

class CCustomSkaterManager;

class CPartFileReader : public virtual IContentHandler {
public:
    /// The file's "info" element goes to `manager`.
    CPartFileReader(CCustomSkaterManager& manager, std::string path) : m_manager(manager), m_path(std::move(path)) {}

    /// Anything wrong with the file is fatal.
    PartSlots Read();

    void StartElement(std::string_view name, IAttrGroup& attributes) override;
    void EndElement(std::string_view name) override;

private:
    CPartSlot& GetOpenSlot();
    std::string& GetLastItemData();
    void ReadItemAttribute(CPartItem& item, std::string_view name, std::string_view value) const;
    int32_t FindFilterValue(int32_t slot, std::string_view itemName) const;
    void ReadData(const IAttrGroup& attributes);
    void ReadInfo(const IAttrGroup& attributes);
    [[noreturn]] void FailInvalid() const;

    CCustomSkaterManager& m_manager;
    std::string m_path;
    PartSlots m_slots;
    int32_t m_iParseSlot = 0;  ///< The number of "selection" elements that have ended.
};

}  // namespace zb_skateboarding
