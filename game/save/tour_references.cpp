/*
 * Cross-checks the names that the data files use for challenges, unlocks and actions, and reports
 * each reference that has no counterpart. The challenges listed by the two tours are gathered
 * first, as the texts, the pickup lines and the unlocks are all held against that list. Texts and
 * song locks are checked in both directions, the others only from the reference to what it names.
 * A document scope for the file under check is open while its references are compared.
 */
#include "game/save/tour_references.h"

#include <algorithm>
#include <string>

#include "engine/core/io/path.h"
#include "engine/core/io/text.h"
#include "game/base/data/characters.h"
#include "game/base/data/name_lists.h"
#include "game/base/data/name_tables.h"
#include "game/base/data/xml_loader.h"
#include "game/base/options/levels.h"

namespace zb_skateboarding {
namespace {

/// The unlocks of "variables.xml", with the type that tells what their name is.
class CUnlockReader : public CXMLLoader {
public:
    // Holds copies, because the unlocks are compared only after the parse has ended.
    struct Unlock {
        std::string name;
        std::string type;
        std::string prerequisites;
    };
    std::vector<Unlock> unlocks;
    NameList lockedSongs;  ///< The songs' lock names.

private:
    void OnElement(const CXmlTag& tag) override {
        if (tag.Is("unlock"))
            unlocks.push_back(
                {std::string(tag.GetText("name")), std::string(tag.GetText("type")), std::string(tag.GetText("if"))});
        // Both kinds of track can be locked. One without the attribute is locked by nothing and
        // needs no unlock.
        if (tag.Is("track") || tag.Is("challenge_track")) {
            if (const auto lock = tag.Find("lockedName")) lockedSongs.emplace(*lock);
        }
    }
};

// The format holds one or two "%.*s", each taking a length and a pointer since a view need not end
// in a null character. With only one, the second pair is passed but not read.
void Refuse(const char* format, std::string_view name, std::string_view other = {}) {
    ReportXmlFault(
        Format(format, static_cast<int>(name.size()), name.data(), static_cast<int>(other.size()), other.data()));
}

size_t CountWithPrefix(const NameList& challenges, std::string_view prefix) {
    return static_cast<size_t>(
        std::ranges::count_if(challenges, [&](const std::string& name) { return name.starts_with(prefix); }));
}

/// "NEI_R_1": a level's prefix, "R_", "P_" or "B_", and a number. The menus' texts also hold other ids, such as those
/// of the levels' info spots.
bool IsChallengeId(std::string_view name) {
    for (const LevelRecord& level : kLevels) {
        if (!name.starts_with(level.idPrefix)) continue;
        const std::string_view rest = name.substr(level.idPrefix.size());
        // For "NEI_R_1" the rest is "R_1": a known letter, an underscore, then digits only.
        // "NEI_R_" fails for want of a digit, and "NEI_L_1" because L is not among the letters.
        return rest.size() > 2 && std::string_view("RPB").find(rest[0]) != std::string_view::npos && rest[1] == '_' &&
               rest.find_first_not_of("0123456789", 2) == std::string_view::npos;
    }
    return false;
}

bool IsLevelName(std::string_view name) {
    return std::ranges::find(kLevels, name, &LevelRecord::name) != kLevels.end();
}

/// "NEI_B_1", or "3*NEI_": three of a level's.
void CheckPrerequisites(const CUnlockReader::Unlock& unlock, const NameList& challenges) {
    for (const std::string& entry : SplitString(unlock.prerequisites, ',')) {
        if (entry.empty()) continue;
        // An entry without a star names one challenge. With a star, the number stands before it
        // and the prefix to count after it.
        const size_t star = entry.find('*');
        if (star == std::string::npos) {
            if (!challenges.contains(entry))
                Refuse("the unlock \"%.*s\" asks for the challenge \"%.*s\", which no tour lists.", unlock.name, entry);
            continue;
        }
        const std::string_view prefix = std::string_view(entry).substr(star + 1);
        // "3*NEI_" passes if at least three listed challenges begin with "NEI_". A negative number
        // becomes huge in the cast and is refused.
        if (static_cast<size_t>(TextToInt(entry)) > CountWithPrefix(challenges, prefix))
            Refuse("the unlock \"%.*s\" asks for \"%.*s\", more challenges than the tours list.", unlock.name, entry);
    }
}

void CheckUnlocks(const std::string& path, const NameList& challenges) {
    const OrmoPtr<CUnlockReader> reader = CreateObject<CUnlockReader>();
    // Shipped data: a fault in it is fatal.
    (void)ParseXmlFile(*reader, path);
    const CXmlDocumentScope scope(path);
    for (const CUnlockReader::Unlock& unlock : reader->unlocks) {
        // Judged by the form of the name and not by the type, so an unlock whose name isn't a
        // challenge's id passes this check.
        if (IsChallengeId(unlock.name) && !challenges.contains(unlock.name))
            Refuse("the unlock \"%.*s\" is of a challenge that no tour lists.", unlock.name);
        if (unlock.type == "UNLOCKABLE_LEVEL" && !IsLevelName(unlock.name))
            Refuse("the unlock \"%.*s\" is of a level that the game doesn't have.", unlock.name);
        if (unlock.type == "UNLOCKABLE_SKATER" && GetCharacterIndex(unlock.name) == kNoCharacter)
            Refuse("the unlock \"%.*s\" is of a skater that the game doesn't have.", unlock.name);
        // Has to wait until the whole file is read, since a track may stand after the unlock that
        // opens it.
        if (unlock.type == "UNLOCKABLE_SONG" && !reader->lockedSongs.contains(unlock.name))
            Refuse("the unlock \"%.*s\" is of a song that no track is locked by.", unlock.name);
        CheckPrerequisites(unlock, challenges);
    }
    // The other direction: a locked song that no unlock opens. The type must match too, so an
    // unlock of another kind with the same name doesn't count.
    for (const std::string& lock : reader->lockedSongs) {
        const auto isUnlock = [&](const CUnlockReader::Unlock& unlock) {
            return unlock.name == lock && unlock.type == "UNLOCKABLE_SONG";
        };
        if (std::ranges::none_of(reader->unlocks, isUnlock))
            Refuse("a track is locked by \"%.*s\", which no unlock of a song opens.", lock);
    }
}

/// A text shows the keys of an action that it names in braces, "{ACTION_SKATER_STATE_GRAB}".
void CheckNamedActions(const std::string& path, std::string_view element) {
    const NameList texts = ReadNames(path, {element}, "text");
    const CXmlDocumentScope scope(path);
    for (const std::string& text : texts) {
        for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
            // In "Use {GRAB}!" the braces are at 4 and 9, so four characters from 5 give "GRAB".
            // Without a closing brace the length is huge and substr cuts it at the text's end, so
            // the whole rest is taken as the action's name.
            const std::string_view action = std::string_view(text).substr(open + 1, text.find('}', open) - open - 1);
            if (!FindActionId(action)) Refuse("a text names the action \"%.*s\", which the game doesn't have.", action);
        }
    }
}

}  // namespace

