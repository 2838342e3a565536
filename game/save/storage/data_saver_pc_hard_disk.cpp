#include "game/save/storage/data_saver_pc_hard_disk.h"

#include <algorithm>
#include <utility>

#include "engine/core/io/text.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/util/game_util.h"
#include "game/save/storage/crc32.h"
#include "platform/os/clock.h"
#include "platform/os/file.h"
#include "platform/os/file_system.h"
#include "platform/os/user_folders.h"

namespace ormo {
namespace {

constexpr std::string_view kReservedCharacters = "*?<>:\"/|\\";
// Bytes that UTF-8 never uses, so that no name that is UTF-8 as it stands can be taken for one that holds them.
constexpr std::string_view kStandInBytes = "\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD";
// Those of the files written before, which UTF-8 uses inside its letters: one is read as a stand-in only where it
// belongs to no letter.
constexpr std::string_view kFormerStandInBytes = "\x80\x81\x82\x83\x84\x85\x86\x87\x88";

constexpr size_t kChecksumSize = 4;

constexpr DSAnswer kFailureAnswers[] = {kAnswerGiveUp, kAnswerTryAgain};
constexpr DSAnswer kConfirmationAnswers[] = {kAnswerConfirm, kAnswerRefuse};
/// The second button, which destroys nothing.
constexpr int32_t kPreselectedButton = 1;

// The reasons are the system's words, or a few of ours: "it is missing", "not a regular file".
constexpr char kNotEnoughSpace[] = "The disk is full. Saving the file \"%s\" needs %u bytes of free space.";
constexpr char kSpaceUnknown[] = "The free space on the disk could not be determined.";
constexpr char kWriteFailed[] = "The file \"%s\" could not be saved: %s.";
constexpr char kReadFailed[] = "The file \"%s\" could not be read: %s.";
constexpr char kFileDamaged[] = "The file \"%s\" is damaged and cannot be loaded.";
constexpr char kConfirmDeletion[] = "Do you really want to delete the %s \"%s\"?";  // the store's kind, the name
constexpr char kDeletionFailed[] = "The file \"%s\" could not be deleted: %s.";
constexpr char kFolderUnreadable[] =
    "Saved games: the folder \"%s\" could not be read (%s), so its tours are not listed.";
constexpr char kMissing[] = "it is missing";
constexpr char kUnreadableName[] =
    "Saved games: the file \"%s\" is not listed, since the game writes a character of its name in another way and so "
    "cannot read it; the file is kept.";
constexpr char kSavingAbandoned[] =
    "Saved games: \"%s\" is not saved, since saving was given up after an earlier failure.";
constexpr char kTooLong[] = "Saved games: \"%s\" is not saved, since it is too long for its file.";

std::string Translate(std::string_view text, std::string_view from, std::string_view to) {
    std::string translated(text);
    for (char& c : translated) {
        if (const size_t index = from.find(c); index != std::string_view::npos) c = to[index];
    }
    return translated;
}

/// The length of the UTF-8 letter that `text` begins with; 0 when it begins with none (also an overlong form, a
/// surrogate or a number past U+10FFFF).
size_t MeasureLetter(std::string_view text) {
    struct Form {
        uint8_t firstLead, lastLead, firstSecond, lastSecond;
        size_t length;
    };
    constexpr Form kForms[] = {
        {0x00, 0x7F, 0x00, 0xFF, 1}, {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3},
        {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3},
        {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
    };
    const auto byte = [text](size_t index) { return static_cast<uint8_t>(text[index]); };
    if (text.empty()) return 0;
    for (const Form& form : kForms) {
        if (byte(0) < form.firstLead || byte(0) > form.lastLead) continue;
        if (text.size() < form.length) return 0;
        if (form.length > 1 && (byte(1) < form.firstSecond || byte(1) > form.lastSecond)) return 0;
        for (size_t index = 2; index < form.length; ++index) {
            if ((byte(index) & 0xC0) != 0x80) return 0;
        }
        return form.length;
    }
    return 0;
}

/// `data` filled up to `size` bytes, and their checksum.
std::vector<uint8_t> MakeFileImage(std::span<const uint8_t> data, size_t size) {
    std::vector<uint8_t> file(data.begin(), data.end());
    file.resize(size);
    const uint32_t checksum = Crc32().Update(file);
    for (size_t byte = 0; byte < kChecksumSize; ++byte) file.push_back(static_cast<uint8_t>(checksum >> (8 * byte)));
    return file;
}

int64_t ToStamp(int64_t epochSeconds) {
    const platform::CalendarTime time = platform::ToUniversalTime(epochSeconds);
    int64_t stamp = 0;
    for (const int field : {time.year % 100, time.month, time.day, time.hour, time.minute}) stamp = stamp * 100 + field;
    return stamp;
}

}  // namespace

CDataSaverPCHardDisk::CDataSaverPCHardDisk(std::string_view company, std::string_view product)
    : m_root(platform::GetDocumentsFolder()) {
    if (!m_root.empty()) m_root.append("/").append(company).append("/").append(product);
    // A folder that can't be made fails each save, which tells the player.
    (void)MakeDir(m_root);
}

void CDataSaverPCHardDisk::Save(std::string_view name, std::span<const uint8_t> data, int32_t storeId) {
    Start(kSave, name, storeId);
    if (m_abandoned || data.size() > m_store.size) {
        // Said each time, since nothing on the screen says that the game no longer saves.
        zb_skateboarding::ReportProblem(Format(m_abandoned ? kSavingAbandoned : kTooLong, m_fileName.c_str()));
        m_step = kFailed;
    } else {
        m_fileToWrite = MakeFileImage(data, m_store.size);
    }
}

void CDataSaverPCHardDisk::Load(std::string_view name, std::vector<uint8_t>& data, int32_t storeId) {
    Start(kLoad, name, storeId);
    m_loadedData = &data;
}

void CDataSaverPCHardDisk::Exists(std::string_view name, int32_t storeId) {
    Start(kExists, name, storeId);
}

void CDataSaverPCHardDisk::List(std::vector<SavedFile>& files, int32_t storeId) {
    Start(kList, {}, storeId);
    m_listedFiles = &files;
}

void CDataSaverPCHardDisk::Delete(std::string_view name, int32_t storeId) {
    Start(kDelete, name, storeId);
}

void CDataSaverPCHardDisk::ReportDamaged(std::string_view name, int32_t storeId) {
    Start(kReportDamaged, name, storeId);
}

PollResult CDataSaverPCHardDisk::Poll() {
    if (IsPaused()) return kPollBusy;
    switch (m_step) {
        case kBegin: m_step = Begin(); break;
        case kAsking: m_step = AwaitAnswer(); break;
        case kDeleting: m_step = RemoveFile(); break;
        case kSucceeded:
        case kFailed: break;
    }
    if (m_step == kSucceeded) return kPollSucceeded;
    return m_step == kFailed ? kPollFailed : kPollBusy;
}

std::string CDataSaverPCHardDisk::EncodeFileName(std::string_view name) {
    return Translate(name, kReservedCharacters, kStandInBytes);
}

std::string CDataSaverPCHardDisk::EncodeFormerFileName(std::string_view name) {
    return Translate(name, kReservedCharacters, kFormerStandInBytes);
}

std::string CDataSaverPCHardDisk::DecodeFileName(std::string_view fileName) {
    std::string name;
    while (!fileName.empty()) {
        if (const size_t length = MeasureLetter(fileName); length > 0) {
            name.append(fileName.substr(0, length));
            fileName.remove_prefix(length);
            continue;
        }
        const char stray = fileName.front();
        fileName.remove_prefix(1);
        size_t index = kStandInBytes.find(stray);
        if (index == std::string_view::npos) index = kFormerStandInBytes.find(stray);
        name += index == std::string_view::npos ? stray : kReservedCharacters[index];
    }
    return name;
}

void CDataSaverPCHardDisk::Start(Operation operation, std::string_view name, int32_t storeId) {
    // The name is copied first: frames may run below, and change what it refers to.
    const DataStore store = GetStore(storeId);
    std::string plainName(name);
    const std::string fullName = plainName + store.extension;
    FinishAwaitedOperation();
    if (m_step == kAsking && m_question.shown && GetDialogSystem()) GetDialogSystem()->Close();
    m_operation = operation;
    m_step = kBegin;
    m_store = store;
    m_name = std::move(plainName);
    // A file written before keeps its name, so that it is read, saved and deleted as the tour that it was.
    m_fileName = EncodeFileName(fullName);
    const std::string former = EncodeFormerFileName(fullName);
    if (former != m_fileName && !HasFile(m_fileName) && HasFile(former)) m_fileName = former;
}

CDataSaverPCHardDisk::Step CDataSaverPCHardDisk::Begin() {
    switch (m_operation) {
        case kSave: return WriteFile();
        case kLoad: return ReadFile();
        case kExists: return HasFile(m_fileName) ? kSucceeded : kFailed;
        case kList: return ListFiles();
        case kDelete:
            return Ask(Format(kConfirmDeletion, ToLower(m_store.name).c_str(), m_name.c_str()), kConfirmationAnswers);
        case kReportDamaged: return Ask(Format(kFileDamaged, m_fileName.c_str()), kFailureAnswers);
        case kNone: break;
    }
    return kBegin;
}

CDataSaverPCHardDisk::Step CDataSaverPCHardDisk::WriteFile() {
    // Without its folder nothing can be saved, whatever the free space.
    std::string why = m_root.empty() ? "there is no documents folder" : platform::MakeFolderOrSayWhy(m_root);
    if (!why.empty()) return Ask(Format(kWriteFailed, m_fileName.c_str(), why.c_str()), kFailureAnswers);
    const std::optional<uint64_t> freeSpace = GetDiskFreeSpace();
    if (!freeSpace) return Ask(kSpaceUnknown, kFailureAnswers);
    if (*freeSpace < m_store.size) {
        return Ask(Format(kNotEnoughSpace, m_fileName.c_str(), m_store.size), kFailureAnswers);
    }
    if (platform::ReplaceFileNamed(m_root, m_fileName, m_fileToWrite, &why)) return kSucceeded;
    return Ask(Format(kWriteFailed, m_fileName.c_str(), why.c_str()), kFailureAnswers);
}

CDataSaverPCHardDisk::Step CDataSaverPCHardDisk::ReadFile() {
    std::string why;
    platform::CFile file;
    if (!HasFile(m_fileName, &why) || !file.Open(GetFilePath(), platform::CFile::kRead)) {
        if (why.empty()) why = file.DescribeFailure();
        return Ask(Format(kReadFailed, m_fileName.c_str(), why.c_str()), kFailureAnswers);
    }
    std::vector<uint8_t> bytes(m_store.size + kChecksumSize);
    const std::span<const uint8_t> data(bytes.data(), m_store.size);
    if (file.ReadAt(0, bytes) != bytes.size() || bytes != MakeFileImage(data, m_store.size)) {
        return Ask(Format(kFileDamaged, m_fileName.c_str()), kFailureAnswers);
    }
    m_loadedData->assign(data.begin(), data.end());
    return kSucceeded;
}

CDataSaverPCHardDisk::Step CDataSaverPCHardDisk::ListFiles() {
    const std::string pattern = m_store.pattern + m_store.extension;
    m_listedFiles->clear();
    for (const platform::FileInfo& entry : ListEntries()) {
        if (entry.isFolder || !zb_skateboarding::MatchesWildcard(entry.name, pattern)) continue;
        const std::string_view name(entry.name.data(), entry.name.size() - m_store.extension.size());
        // A name on the disk that holds a character which names are stored without could never be read back by its
        // listed name.
        const std::string decoded = DecodeFileName(name);
        if (EncodeFileName(decoded) != name && EncodeFormerFileName(decoded) != name) {
            if (m_reportedUnreadableNames.insert(entry.name).second) {
                zb_skateboarding::ReportProblem(Format(kUnreadableName, entry.name.c_str()));
            }
            continue;
        }
        m_listedFiles->push_back({decoded, ToStamp(entry.modified)});
    }
    return kSucceeded;
}

CDataSaverPCHardDisk::Step CDataSaverPCHardDisk::RemoveFile() {
    // A tour whose file has gone missing must still be deletable, or its slot is lost for good.
    std::string why;
    if (!HasFile(m_fileName) || platform::RemoveFile(GetFilePath(), &why)) return kSucceeded;
    return Ask(Format(kDeletionFailed, m_fileName.c_str(), why.c_str()), kFailureAnswers);
}

CDataSaverPCHardDisk::Step CDataSaverPCHardDisk::Ask(std::string message, std::span<const DSAnswer> answers) {
    m_question = {std::move(message), answers};
    return AwaitAnswer();
}

CDataSaverPCHardDisk::Step CDataSaverPCHardDisk::AwaitAnswer() {
    IDSDialogSystem* dialogs = GetDialogSystem();
    if (!dialogs) return kFailed;
    // Until the popup is up, the dialog system still holds the answer to the previous question.
    if (!m_question.shown) {
        m_question.shown = dialogs->Show(m_question.message, m_question.answers, kPreselectedButton);
        return kAsking;
    }
    const int32_t button = dialogs->GetAnswer();
    if (button < 0 || button >= std::ssize(m_question.answers)) return kAsking;
    const DSAnswer answer = m_question.answers[button];
    if (answer == kAnswerConfirm) return kDeleting;
    // The caller reads a file whose content is damaged again itself.
    if (answer == kAnswerTryAgain) return m_operation == kReportDamaged ? kSucceeded : kBegin;
    m_abandoned |= m_operation == kSave;
    return kFailed;
}

bool CDataSaverPCHardDisk::HasFile(const std::string& fileName, std::string* why) {
    // Asked for by its path, the file would also be found in another case. But a folder that can't be listed may still
    // let its files be reached by their names, and then one that is there must not be taken for lost and replaced.
    std::string unreadable;
    const std::vector<platform::FileInfo> entries = ListEntries(&unreadable);
    if (unreadable.empty() ? std::ranges::count(entries, fileName, &platform::FileInfo::name) > 0
                           : platform::GetFileInfo(m_root + '/' + fileName).has_value()) {
        return true;
    }
    if (why) *why = unreadable.empty() ? kMissing : unreadable;
    return false;
}

std::vector<platform::FileInfo> CDataSaverPCHardDisk::ListEntries(std::string* unreadableWhy) {
    if (m_root.empty()) return {};
    std::string why;
    std::optional<std::vector<platform::FileInfo>> entries = platform::ListFolder(m_root, &why);
    if (entries) {
        m_reportedUnreadable = false;
        return std::move(*entries);
    }
    // Told once while it stays so, since nothing on the screen shows that tours are missing.
    if (platform::FolderExists(m_root) && !std::exchange(m_reportedUnreadable, true)) {
        zb_skateboarding::ReportProblem(Format(kFolderUnreadable, m_root.c_str(), why.c_str()));
    }
    if (unreadableWhy) *unreadableWhy = why;
    return {};
}

bool CDataSaverPCHardDisk::MakeDir(std::string_view path) {
    return !path.empty() && platform::MakeFolder(path);
}

std::optional<uint64_t> CDataSaverPCHardDisk::GetDiskFreeSpace() const {
    return platform::GetFreeSpace(m_root);
}

}  // namespace ormo
