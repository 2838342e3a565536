/*
 * Fills the part slots of the characters that have a part file, checks that the files and locks
 * named there exist, and answers questions about items from them. LoadParts has to run first,
 * since the item queries read m_slots, and CheckLocks goes over the same slots once the unlocks
 * are known. What a skater wears is not kept here but in the loaded tour, as one item index per
 * slot. m_iCurrentSkater says whom the calls mean that name no character.
 */
#include "game/save/custom/custom_skater_manager.h"

#include <algorithm>

#include "engine/core/io/path.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/game_env.h"
#include "game/base/options/menu_options.h"
#include "game/base/util/resources.h"
#include "game/save/custom/part_file.h"
#include "game/save/goodies.h"
#include "game/save/save_load.h"
#include "game/save/storage/user_data_folder.h"
#include "game/save/unlockables_mgr.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {
namespace {

constexpr size_t kMaxDisplayNameLength = 11;

struct LockedGear {
    std::string_view tag;
    int32_t goodie;
};

// These tags are looked up before the unlockables, so a lock found here is decided by its goodie
// alone.
constexpr LockedGear kLockedGear[] = {
    {"alphah", 19},    {"caplab", 20},     {"aviator", 21}, {"diving", 22},  {"kelvarin", 23},  {"moto", 24},
    {"racing", 25},    {"kaiser", 26},     {"viking", 27},  {"gasmask", 28}, {"alphas1", 29},   {"vexor", 32},
    {"bwshirt", 33},   {"dravshirt", 34},  {"alphas2", 35}, {"alphas3", 36}, {"dravshoes", 37}, {"runeboard", 38},
    {"dravdecks", 39}, {"dravdecks2", 40}, {"alphad", 41},
};

/// Empty for those who only speak.
std::string GetPartFileName(int32_t character) {
    if (IsCustomSkaterCharacter(character)) return "models/custom_parts.xml";
    if (!kPlayableCharacters.Contains(character)) return {};
    return std::string("models/").append(GetCharacterName(character)).append(".xml");
}

/// The second field after `key` in a text such as "basepath|value|models/kid/|||".
std::string FindDataValue(std::string_view data, std::string_view key) {
    // For "basepath" in the text above, the key starts at 0 and the search for '|' at 9, past the
    // one that ends the key. It finds the one after "value", and the answer is "models/kid/". The
    // first occurrence counts, even inside a longer key, so "basepath" has to stand before
    // "basepath_anim".
    const size_t keyStart = data.find(key);
    const size_t separator = keyStart == data.npos ? data.npos : data.find('|', keyStart + key.size() + 1);
    if (separator == data.npos) return {};
    const std::string_view rest = data.substr(separator + 1);
    return std::string(rest.substr(0, rest.find('|')));
}

/// A part file's item names its file: one that isn't there is a fatal error that names the part file and the item.
void CheckItemFile(const std::string& path, const std::string& partFile, const CPartItem& item) {
    SmokeCheckAsset(path);
    if (!DataFileExists(path))
        FatalError("%s error: the item \"%s\" names the file \"%s\", which isn't there.", partFile.c_str(),
                   item.name.c_str(), path.c_str());
}

/// Of both levels of detail.
void CheckItemTexture(std::string path, const std::string& partFile, const CPartItem& item) {
    constexpr std::string_view kFolder = "textures";
    CheckItemFile(path, partFile, item);
    // Only the last "textures" is replaced, so a folder of that name further up stays:
    // "models/kid/textures/a.bmp" becomes "models/kid/textures1/a.bmp". The path must contain the
    // word, as both callers see to.
    CheckItemFile(path.replace(path.rfind(kFolder), kFolder.size(), "textures1"), partFile, item);
}

// The folder depends on the item: a ".bmp" lies in the textures of `base`, whatever its slot;
// other face items are ".txa" files of the custom kid; a theme song lies under the audio path, and
// the rest directly in `base`. An item without a file has nothing to check.
void CheckItems(const PartSlots& slots, const std::string& base, const std::string& partFile) {
    const DataPaths& paths = Env().GetPaths();
    for (int32_t slot = 0; slot < kPartSlotCount; ++slot) {
        for (const CPartItem& item : slots[slot].items) {
            if (item.file.empty()) continue;
            if (item.file.find(".bmp") != std::string::npos) {
                CheckItemTexture(paths.m_strArtPath + base + "textures/" + item.file, partFile, item);
            } else if (slot == eSEL_FACE) {
                CheckItemTexture(paths.m_strArtPath + "models/customKid/textures/" + item.file + ".txa", partFile,
                                 item);
            } else {
                CheckItemFile((slot == eSEL_THEMESONG ? paths.m_strAudioPath : paths.m_strArtPath + base) + item.file,
                              partFile, item);
            }
        }
    }
}

}  // namespace

