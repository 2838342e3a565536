/*
 * Turns operations that are started and then polled into calls that block until there is a result.
 * Each such call starts its operation, then waits in Await, which alternates the idle callback
 * with Poll. m_awaitedResult points at the waiting call's result and is null once that is written.
 */
#include "game/save/storage/idata_saver.h"

#include <algorithm>
#include <utility>

namespace ormo {

bool IDataSaver::SaveSync(std::string_view name, std::span<const uint8_t> data, int32_t storeId) {
    Save(name, data, storeId);
    return Await();
}

bool IDataSaver::LoadSync(std::string_view name, std::vector<uint8_t>& data, int32_t storeId) {
    Load(name, data, storeId);
    return Await();
}

bool IDataSaver::ExistsSync(std::string_view name, int32_t storeId) {
    Exists(name, storeId);
    return Await();
}

bool IDataSaver::ListSync(std::vector<SavedFile>& files, int32_t storeId) {
    List(files, storeId);
    return Await();
}

bool IDataSaver::DeleteSync(std::string_view name, int32_t storeId) {
    Delete(name, storeId);
    return Await();
}

bool IDataSaver::ReportDamagedSync(std::string_view name, int32_t storeId) {
    ReportDamaged(name, storeId);
    return Await();
}

DataStore IDataSaver::GetStore(int32_t storeId) const {
    const auto store = std::ranges::find(m_stores, storeId, &DataStore::id);
    if (store != m_stores.end()) return *store;
    return m_stores.empty() ? DataStore() : m_stores.front();
}

// Drives the waiting call's operation to its end before its state is overwritten; returns at once
// when nothing waits.
void IDataSaver::FinishAwaitedOperation() {
    while (m_awaitedResult) {
        PollAwaitedOperation();
        if (m_awaitedResult) Idle();
    }
}

bool IDataSaver::Await() {
    std::optional<bool> result;
    m_awaitedResult = &result;
    while (!result) {
        Idle();
        // The idle callback may have started another operation, which finishes this one first and
        // clears m_awaitedResult. Polling then would ask about the new operation and write through
        // null.
        if (!result) PollAwaitedOperation();
    }
    m_awaitedResult = nullptr;
    return *result;
}

void IDataSaver::PollAwaitedOperation() {
    const PollResult result = Poll();
    if (result != kPollBusy) *std::exchange(m_awaitedResult, nullptr) = result == kPollSucceeded;
}

void IDataSaver::Idle() const {
    if (m_idleCallback) m_idleCallback();
}

}  // namespace ormo
