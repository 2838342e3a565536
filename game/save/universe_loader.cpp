// The "unlock" elements of "variables.xml".

#include <algorithm>
#include <utility>

#include "game/base/data/xml_loader.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/save/unlockables_mgr.h"

namespace zb_skateboarding {
namespace {

using NamedValue = std::pair<std::string_view, int32_t>;

/// One table serves the states and the types.
constexpr NamedValue kValues[] = {
    {"kLockHidden", kLockHidden},
    {"kLockNotSelectable", kLockNotSelectable},
    {"kLockSelectable", kLockSelectable},
    {"kLockCompleted", kLockCompleted},
    {"UNLOCKABLE_LEVEL", UNLOCKABLE_LEVEL},
    {"UNLOCKABLE_SPONSOR", UNLOCKABLE_SPONSOR},
    {"UNLOCKABLE_SKATER", UNLOCKABLE_SKATER},
    {"UNLOCKABLE_SONG", UNLOCKABLE_SONG},
    {"UNLOCKABLE_OTHER", UNLOCKABLE_OTHER},
};

int32_t GetValue(const CXmlTag& tag, const char* attribute) {
    const std::string text(tag.GetText(attribute));
    const NamedValue* value = std::ranges::find(kValues, text, &NamedValue::first);
    if (value == std::end(kValues)) {
        FatalError("Error: %s: unknown %s %s.", std::string(tag.GetText("name")).c_str(), attribute, text.c_str());
    }
    return value->second;
}

class CUniverseLoader : public CXMLLoader {
public:
    explicit CUniverseLoader(CUnlockablesMgr& unlockables) : m_unlockables(unlockables) {}

private:
    void OnElement(const CXmlTag& tag) override {
        if (!tag.Is("unlock")) return;
        const auto state = static_cast<LockState>(GetValue(tag, "state"));
        const auto type = static_cast<UnlockableType>(GetValue(tag, "type"));
        m_unlockables.AddItem(tag.GetText("name"), state, tag.GetText("if"), type);
    }

    CUnlockablesMgr& m_unlockables;
};

}  // namespace

bool CUnlockablesMgr::LoadItems(std::string_view fileName) {
    return ParseXmlFile(*CreateObject<CUniverseLoader>(*this), fileName);
}

}  // namespace zb_skateboarding
