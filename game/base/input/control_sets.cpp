/*
 * Reads the names of the actions that each control set binds and reports the gaps: first an action
 * that another set has, then a trick's action that neither the set nor the shared file binds. The
 * second check leans on the first, so their order matters.
 */
#include "game/base/input/control_sets.h"

#include <array>

#include "engine/core/io/text.h"
#include "game/base/data/name_lists.h"
#include "game/base/data/name_tables.h"
#include "game/base/data/xml_loader.h"
#include "game/base/tricks/trick_table.h"

namespace zb_skateboarding {
namespace {

/// The actions that a controls file binds, by any kind of binding.
NameList ReadBoundActions(const std::string& path) {
    return ReadNames(path, {"action", "action_combo", "hold_combo", "combo_string"}, "name");
}

}  // namespace

std::string GetControlSetFile(uint32_t set) {
    return Format("c%u.xml", set);
}

// The file names are appended to `folder` as it stands, so it must end in its separator.
void CheckControlSets(std::string_view folder, std::string_view sharedFile) {
    std::array<NameList, kControlSetCount> sets;
    for (uint32_t set = 0; set < kControlSetCount; ++set)
        sets[set] = ReadBoundActions(std::string(folder) + GetControlSetFile(set));
    const NameList shared = ReadBoundActions(std::string(folder) + std::string(sharedFile));

    for (uint32_t set = 0; set < kControlSetCount; ++set) {
        const CXmlDocumentScope scope(std::string(folder) + GetControlSetFile(set));
        for (uint32_t other = 0; other < kControlSetCount; ++other) {
            for (const std::string& action : sets[other]) {
                // Nothing is missing when `other` is the set itself. If c2.xml alone binds an
                // action, the round for c0.xml already reports it.
                if (sets[set].contains(action)) continue;
                ReportXmlFault(Format("the control set binds no \"%s\", which %s binds.", action.c_str(),
                                      GetControlSetFile(other).c_str()));
            }
        }
        // The sets bind the same actions by now, so a trick's action that the first lacks no set binds.
        for (const TrickInfo& trick : GetTricks()) {
            for (const ActionId action : {trick.action, trick.modifier}) {
                const std::string_view name = GetActionName(action);
                // A trick without a modifier has kNoAction there, which needs no binding.
                if (action == kNoAction || sets[set].contains(name) || shared.contains(name)) continue;
                // A string view need not end in a zero, so each name goes with its length.
                ReportXmlFault(Format("no control set binds \"%.*s\", with which the trick \"%.*s\" is done.",
                                      static_cast<int>(name.size()), name.data(), static_cast<int>(trick.name.size()),
                                      trick.name.data()));
            }
        }
    }
}

}  // namespace zb_skateboarding
