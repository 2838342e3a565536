/*
 * Saves and restores the states of the listed items as "status" elements. Only the names are kept
 * here; each state is read from the unlockables manager on saving and handed back to it on
 * loading.
 */
#include "game/save/global_lock_data.h"

#include <algorithm>

#include "game/base/data/save_document.h"
#include "game/base/data/xml_loader.h"
#include "game/save/unlockables_mgr.h"

namespace zb_skateboarding {
namespace {

class CLockDataLoader : public CXMLLoader {
public:
    explicit CLockDataLoader(CGlobalLockData& locks) : m_locks(locks) {}

private:
    void OnElement(const CXmlTag& tag) override {
        const std::string_view name = tag.Find("name").value_or("");
        if (!tag.Is("status") || name.empty()) return;
        m_locks.AddName(name);
        // A state that is missing or unknown makes the item selectable.
        Unlockables().RestoreItemState(name, FindLockState(tag.Find("state").value_or("")).value_or(kLockSelectable));
    }

    CGlobalLockData& m_locks;
};

}  // namespace

void CGlobalLockData::AddName(std::string_view name) {
    // Keeps names unique and in the order they were added, which is also the order they are saved
    // in.
    if (std::ranges::find(m_names, name) == m_names.end()) m_names.emplace_back(name);
}

void CGlobalLockData::Save(CSaveDocument& document) const {
    constexpr CSaveDocument::Layout kStatusLayout{"\t\t", " />\n"};
    document.Open("locks");
    for (const std::string& name : m_names) {
        const char* state = GetLockStateName(Unlockables().GetItemState(name));
        document.WriteElement("status", {{"name", name}, {"state", state}}, kStatusLayout);
    }
    document.Close("locks");
}

bool CGlobalLockData::Load(std::string_view document) {
    // Names already listed stay: loading adds to them.
    return ParseXmlBuffer(*CreateObject<CLockDataLoader>(*this), document);
}

}  // namespace zb_skateboarding
