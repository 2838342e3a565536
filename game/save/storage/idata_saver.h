/// Storage for saved games. An operation is started and then polled once a frame, so that the game keeps drawing while
/// the player is asked about a failure. One operation runs at a time: starting another replaces it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ormo {

class IDSDialogSystem;

/// A kind of saved file.
struct DataStore {
    int32_t id = 0;
    std::string name;
    bool singleFile = false;
    std::string pattern;  ///< The names that a listing finds, with '*' and '?'.
    std::string extension;
    uint32_t size = 0;  ///< Bytes of data in each file.
};

struct SavedFile {
    std::string name;
    int64_t stamp = 0;  ///< When it was written, in universal time, as the decimal digits YYMMDDhhmm.
};

enum PollResult : int32_t { kPollBusy, kPollSucceeded, kPollFailed };

class IDataSaver {
public:
    virtual ~IDataSaver() = default;

    /// An id that no store has stands for the first one registered.
    void RegisterStore(DataStore store) { m_stores.push_back(std::move(store)); }
    /// Borrowed. Without one, an operation that would have to ask fails.
    void SetDialogSystem(IDSDialogSystem* dialogSystem) { m_dialogSystem = dialogSystem; }
    /// Runs before each poll of a synchronous operation.
    void SetIdleCallback(std::function<void()> callback) { m_idleCallback = std::move(callback); }

    /// Copies `data` and fills it up with zeros to the store's size; more than that fails. A failure leaves the old
    /// file. Once the player has given up on one save, every later one fails at once.
    virtual void Save(std::string_view name, std::span<const uint8_t> data, int32_t storeId) = 0;
    /// `data`, like `files` below, must outlive the operation, and changes only on success.
    virtual void Load(std::string_view name, std::vector<uint8_t>& data, int32_t storeId) = 0;
    /// Succeeds when the file exists.
    virtual void Exists(std::string_view name, int32_t storeId) = 0;
    virtual void List(std::vector<SavedFile>& files, int32_t storeId) = 0;
    /// Asks the player first, and fails when they refuse.
    virtual void Delete(std::string_view name, int32_t storeId) = 0;
    /// Asks about a file whose bytes are whole but whose content is not, as about one whose bytes are damaged.
    /// Succeeds when the player wants to try reading it again.
    virtual void ReportDamaged(std::string_view name, int32_t storeId) = 0;
    /// Busy while paused and before the first operation. An ended operation keeps answering its result.
    virtual PollResult Poll() = 0;

    /// The operations run to their end. When the idle callback starts another, the waiting one is finished first.
    [[nodiscard]] bool SaveSync(std::string_view name, std::span<const uint8_t> data, int32_t storeId);
    [[nodiscard]] bool LoadSync(std::string_view name, std::vector<uint8_t>& data, int32_t storeId);
    [[nodiscard]] bool ExistsSync(std::string_view name, int32_t storeId);
    [[nodiscard]] bool ListSync(std::vector<SavedFile>& files, int32_t storeId);
    [[nodiscard]] bool DeleteSync(std::string_view name, int32_t storeId);
    [[nodiscard]] bool ReportDamagedSync(std::string_view name, int32_t storeId);

    void Pause() { m_paused = true; }
    void Resume() { m_paused = false; }
    [[nodiscard]] bool IsPaused() const { return m_paused; }

protected:
    DataStore GetStore(int32_t storeId) const;
    IDSDialogSystem* GetDialogSystem() const { return m_dialogSystem; }
    /// To be called before an operation replaces the current one.
    void FinishAwaitedOperation();

private:
    [[nodiscard]] bool Await();
    void PollAwaitedOperation();
    void Idle() const;

    std::vector<DataStore> m_stores;
    IDSDialogSystem* m_dialogSystem = nullptr;
    std::function<void()> m_idleCallback;
    bool m_paused = false;
    /// Where the synchronous call that waits for the current operation wants its result.
    std::optional<bool>* m_awaitedResult = nullptr;
};

}  // namespace ormo
