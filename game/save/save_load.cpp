#include "game/save/save_load.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "engine/core/io/byte_reader.h"
#include "engine/core/io/file_fault.h"
#include "engine/core/io/stream_manager.h"
#include "engine/core/io/text.h"
#include "game/base/data/save_document.h"
#include "game/base/data/xml_loader.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/game_env.h"
#include "game/base/options/menu_options.h"
#include "game/save/custom_skater_record.h"
#include "game/save/hall_of_fame.h"
#include "game/save/storage/idata_saver.h"
#include "game/save/unlockables_mgr.h"

namespace zb_skateboarding {
namespace {

constexpr IdRange kTourSlots{0, kTourSlotCount - 1};
constexpr char kTourExtension[] = ".skt";
constexpr char kNotXml[] = "it is not well-formed XML";

bool IsInTutorial() {
    return MenuOptions().GetCurrentLevel() == kTutorialLevel;
}

std::string GetDataFileName(std::string_view name) {
    return Env().GetPaths().m_strXMLPath + std::string(name) + ".dat";
}

bool IsPlainText(std::string_view name) {
    return CSaveLoad::WhyNotATourName(name).empty();
}

/// A saved file's text ends before the zeros that fill the file up; nothing when there are none.
std::optional<std::string> TextBeforeFill(const std::vector<uint8_t>& data) {
    const auto terminator = std::ranges::find(data, 0);
    if (terminator == data.end()) return std::nullopt;
    return std::string(data.begin(), terminator);
}

/// A default file that is there and yet gives no text is as broken as one whose text is: fatal, in the same words. A
/// missing one is only absent. False.
bool ReportUnreadableDataFile(const std::string& name) {
    const std::string fault = DescribeFileFault(name);
    if (fault == kFileMissing) return false;
    const CXmlDocumentScope scope(name);
    ReportXmlFault("the file " + std::string(fault));
    return false;
}

/// The defaults always hold something inside their root.
void CheckDefaultSettings(std::string_view document, const std::string& name) {
    const CXmlDocumentScope scope(name);
    CheckSettingsText(document);
}

/// The default tour's text; nothing when it is missing. One that is there but gives no text, or whose text is broken,
/// is fatal, as such a default global file is.
std::optional<std::string> ReadDefaultTour() {
    const std::string name = CSaveLoad::GetDefaultTourFile();
    std::optional<std::string> document = CSaveLoad::ReadDataFile(name);
    if (!document) {
        ReportUnreadableDataFile(name);
    } else if (!IsWellFormedXml(*document)) {
        const CXmlDocumentScope scope(name);
        ReportXmlFault(kNotXml);
    } else {
        CheckDefaultSettings(*document, name);
    }
    return document;
}

/// YYMMDDhhmm as MM/DD/YY.
std::string FormatStampDate(int64_t stamp) {
    const auto field = [stamp](int64_t divisor) { return static_cast<int>(stamp / divisor % 100); };
    return Format("%02d/%02d/%02d", field(1'000'000), field(10'000), field(100'000'000));
}

}  // namespace

CSaveLoad::CSaveLoad() {
    for (int32_t slot = 0; slot < kTourSlotCount; ++slot) m_summaries.emplace_back(slot);
}

void CSaveLoad::RegisterSection(ISaveable& section) {
    if (section.GetScope() == kScopeGlobal && std::ranges::count(m_sections, &section) == 0) {
        m_sections.push_back(&section);
    }
}

void CSaveLoad::RegisterStores() {
    if (!m_saver) return;
    m_saver->RegisterStore({kStoreGlobal, "Global", true, "Global", "", kSaveDocumentSize});
    m_saver->RegisterStore({kStoreTour, "Tour", false, "*", kTourExtension, kSaveDocumentSize});
}

bool CSaveLoad::SaveGlobalData() {
    if (kTourSlots.Contains(m_currentSlot)) m_summaries[m_currentSlot].SetDateToday();
    CSaveDocument document = MakeGlobalDocument();
    // The options and the list of tours are never lost for want of room: the hall of fame gives way, its least
    // needed entries first, as few as will make the text fit.
    if (const size_t size = document.GetText().size(); size >= kSaveDocumentSize) {
        const size_t leftOut = HallOfFame().LeaveOut(size - (kSaveDocumentSize - 1));
        document = MakeGlobalDocument();
        if (leftOut > 0 && m_reportedSaving.insert("the hall of fame gave way").second) {
            ReportProblem(
                Format("Saved games: the file \"global\" would pass its %u bytes, so the %zu least of the "
                       "hall of fame's entries (the last places of its lists, the oldest first) are left "
                       "out.",
                       kSaveDocumentSize, leftOut));
        }
    }
    return WriteUserFile(GetGlobalFileName(true), document, kStoreGlobal);
}

CSaveDocument CSaveLoad::MakeGlobalDocument() const {
    CSaveDocument document;
    document.WriteHeader("tour");
    document.Open("global_data");
    for (int32_t slot = 0; slot < kTourSlotCount; ++slot) {
        CTourSummary summary = m_summaries[slot];
        if (slot == m_currentSlot) summary.SetCompletedChallenges(m_tour.CountCompletedChallenges());
        summary.Save(document);
    }
    for (const ISaveable* section : m_sections) section->Save(document);
    m_locks.Save(document);
    document.Close("global_data", "");
    return document;
}

bool CSaveLoad::LoadGlobalData(bool fromUser) {
    const std::string name = GetGlobalFileName(fromUser);
    if (!fromUser) {
        const std::optional<std::string> document = ReadDataFile(name);
        if (!document) return ReportUnreadableDataFile(name);
        CheckDefaultSettings(*document, name);
        return ApplyGlobalDocument(*document, name, CXmlDocumentScope::kStrict).empty();
    }
    if (!(m_saver && m_saver->ExistsSync(name, kStoreGlobal))) return false;
    const bool loaded = ApplyUserFile(name, kStoreGlobal, [&](const std::string& document) {
        const std::string fault = ApplyGlobalDocument(document, name, CXmlDocumentScope::kLenient);
        // The defaults make good its loss.
        if (!fault.empty()) ResetGlobalData();
        return fault;
    });
    if (!loaded) return false;
    m_recoveredTours |= RecoverTourSlots();
    return true;
}

bool CSaveLoad::LoadGlobal() {
    if (!LoadGlobalData(true)) {
        if (!LoadGlobalData(false)) return false;
        // A lost or damaged global document must not lose the tours, whose files are whole.
        RecoverTourSlots();
        m_recoveredTours = true;
    }
    return !std::exchange(m_recoveredTours, false) || SaveGlobalData();
}

std::string CSaveLoad::ApplyGlobalDocument(std::string_view document, const std::string& name,
                                           CXmlDocumentScope::Mode mode) {
    std::string mended;
    if (mode == CXmlDocumentScope::kLenient && !IsWellFormedXml(document)) {
        if (!MendUserDocument(name, document, mended)) return kNotXml;
        document = mended;
    }
    const CXmlDocumentScope scope(name, mode);
    const bool loaded =
        std::ranges::all_of(m_summaries, [&](CTourSummary& summary) { return summary.Load(document); }) &&
        std::ranges::all_of(m_sections, [&](ISaveable* section) { return section->Load(document); }) &&
        m_locks.Load(document);
    if (!scope.GetFault().empty()) return scope.GetFault();
    return loaded ? std::string() : "a section could not be read";
}

void CSaveLoad::ResetGlobalData() {
    for (CTourSummary& summary : m_summaries) summary.Clear();
    m_locks = {};
    HallOfFame() = {};
}

std::string CSaveLoad::GetGlobalFileName(bool fromUser) {
    return fromUser ? "global" : GetDataFileName("global");
}

std::string CSaveLoad::GetDefaultTourFile() {
    return GetDataFileName(IsInTutorial() ? "tutorial" : "tour");
}

std::optional<std::string> CSaveLoad::ReadDataFile(std::string_view fileName) {
    const std::optional<std::vector<uint8_t>> bytes = GetSystemPtr<CStreamManager>()->ReadFile(fileName);
    if (!bytes || bytes->empty() || bytes->size() >= kSaveDocumentSize) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::string_view CSaveLoad::WhyNotATourName(std::string_view name) {
    if (name.empty()) return "it is empty";
    if (std::ranges::any_of(name, [](uint8_t c) { return c < ' '; })) return "it holds a control character";
    CSaveDocument probe;
    probe.WriteString("name", name);
    // Being escaped, the name can break the document only with bytes that the reader takes for no text.
    if (!IsWellFormedXml(probe.GetText())) return "it is not UTF-8";
    return probe.IsStorable() ? "" : "it is too long";
}

const CTourSummary& CSaveLoad::GetTourSummary(int32_t slot) const {
    static const CTourSummary kFree(kNoTourSlot);
    return kTourSlots.Contains(slot) ? m_summaries[slot] : kFree;
}

int32_t CSaveLoad::CountTours() const {
    return static_cast<int32_t>(std::ranges::count_if(m_summaries, &CTourSummary::IsInUse));
}

bool CSaveLoad::IsTourNameTaken(std::string_view name) const {
    return std::ranges::any_of(m_summaries, [name](const CTourSummary& summary) {
        return summary.IsInUse() && summary.GetTourName() == name;
    });
}

bool CSaveLoad::NewTour(std::string_view name) {
    const auto free = std::ranges::find_if_not(m_summaries, &CTourSummary::IsInUse);
    if (free == m_summaries.end() || !IsPlainText(name) || IsTourNameTaken(name)) return false;
    return StartTour(static_cast<int32_t>(free - m_summaries.begin()), name);
}

bool CSaveLoad::NewUnsavedTour(std::string_view name) {
    return IsPlainText(name) && StartTour(kNoTourSlot, name);
}

bool CSaveLoad::LoadTour(int32_t slot, bool isNew) {
    if (!kTourSlots.Contains(slot)) return false;
    std::string name = m_summaries[slot].GetTourName();
    if (!isNew) return m_summaries[slot].IsInUse() && AdoptTour(slot, name, ReadUserTour(name), false);
    // All free slots have one name, and two tours of one name would share a file.
    while (!m_summaries[slot].IsInUse() && IsTourNameTaken(name)) name += ' ' + std::to_string(slot + 1);
    return AdoptTour(slot, name, ReadDefaultTour(), true);
}

bool CSaveLoad::SaveTour() {
    if (!GetTourSummary(m_currentSlot).IsInUse() || IsInTutorial()) return false;
    CTourSummary& summary = m_summaries[m_currentSlot];
    summary.SetDateToday();
    CSaveDocument document;
    document.WriteHeader(summary.GetTourName());
    document.Open("tour_info");
    m_tour.Save(document);
    document.Close("tour_info");
    return WriteUserFile(summary.GetTourName(), document, kStoreTour) && SaveGlobalData();
}

bool CSaveLoad::ClearTourSlot(int32_t slot) {
    if (!kTourSlots.Contains(slot)) return false;
    m_summaries[slot].Clear();
    if (m_currentSlot == slot) m_currentSlot = kNoTourSlot;
    return true;
}

void CSaveLoad::MoveTourSlot(int32_t destination, int32_t source) {
    if (destination == source || !kTourSlots.Contains(source) || !ClearTourSlot(destination)) return;
    m_summaries[destination].TakeFrom(m_summaries[source]);
    if (m_currentSlot == source) m_currentSlot = destination;
}

void CSaveLoad::DeleteTourFile(int32_t slot) {
    if (m_saver) m_saver->Delete(GetTourSummary(slot).GetTourName(), kStoreTour);
}

bool CSaveLoad::RecoverTourSlots() {
    std::vector<ormo::SavedFile> files;
    if (!m_saver || !m_saver->ListSync(files, kStoreTour)) return false;
    bool recovered = false;
    // Oldest first, as the slots were taken.
    std::ranges::sort(files, {}, [](const ormo::SavedFile& file) { return std::tie(file.stamp, file.name); });
    for (const ormo::SavedFile& file : files) {
        if (IsTourNameTaken(file.name)) continue;
        const auto free = std::ranges::find_if_not(m_summaries, &CTourSummary::IsInUse);
        // A name that cannot be stored keeps a file out whether a slot is free or not, so that is what it is told.
        const std::string_view unfit = WhyNotATourName(file.name);
        if (free == m_summaries.end() || !unfit.empty()) {
            ReportUnlistedTour(file.name, unfit);
            continue;
        }
        recovered = true;
        free->Take(file.name);
        free->SetDate(FormatStampDate(file.stamp));
        // A damaged one is asked about, and keeps its slot so that it can be deleted.
        const std::optional<std::string> document = ReadUserFile(file.name, kStoreTour);
        free->SetCompletedChallenges(document ? CTourData::CountCompletedChallenges(*document) : 0);
    }
    return recovered;
}

void CSaveLoad::ReportUnlistedTour(const std::string& name, std::string_view unfit) {
    if (!m_reportedUnlisted.insert(name).second) return;
    // A control character would be lost in the message.
    std::string shown;
    for (const char c : name + kTourExtension)
        shown += static_cast<uint8_t>(c) < ' ' ? Format("\\x%02X", static_cast<int>(c)) : std::string(1, c);
    ReportProblem(unfit.empty()
                      ? Format("Saved games: the tour file \"%s\" is not listed, since all %d slots are taken; "
                               "the file is kept.",
                               shown.c_str(), kTourSlotCount)
                      : Format("Saved games: the tour file \"%s\" is not listed, since its name cannot be "
                               "shown or stored (%.*s); the file is kept.",
                               shown.c_str(), static_cast<int>(unfit.size()), unfit.data()));
}

bool CSaveLoad::StartTour(int32_t slot, std::string_view name) {
    if (!AdoptTour(slot, std::string(name), ReadDefaultTour(), true)) return false;
    for (int32_t character = 0; character < kCharacterCount; ++character) m_tour.SetSkaterSelections(character, {});
    CustomSkaterRecord skater = CustomSkaterRecord::Fetch();
    skater.firstName = "CUSTOM";
    skater.lastName = "KID";
    skater.birthMonth = 1;
    skater.birthDay = 29;
    skater.Store();
    return true;
}

bool CSaveLoad::AdoptTour(int32_t slot, const std::string& name, const std::optional<std::string>& document,
                          bool isNew) {
    if (!document || !IsWellFormedXml(*document)) return false;
    if (isNew && slot != kNoTourSlot) m_summaries[slot].Take(name);
    m_currentSlot = slot;
    m_tourLoaded = true;
    HallOfFame().SetPlayerName(name);
    Unlockables().ResetItems(m_locks.GetNames());
    {
        // The default tour is the game's data; a saved one is the player's, whose bad values cost only themselves.
        const CXmlDocumentScope file(isNew ? GetDefaultTourFile() : name + kTourExtension,
                                     isNew ? CXmlDocumentScope::kStrict : CXmlDocumentScope::kLenient);
        // A bad value in it is said and costs only itself.
        (void)m_tour.Load(*document);
    }
    // Catches up on an unlock that the last run ended before saving. Only now: what it saves must be the whole tour.
    if (!isNew) Unlockables().EvaluateUnlocks({});
    Unlockables().KeepUnlockedAll();
    Unlockables().ApplySongStates();
    return true;
}

bool CSaveLoad::ApplyUserFile(std::string_view name, SaveStoreId store,
                              const std::function<std::string(const std::string&)>& apply) {
    const std::string fileName = std::string(name) + (store == kStoreTour ? kTourExtension : "");
    for (;;) {
        std::vector<uint8_t> data;
        if (!m_saver || !m_saver->LoadSync(name, data, store)) return false;
        const std::optional<std::string> text = TextBeforeFill(data);
        const std::string fault = text ? apply(*text) : "its text has no end";
        if (fault.empty()) return true;
        // Whole bytes with a broken text: the same as a damaged file. Said once for what the file holds, though the
        // main menu reads the global file each time it shows.
        const std::string said = Format("The saved file \"%s\" is damaged: %s", fileName.c_str(), fault.c_str());
        if (m_reportedDamage.insert(said + '\0' + std::to_string(std::hash<std::string_view>()(ormo::AsText(data))))
                .second)
            ReportProblem(said);
        if (!m_saver->ReportDamagedSync(name, store)) return false;
    }
}

std::optional<std::string> CSaveLoad::ReadUserTour(std::string_view name) {
    std::optional<std::string> tour;
    // Unreadable, or given up on: the tour stays none.
    (void)ApplyUserFile(name, kStoreTour, [&](const std::string& document) {
        std::string mended = document;
        if (!IsWellFormedXml(document) && !MendUserDocument(std::string(name) + kTourExtension, document, mended))
            return std::string(kNotXml);
        tour = std::move(mended);
        return std::string();
    });
    return tour;
}

bool CSaveLoad::MendUserDocument(const std::string& fileName, std::string_view document, std::string& mended) {
    std::optional<MendedDocument> mending = MendPlayersDocument(fileName, document);
    if (mending) mended = std::move(mending->text);
    return mending.has_value();
}

std::optional<std::string> CSaveLoad::ReadUserFile(std::string_view name, SaveStoreId store) {
    std::vector<uint8_t> data;
    if (!m_saver || !m_saver->LoadSync(name, data, store)) return std::nullopt;
    return TextBeforeFill(data);
}

bool CSaveLoad::WriteUserFile(std::string_view name, const CSaveDocument& document, SaveStoreId store) {
    if (!m_saver) return false;
    if (!document.IsStorable()) {
        // Said each time, as the saver says its own failures: nothing on the screen says that the game no longer saves.
        const size_t size = document.GetText().size();
        ReportProblem(size >= kSaveDocumentSize
                          ? Format("Saved games: \"%.*s\" is not saved, since its text of %zu bytes is too long for "
                                   "its file, which holds %u.",
                                   static_cast<int>(name.size()), name.data(), size, kSaveDocumentSize - 1)
                          : Format("Saved games: \"%.*s\" is not saved, since its text would not read back as XML.",
                                   static_cast<int>(name.size()), name.data()));
        return false;
    }
    const std::vector<uint8_t> data(document.GetText().begin(), document.GetText().end());
    return m_saver->SaveSync(name, data, store);
}

LockState GetTourLockState(std::string_view name) {
    const CTourData* tour = SaveLoad().GetCurrentTour();
    return tour ? tour->GetLockState(name) : kLockInvalid;
}

CSaveLoad& SaveLoad() {
    static CSaveLoad saveLoad;
    return saveLoad;
}

}  // namespace zb_skateboarding