void CCustomSkaterManager::LoadParts() {
    for (int32_t character = 0; character < kCharacterCount; ++character) {
        const std::string fileName = GetPartFileName(character);
        // Shipped data: a fault in it is fatal.
        if (!fileName.empty()) (void)LoadPartFile(character, fileName);
    }
    // Reset after the files are read, because their info elements write to this manager too: a
    // birthday from a part file is cleared here, while its first and last name stay.
    m_eCustomBMonth = m_uiCustomBDay = 0;
    m_currentCustomSkaterBoyGirlState = m_currentCustomSkaterVoice = 0;
    m_strSelectedFirstName = "QUIM";
    m_strSelectedLastName = "DRAV";
    m_vSkills.fill(1);
}

bool CCustomSkaterManager::LoadPartFile(int32_t skater, std::string_view fileName) {
    ORMO_CHECK_MSG(kCharacters.Contains(skater), "character %d of %d", skater, kCharacterCount);
    const std::string path = NormalizePathSeparators(Env().GetPaths().m_strArtPath + std::string(fileName));
    // The slots have to be stored before the check, because GetItemBasePath finds the folder in
    // the body slot of m_slots. The empty record chooses item 0, so the files are looked for in
    // the first body's folder.
    m_slots.at(skater) = CreateObject<CPartFileReader>(*this, path)->Read();
    CheckItems(m_slots[skater], GetItemBasePath(skater, {}), path);
    return true;
}

void CCustomSkaterManager::CheckLocks(std::string_view unlocks) const {
    for (int32_t character = 0; character < kCharacterCount; ++character) {
        for (const CPartSlot& slot : m_slots[character]) {
            for (const CPartItem& item : slot.items) {
                if (item.lock.empty() ||
                    std::ranges::find(kLockedGear, item.lock, &LockedGear::tag) != std::end(kLockedGear) ||
                    Unlockables().FindItem(item.lock))
                    continue;
                // A string_view need not end in a null character, so its length is passed along
                // for %.*s.
                FatalError("%s error: the item \"%s\" is locked by \"%s\", which no unlock of %.*s names.",
                           GetPartFileName(character).c_str(), item.name.c_str(), item.lock.c_str(),
                           static_cast<int>(unlocks.size()), unlocks.data());
            }
        }
    }
}

int32_t CCustomSkaterManager::ResolveSkater(int32_t skater) const {
    return skater == kCurrentSkater ? m_iCurrentSkater : skater;
}

const CPartItem* CCustomSkaterManager::GetItem(int32_t slot, int32_t index, int32_t skater) const {
    return GetItemAt(skater == kOtherCharacter ? m_iCurrentSkater : ResolveSkater(skater), slot, index);
}

const CPartItem* CCustomSkaterManager::GetItemAt(int32_t skater, int32_t slot, int32_t index) const {
    // GetItemCount answers 0 for a bad character or slot, so no index passes then and m_slots
    // isn't touched. The pointer goes into the slot's vector and is good until LoadPartFile
    // replaces that character's slots.
    return index >= 0 && index < GetItemCount(skater, slot) ? &m_slots[skater][slot].items[index] : nullptr;
}

