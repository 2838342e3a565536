/// The save manager, reached as `SaveLoad()`: the loaded tour, the tour slots and the global document, which holds the
/// slots' summaries, the registered sections and the shared locks.
///
/// Whatever reads or writes a user's file waits for the data saver, and so runs frames before it returns.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/base/data/xml_loader.h"
#include "game/save/global_lock_data.h"
#include "game/save/tour_data.h"
#include "game/save/tour_summary.h"

namespace ormo {
class IDataSaver;
}

namespace zb_skateboarding {

enum SaveStoreId : int32_t { kStoreTour, kStoreGlobal };

constexpr int32_t kTourSlotCount = 20;
constexpr int32_t kNoTourSlot = -1;

class CSaveLoad {
public:
    CSaveLoad();

    /// Borrowed. Ignores a section that is not of the global scope, or is registered already.
    void RegisterSection(ISaveable& section);
    /// Borrowed. Without one nothing of the user's is read or written.
    void SetDataSaver(ormo::IDataSaver* saver) { m_saver = saver; }
    ormo::IDataSaver* GetDataSaver() const { return m_saver; }
    void RegisterStores();

    [[nodiscard]] bool SaveGlobalData();
    /// From the user's file, or else from the default one. False when it is missing or unreadable. A user's file whose
    /// text is broken is asked about as a damaged one, and on giving up leaves the slots free and the records empty;
    /// a default file that is there but broken, empty or unreadable (a folder) is fatal. After the user's file, the
    /// saved tours that no slot names take free slots.
    [[nodiscard]] bool LoadGlobalData(bool fromUser);
    /// The user's file; failing that the defaults, which become the user's file, and the tours that are saved keep
    /// their slots. Writes the user's file again when a tour had to be given a slot.
    [[nodiscard]] bool LoadGlobal();
    static std::string GetGlobalFileName(bool fromUser);
    /// The tutorial's while that is the current level.
    static std::string GetDefaultTourFile();
    /// Why a tour may not have that name, for a message: "it is empty", "it is not UTF-8", "it holds a control
    /// character" or "it is too long" (for a document). Empty when it may.
    static std::string_view WhyNotATourName(std::string_view name);
    /// Nothing for a file that is missing, empty or too long for a save.
    static std::optional<std::string> ReadDataFile(std::string_view fileName);

    /// Null until a tour has been loaded.
    CTourData* GetCurrentTour() { return m_tourLoaded ? &m_tour : nullptr; }
    /// kNoTourSlot without a tour, and for one that is never saved.
    int32_t GetCurrentSlot() const { return m_currentSlot; }
    /// A free slot's for an index that is no slot.
    const CTourSummary& GetTourSummary(int32_t slot) const;
    int32_t CountTours() const;
    [[nodiscard]] bool HasAnyTour() const { return CountTours() > 0; }
    [[nodiscard]] bool AreAllTourSlotsUsed() const { return CountTours() == kTourSlotCount; }
    [[nodiscard]] bool IsTourNameTaken(std::string_view name) const;

    // When one of the next three fails, the loaded tour and the slots stay as they were. A new tour is read from the
    // default tour file: one that is missing fails, one that is there but broken, empty or a folder is fatal.

    /// Starts a tour in the first free slot. Refuses a name that is empty, taken or not plain text.
    [[nodiscard]] bool NewTour(std::string_view name);
    /// Starts a tour that has no slot and is never saved.
    [[nodiscard]] bool NewUnsavedTour(std::string_view name);
    /// A slot's saved tour or, for `isNew`, the defaults. A saved tour whose text is broken is asked about as a
    /// damaged one.
    [[nodiscard]] bool LoadTour(int32_t slot, bool isNew);

    /// Writes the tour and then the global document. False in the tutorial and for a tour without a slot.
    [[nodiscard]] bool SaveTour();
    /// A tour that was loaded from it stays loaded, without a slot.
    [[nodiscard]] bool ClearTourSlot(int32_t slot);
    /// The source becomes free.
    void MoveTourSlot(int32_t destination, int32_t source);
    /// Starts the data saver's Delete, which the caller polls.
    void DeleteTourFile(int32_t slot);

private:
    /// Gives the free slots to the saved tours that no slot names. True when one took a slot.
    bool RecoverTourSlots();
    /// Once a run for each file: to stderr and to the smoke test's log. The file stays. Without `unfit`, the reason
    /// that its name may not be a tour's, it was the slots that kept it out.
    void ReportUnlistedTour(const std::string& name, std::string_view unfit);
    /// The first fault of the document, or nothing.
    std::string ApplyGlobalDocument(std::string_view document, const std::string& name, CXmlDocumentScope::Mode mode);
    /// What a damaged document may have half filled.
    void ResetGlobalData();
    [[nodiscard]] bool StartTour(int32_t slot, std::string_view name);
    [[nodiscard]] bool AdoptTour(int32_t slot, const std::string& name, const std::optional<std::string>& document,
                                 bool isNew);
    /// Hands the text of a user's file to `apply`, which answers its first fault or nothing. While there is one, the
    /// file is reported and asked about as a damaged one. False when it is unreadable or the player gives up on it.
    [[nodiscard]] bool ApplyUserFile(std::string_view name, SaveStoreId store,
                                     const std::function<std::string(const std::string&)>& apply);
    /// A saved tour's text, when it is well-formed; else asked about as above.
    std::optional<std::string> ReadUserTour(std::string_view name);
    /// Nothing when it is unreadable or has no end, without asking about its text.
    std::optional<std::string> ReadUserFile(std::string_view name, SaveStoreId store);
    /// A document that its file can't hold, or that wouldn't read back, is not written, and that is said.
    [[nodiscard]] bool WriteUserFile(std::string_view name, const CSaveDocument& document, SaveStoreId store);
    CSaveDocument MakeGlobalDocument() const;
    /// False for a player's document that `MendDocument` can't mend; else `mended` holds it, and what was left out
    /// is said once.
    [[nodiscard]] bool MendUserDocument(const std::string& fileName, std::string_view document, std::string& mended);

    ormo::IDataSaver* m_saver = nullptr;
    CTourData m_tour;
    bool m_tourLoaded = false;
    int32_t m_currentSlot = kNoTourSlot;
    std::vector<CTourSummary> m_summaries;
    CGlobalLockData m_locks;
    /// Since the user's file was last written.
    bool m_recoveredTours = false;
    std::set<std::string> m_reportedUnlisted;
    std::set<std::string> m_reportedDamage;
    std::set<std::string> m_reportedSaving;  ///< each with the hash of the bytes it was said of
    std::vector<ISaveable*> m_sections;
};

CSaveLoad& SaveLoad();
/// In the loaded tour; kLockInvalid without one.
LockState GetTourLockState(std::string_view name);

}  // namespace zb_skateboarding
