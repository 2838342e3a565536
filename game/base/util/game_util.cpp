/*
 * Stateless helpers for geometry, chance, file names and engine events. ListFiles joins two of the
 * others: GetDirectory splits the folder off the pattern, and MatchesWildcard tests each entry's
 * name against what is left. The random generator and the event sources belong to the engine's
 * system and are looked up at each call.
 */
#include "game/base/util/game_util.h"

#include "engine/core/event/event_manager.h"
#include "engine/core/io/text.h"
#include "engine/core/system/system.h"
#include "platform/os/file_system.h"

namespace zb_skateboarding {

// The outer cross product is the direction's projection onto the plane, scaled by the normal's
// squared length, so the normal need not be of unit length. A direction along the normal has no
// projection, hence the fixed right angle.
float AngleToPlane(const CVector3& direction, const CVector3& normal) {
    const CVector3 across = Cross(direction, normal);
    return across.IsZero() ? kPi / 2 : direction.AngleTo(Cross(normal, across));
}

IRandom& GetRandom() {
    return *GetSystemPtr<CSystem>()->GetRandom();
}

std::string_view GetDirectory(std::string_view path) {
    const size_t separator = path.find_last_of("\\/");
    return path.substr(0, separator == std::string_view::npos ? 0 : separator + 1);
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    // On a mismatch the last star takes one character more.
    size_t star = std::string_view::npos;
    size_t starEnd = 0;
    size_t p = 0;
    for (size_t n = 0; n < name.size();) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            starEnd = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || ToLower(pattern[p]) == ToLower(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            // For "aab" against "*ab" the star first takes nothing, 'b' then fails on the second
            // 'a', and the retry from index 1 matches.
            n = ++starEnd;
        } else {
            return false;
        }
    }
    return pattern.find_first_not_of('*', p) == std::string_view::npos;
}

std::vector<std::string> ListFiles(std::string_view pattern) {
    const std::string folder(GetDirectory(pattern));
    std::vector<std::string> files;
    const auto entries = platform::ListFolder(folder.empty() ? "." : folder);
    // A folder that can't be listed gives the same empty result as one without matches.
    if (!entries) return files;
    for (const platform::FileInfo& entry : *entries) {
        if (!entry.isFolder && MatchesWildcard(entry.name, pattern.substr(folder.size())))
            files.push_back(folder + entry.name);
    }
    return files;
}

std::string MakeEventKey(const Event& event) {
    // Class 3, type 12 and element 5 give "31205".
    return Format("%u%u0%u", event.eventClass, event.eventType, event.elementID);
}

Event MakeEngineEvent(uint32_t eventClass, uint32_t type, uint32_t element, float value) {
    const auto source = GetSystemPtr<CEventManager>()->FindEventSource(eventClass);
    return {eventClass, type, value, source ? source->GetIdentity() : 0, element};
}

}  // namespace zb_skateboarding