void CheckTourReferences(std::string_view folder) {
    // File names are appended directly, so the folder has to end with its separator.
    const std::string in(folder);
    NameList challenges = ReadNames(in + "tour.dat", {"challenge"}, "name");
    // Merged into one list, so a reference is satisfied by either the tour or the tutorial.
    challenges.merge(ReadNames(in + "tutorial.dat", {"challenge"}, "name"));

    const std::string infoPath = in + "challenges.xml";
    const NameList texts = ReadNames(infoPath, {"challenge"}, "name");
    const std::string pickupsPath = in + "pickups.xml";
    const NameList pickups = ReadNames(pickupsPath, {"pickup_line"}, "challenge");
    {
        // The block ends this scope before the one for the pickups opens, so each fault is
        // reported under its own file.
        const CXmlDocumentScope scope(infoPath);
        for (const std::string& name : challenges) {
            if (!texts.contains(name)) Refuse("the challenge \"%.*s\", which a tour lists, has no text here.", name);
        }
        for (const std::string& name : texts) {
            // Only names in the form of a challenge's id are held against the tours, whereas every
            // pickup line's name below must be listed whatever its form.
            if (IsChallengeId(name) && !challenges.contains(name))
                Refuse("the challenge \"%.*s\" is listed by no tour.", name);
        }
    }
    {
        const CXmlDocumentScope scope(pickupsPath);
        for (const std::string& name : pickups) {
            if (!challenges.contains(name)) Refuse("the challenge \"%.*s\" is listed by no tour.", name);
        }
    }
    CheckUnlocks(in + "variables.xml", challenges);
    CheckNamedActions(infoPath, "challenge");
    CheckNamedActions(in + "challenge_dialog.xml", "line");
    CheckNamedActions(in + "skater_dialog.xml", "line");
}

}  // namespace zb_skateboarding
