// The "unlock" elements of "variables.xml".

#include <algorithm>
#include <span>
#include <tuple>
#include <utility>

#include "engine/core/io/path.h"
#include "game/base/data/xml_loader.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/save/unlockables_mgr.h"

namespace zb_skateboarding {
namespace {

using NamedValue = std::pair<std::string_view, int32_t>;

/// The states and the types are separate lists: a name from one is no name in the other.
constexpr NamedValue kStates[] = {
    {"kLockHidden", kLockHidden},
    {"kLockNotSelectable", kLockNotSelectable},
    {"kLockSelectable", kLockSelectable},
    {"kLockCompleted", kLockCompleted},
};
constexpr NamedValue kTypes[] = {
    {"UNLOCKABLE_LEVEL", UNLOCKABLE_LEVEL},   {"UNLOCKABLE_SPONSOR", UNLOCKABLE_SPONSOR},
    {"UNLOCKABLE_SKATER", UNLOCKABLE_SKATER}, {"UNLOCKABLE_SONG", UNLOCKABLE_SONG},
    {"UNLOCKABLE_OTHER", UNLOCKABLE_OTHER},
};

int32_t GetValue(const CXmlTag& tag, const char* attribute, std::span<const NamedValue> names) {
    const std::string text(tag.GetText(attribute));
    const auto value = std::ranges::find(names, text, &NamedValue::first);
    if (value == names.end()) {
        FatalError("Error: %s: unknown %s %s.", std::string(tag.GetText("name")).c_str(), attribute, text.c_str());
    }
    return value->second;
}

/// "3*NEI_" asks for any three of a level's challenges; no level holds more than this.
constexpr int64_t kMostChallengesOfALevel = 20;

/// Each count of the prerequisites is a whole number of challenges: a wrong one is fatal in the game's data. The
/// prerequisites themselves read the list again when the item is added.
void CheckCounts(const CXmlTag& tag) {
    for (const std::string& entry : SplitString(tag.GetText("if"), ',')) {
        if (const size_t star = entry.find('*'); star != std::string::npos)
            std::ignore = tag.ReadInteger("if", std::string_view(entry).substr(0, star), 1, kMostChallengesOfALevel);
    }
}

class CUniverseLoader : public CXMLLoader {
public:
    explicit CUniverseLoader(CUnlockablesMgr& unlockables) : m_unlockables(unlockables) {}

private:
    void OnElement(const CXmlTag& tag) override {
        if (!tag.Is("unlock")) return;
        const auto state = static_cast<LockState>(GetValue(tag, "state", kStates));
        const auto type = static_cast<UnlockableType>(GetValue(tag, "type", kTypes));
        CheckCounts(tag);
        m_unlockables.AddItem(tag.GetText("name"), state, tag.GetText("if"), type);
    }

    CUnlockablesMgr& m_unlockables;
};

}  // namespace

bool CUnlockablesMgr::LoadItems(std::string_view fileName) {
    return ParseSettingsFile(*CreateObject<CUniverseLoader>(*this), fileName);
}

}  // namespace zb_skateboarding
