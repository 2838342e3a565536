#include "engine/scene/link/tweakable_client.h"

#include <algorithm>

#include "engine/core/property/property_value.h"
#include "engine/scene/link/socket_data.h"

namespace ormo {

bool CTweakableClient::Open() {
    if (!CTweakableBase::Open()) return false;
    const auto proxy = CreateObject<CEventReceiverProxy<CTweakableClient>>(this, &CTweakableClient::HandleEvent);
    return Listen(proxy) && StartTimer(GetReceiver());
}

const CTweakableClient::TweakableListEntry* CTweakableClient::Find(uint32_t position) const {
    return position < m_entries.size() ? &m_entries[position] : nullptr;
}

template <class T, class Field>
T CTweakableClient::Get(uint32_t position, Field field, T outside) const {
    const TweakableListEntry* entry = Find(position);
    return entry ? T(entry->*field) : outside;
}

uint32_t CTweakableClient::GetIndex(uint32_t position) const {
    return Get<uint32_t>(position, &TweakableListEntry::index, 0);
}

std::optional<std::string_view> CTweakableClient::GetName(uint32_t position) const {
    return Get<std::optional<std::string_view>>(position, &TweakableListEntry::name, std::nullopt);
}

uint32_t CTweakableClient::GetType(uint32_t position) const {
    return Get<uint32_t>(position, &TweakableListEntry::type, kPropertyString);
}

std::optional<std::string_view> CTweakableClient::GetValue(uint32_t position) const {
    return Get<std::optional<std::string_view>>(position, &TweakableListEntry::value, std::nullopt);
}

uint32_t CTweakableClient::GetKind(uint32_t position) const {
    return Get<uint32_t>(position, &TweakableListEntry::kind, kTweakablePlain);
}

std::optional<std::string_view> CTweakableClient::GetText(uint32_t position) const {
    return Get<std::optional<std::string_view>>(position, &TweakableListEntry::text, std::nullopt);
}

float CTweakableClient::GetLow(uint32_t position) const {
    return Get<float>(position, &TweakableListEntry::low, 0.0f);
}

float CTweakableClient::GetHigh(uint32_t position) const {
    return Get<float>(position, &TweakableListEntry::high, 0.0f);
}

int32_t CTweakableClient::GetExtra(uint32_t position) const {
    return Get<int32_t>(position, &TweakableListEntry::extra, 1);
}

bool CTweakableClient::IsWatched(uint32_t position) const {
    const auto* entry = Find(position);
    return entry && entry->watched;
}

bool CTweakableClient::SetWatched(uint32_t position, bool watched) {
    if (position >= m_entries.size()) return false;
    m_entries[position].watched = watched;
    return true;
}

bool CTweakableClient::RequestUpdateList() {
    CRequestTweakableUpdateList request;
    request.name = "update";
    return SendRecord(request, GetIdentity());
}

bool CTweakableClient::ChangeValue(uint32_t position, std::string_view text) {
    const auto* entry = Find(position);
    if (!entry) return false;
    CRequestTweakableChangeValueOnServer request;
    request.name = entry->name;
    request.index = entry->index;
    request.typeCode = entry->type;
    request.value = text;
    return SendRecord(request, GetIdentity());
}

void CTweakableClient::Poll() {
    const bool wasOpen = GetSocket() && !GetSocket()->IsClosed();
    PollSocket();
    if (wasOpen && (!GetSocket() || GetSocket()->IsClosed())) Notify(m_uListMessage);
}

int32_t CTweakableClient::HandleEvent(const Event& event) {
    if (!IsSocketConnected()) return kEventPassed;
    if (event.Is(CLASS_TIMER, TIMER_TICK)) return RequestValues();
    if (event.eventClass != CLASS_TWEAKABLES) return kEventPassed;
    const OrmoPtr<IByteSeq> payload = QueryPtr<IByteSeq>(event.object1);
    switch (event.eventType) {
        case TWK_RESPONSE_UPDATE_LIST: return AddListEntry(payload);
        case TWK_RESPONSE_PROPERTY_VALUE: return StoreValue(payload);
        default: return kEventPassed;
    }
}

int32_t CTweakableClient::RequestValues() {
    // Sent with no entries too: it tells the game, which drops a silent peer, that the tool is still there.
    CRequestTweakableValues request;
    request.name = "Value Request";
    for (const TweakableListEntry& entry : m_entries) {
        if (entry.watched) request.indexes.push_back(entry.index);
    }
    // A link that dropped shows as closed at the next pump.
    (void)SendRecord(request, GetIdentity());
    return kEventConsumed;
}

int32_t CTweakableClient::AddListEntry(const IByteSeq* payload) {
    CResponseTweakableUpdateList response;
    if (!response.FromBytes(payload)) return kEventPassed;
    // A second list is appended as it comes: the tool asked for it.
    m_entries.push_back({.index = response.index,
                         .name = response.name,
                         .type = response.typeCode,
                         .kind = response.kind,
                         .text = response.text,
                         .low = response.low,
                         .high = response.high,
                         .extra = response.extra});
    Notify(m_uListMessage);
    return kEventConsumed;
}

int32_t CTweakableClient::StoreValue(const IByteSeq* payload) {
    CResponseTweakablePropertyValue response;
    if (!response.FromBytes(payload)) return kEventPassed;
    const auto found = std::ranges::find(m_entries, response.index, &TweakableListEntry::index);
    if (found == m_entries.end()) return kEventPassed;
    const bool changed = found->value != response.value;
    found->value = std::move(response.value);
    if (changed) Notify(m_uValueMessage);
    return kEventConsumed;
}

void CTweakableClient::Notify(uint32_t message) const {
    if (m_notify && message != 0) m_notify(message);
}

}  // namespace ormo
