/// Saved games as files in one folder of the user's documents: the store's data, then its CRC-32, little-endian.
/// Names are case-sensitive, and whatever a name holds, it is one file inside that folder.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "game/save/storage/idata_saver.h"
#include "game/save/storage/ids_dialog_system.h"
#include "platform/os/file_system.h"

namespace ormo {

class CDataSaverPCHardDisk : public IDataSaver {
public:
    /// Makes the folder `company`/`product` in the user's documents. When that fails, so do the operations.
    CDataSaverPCHardDisk(std::string_view company, std::string_view product);

    void Save(std::string_view name, std::span<const uint8_t> data, int32_t storeId) override;
    void Load(std::string_view name, std::vector<uint8_t>& data, int32_t storeId) override;
    void Exists(std::string_view name, int32_t storeId) override;
    void List(std::vector<SavedFile>& files, int32_t storeId) override;
    void Delete(std::string_view name, int32_t storeId) override;
    void ReportDamaged(std::string_view name, int32_t storeId) override;
    PollResult Poll() override;

    /// Swaps the characters that file systems reserve, `*?<>:"/|\`, for the bytes 0xF5 to 0xFD, which UTF-8 never
    /// uses. A name that is UTF-8 decodes as it stands. Files written before hold the bytes 0x80 to 0x88 in their
    /// place: those decode too, where they belong to no UTF-8 letter.
    static std::string EncodeFileName(std::string_view name);
    /// The name in the form of the files written before.
    static std::string EncodeFormerFileName(std::string_view name);
    static std::string DecodeFileName(std::string_view fileName);

private:
    enum Operation { kNone, kSave, kLoad, kExists, kList, kDelete, kReportDamaged };
    enum Step { kBegin, kSucceeded, kFailed, kAsking, kDeleting };

    struct Question {
        std::string message;
        std::span<const DSAnswer> answers;
        bool shown = false;
    };

    void Start(Operation operation, std::string_view name, int32_t storeId);
    Step Begin();
    Step WriteFile();
    Step ReadFile();
    Step ListFiles();
    Step RemoveFile();

    Step Ask(std::string message, std::span<const DSAnswer> answers);
    Step AwaitAnswer();

    /// Whether the folder holds a file of exactly that name. Without it, `why` says so: the folder's reason when it
    /// can't be read, else "it is missing".
    [[nodiscard]] bool HasFile(const std::string& fileName, std::string* why = nullptr);
    /// The folder's entries. None when it can't be read: that is told once, and `unreadableWhy` says why.
    std::vector<platform::FileInfo> ListEntries(std::string* unreadableWhy = nullptr);
    std::string GetFilePath() const { return m_root + '/' + m_fileName; }
    [[nodiscard]] static bool MakeDir(std::string_view path);
    std::optional<uint64_t> GetDiskFreeSpace() const;

    std::string m_root;  ///< Empty when the user has no documents folder.
    bool m_abandoned = false;
    bool m_reportedUnreadable = false;
    std::set<std::string> m_reportedUnreadableNames;  ///< files not listed for their names, told once each

    Operation m_operation = kNone;
    Step m_step = kBegin;
    DataStore m_store;
    std::string m_name;  ///< As the player knows it.
    std::string m_fileName;
    Question m_question;
    std::vector<uint8_t> m_fileToWrite;
    std::vector<uint8_t>* m_loadedData = nullptr;
    std::vector<SavedFile>* m_listedFiles = nullptr;
};

}  // namespace ormo