const CPartItem* CCustomSkaterManager::GetItemOrFirst(int32_t skater, int32_t slot, int32_t index) const {
    const CPartItem* item = GetItemAt(skater, slot, index);
    // An index beyond the items, perhaps from a stored record, gives the first item; null is left
    // for a slot that has none.
    return item ? item : GetItemAt(skater, slot, 0);
}

int32_t CCustomSkaterManager::GetItemCount(int32_t skater, int32_t slot) const {
    if (!kCharacters.Contains(skater) || slot < 0 || slot >= kPartSlotCount) return 0;
    return static_cast<int32_t>(m_slots[skater][slot].items.size());
}

bool CCustomSkaterManager::IsItemLocked(const CPartItem& item) {
    if (item.lock.empty()) return false;
    const auto gear = std::ranges::find(kLockedGear, item.lock, &LockedGear::tag);
    if (gear != std::end(kLockedGear)) return !IsGoodieUnlocked(gear->goodie);
    const LockState state = Unlockables().GetItemState(item.lock);
    // An item that is shown but can't be selected counts as locked, just as a hidden one does.
    return state == kLockHidden || state == kLockNotSelectable;
}

std::string CCustomSkaterManager::GetBodyValue(int32_t skater, const SkaterSelections& record,
                                               std::string_view key) const {
    // Resolved first, because the number also indexes m_slots below. A body that isn't null proves
    // it in range, so the order of the two conditions matters.
    skater = ResolveSkater(skater);
    const CPartItem* body = GetItemOrFirst(skater, eSEL_BODY, record[eSEL_BODY]);
    return body && !m_slots[skater][eSEL_BODY].name.empty() ? FindDataValue(body->data, key) : std::string();
}

std::string CCustomSkaterManager::GetItemBasePath(int32_t skater, const SkaterSelections& record) const {
    return skater == kOtherCharacter ? "challenge_items/" : GetBodyValue(skater, record, "basepath");
}

std::string CCustomSkaterManager::GetItemAnimBasePath(int32_t skater, const SkaterSelections& record) const {
    return GetBodyValue(skater, record, "basepath_anim");
}

const SkaterSelections& CCustomSkaterManager::GetSkaterRecord(int32_t skater) const {
    // Static, because the function answers a reference, which must outlive the call when no tour
    // is loaded.
    static constexpr SkaterSelections kFirstItems{};
    const CTourData* tour = SaveLoad().GetCurrentTour();
    return tour ? tour->GetSkaterSelections(ResolveSkater(skater)) : kFirstItems;
}

void CCustomSkaterManager::SetCurrentSkaterRecord(const SkaterSelections& record) const {
    if (CTourData* tour = SaveLoad().GetCurrentTour()) tour->SetSkaterSelections(m_iCurrentSkater, record);
}

int32_t CCustomSkaterManager::SyncCurrentSkater(uint32_t player) {
    // Only this manager changes; SelectSkater is the one that also writes to the menu options and
    // the tour.
    m_iCurrentSkater = MenuOptions().GetSkater(player);
    return m_iCurrentSkater;
}

void CCustomSkaterManager::SelectSkater(uint32_t player, int32_t skater) {
    MenuOptions().SetSkater(player, skater);
    if (CTourData* tour = SaveLoad().GetCurrentTour()) tour->SetCurrentSkater(skater);
    m_iCurrentSkater = skater;
}

std::string CCustomSkaterManager::GetDisplayName() const {
    const std::string fullName = GetFullName();
    // The space counts: a first name of 5 and a last name of 5 make 11 and are shown whole, while
    // 5 and 6 make 12 and leave the first name alone.
    return fullName.size() > kMaxDisplayNameLength ? m_strCustomFirstName : fullName;
}

std::string CCustomSkaterManager::GetSkaterXmlName(int32_t skater) {
    return GetUserDataFolder(/*create=*/false)
        .append(skater == kCustomSkater ? "custom" : GetCharacterName(skater))
        .append(".xml");
}

}  // namespace zb_skateboarding
