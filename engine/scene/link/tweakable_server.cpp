/*
 * Keeps the game's registered values in one ordered list and answers the tool's three requests
 * about them. Registration wraps a stretch of game storage or a component's property in an
 * IProperty and appends it under a unique key. HandleEvent then decodes the requests: a list
 * request sends a description of each entry, a value request sends current values as text, and a
 * change request parses a text and writes it back. In the messages an entry is known by its
 * position, so the order of m_entries matters to both sides.
 */
#include "engine/scene/link/tweakable_server.h"

#include <algorithm>
#include <charconv>
#include <concepts>

#include "engine/core/io/text.h"
#include "engine/core/property/property_value.h"
#include "engine/scene/component/icomponent.h"
#include "engine/scene/link/socket_data.h"
#include "engine/scene/link/tweakable_properties.h"
#include "engine/scene/object/igame_object.h"

namespace ormo {
namespace {

/// Whether a changed value of a numeric type is one whole number, between any white space: a typo would otherwise
/// read as 0 or as the digits before it.
bool IsNumberText(uint32_t type, std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(kWhiteSpace);
    // Blank text is a valid string but no number.
    if (first == std::string_view::npos) return type == kPropertyString;
    text = text.substr(first, text.find_last_not_of(kWhiteSpace) + 1 - first);
    // from_chars takes no leading plus, so " +12 " is cut down to "12" before it is parsed.
    if (text.starts_with('+')) text.remove_prefix(1);
    bool whole = true;  // A text is always one.
    VisitNumericType(type, [&]<typename T>(T) {
        std::conditional_t<std::floating_point<T>, double, int64_t> value{};
        // For "12a" the parse stops at the 'a', so end falls short and the text is refused; "1.5"
        // fails the same way for an integer type.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Out of range is still a number; the range is checked apart.
        whole = end == text.data() + text.size() && error != std::errc::invalid_argument;
    });
    return whole;
}

}  // namespace

// The base makes the socket before the receiver is attached; if either step fails, the open as a
// whole fails.
bool CTweakableServer::Open() {
    if (!CTweakableBase::Open()) return false;
    return Listen(CreateObject<CEventReceiverProxy<CTweakableServer>>(this, &CTweakableServer::HandleEvent));
}

// Compares the whole key, case included, and reads each property without a null test, which
// AddEntry makes possible.
bool CTweakableServer::IsRegistered(std::string_view key) const {
    return std::ranges::any_of(m_entries,
                               [&](const TweakableEntry& entry) { return entry.property->GetName() == key; });
}

// New entries go in at the end, so right after a success m_entries.back() is the new one; the
// registrations with a text or a range rely on that.
bool CTweakableServer::AddEntry(OrmoPtr<IProperty> property) {
    if (!property) return false;
    m_entries.push_back({.property = std::move(property)});
    return true;
}

// The entry refers to the game's storage and doesn't own it, so the storage must stay in place
// until the key is unregistered.
bool CTweakableServer::RegisterProperty(std::string_view key, uint32_t type, TweakableStorage storage) {
    if (IsRegistered(key)) return false;
    const OrmoPtr<CMemberProperty> property = CreateObject<CMemberProperty>();
    return property && property->Init(key, type, storage) && AddEntry(property);
}

bool CTweakableServer::RegisterPropertyWithText(std::string_view key, uint32_t type, TweakableStorage storage,
                                                std::string_view text) {
    if (!RegisterProperty(key, type, storage)) return false;
    m_entries.back().kind = kTweakableWithText;
    m_entries.back().text = text;
    return true;
}

bool CTweakableServer::RegisterPropertyWithRange(std::string_view key, uint32_t type, TweakableStorage storage,
                                                 float low, float high, int32_t extra) {
    if (!RegisterProperty(key, type, storage)) return false;
    TweakableEntry& entry = m_entries.back();
    entry.kind = kTweakableWithRange;
    entry.low = low;
    entry.high = high;
    entry.extra = extra;
    return true;
}

bool CTweakableServer::RegisterComponent(IGameObject& object, IComponent& component) {
    bool registered = false;
    const OrmoPtr<CPropertySeq> properties = component.GetPropertyNames();
    // A component without a property list counts as one with no properties.
    for (const OrmoPtr<IProperty>& property : properties ? properties->Items() : std::span<OrmoPtr<IProperty>>()) {
        if (!property || property->GetName().empty()) continue;
        // For an object "door", a component of type 3 and a property "speed" the key is
        // "door;3;speed". Two objects of the same name give the same keys, and the later ones are
        // refused as duplicates.
        const std::string key = Format("%s;%d;%s", object.GetName().c_str(), static_cast<int>(component.GetType()),
                                       property->GetName().c_str());
        const OrmoPtr<CComponentPropertyLink> link = CreateObject<CComponentPropertyLink>();
        registered =
            !IsRegistered(key) && link && link->Init(key, &object, component.GetType(), *property) && AddEntry(link);
    }
    return registered;
}

bool CTweakableServer::RegisterComponentProperties(IGameObject* object, ComponentKind kind) {
    // The object's name opens each key, so an object without one can't be registered.
    if (!object || object->GetName().empty()) return false;
    // An object has one component of a kind at most; asking for it by kind also reaches the built-in "info" and "pos".
    const OrmoPtr<IComponent> component = object->GetComponent(kind);
    return component && RegisterComponent(*object, *component);
}

bool CTweakableServer::RegisterObjectProperties(IGameObject* object) {
    if (!object || object->GetName().empty()) return false;
    bool registered = false;
    // With CGameObject this walk covers the stored components; the ones GetComponent makes on
    // demand aren't in the list.
    const OrmoPtr<CComponentSeq> components = object->GetComponents();
    for (const OrmoPtr<IComponent>& component : *components) {
        if (component) registered = RegisterComponent(*object, *component);
    }
    return registered;
}

bool CTweakableServer::Unregister(std::string_view key) {
    const auto found =
        std::ranges::find_if(m_entries, [&](const TweakableEntry& entry) { return entry.property->GetName() == key; });
    if (found == m_entries.end()) return false;
    // The entries behind this one move down a place and take new indexes: when A leaves A, B, C,
    // then B becomes 0 and C becomes 1.
    m_entries.erase(found);
    return true;
}

bool CTweakableServer::UnregisterAll() {
    m_entries.clear();
    return true;
}

// An event of another class or type, or one whose payload can't be decoded, is reported as passed
// and changes nothing here.
int32_t CTweakableServer::HandleEvent(const Event& event) {
    if (!IsSocketConnected() || event.eventClass != CLASS_TWEAKABLES) return kEventPassed;
    const OrmoPtr<IByteSeq> payload = QueryPtr<IByteSeq>(event.object1);
    switch (event.eventType) {
        case TWK_REQUEST_UPDATE_LIST: return AnswerUpdateList(payload);
        case TWK_REQUEST_TWEAKABLE_VALUES: return AnswerValues(payload);
        case TWK_REQUEST_CHANGE_PROP_VALUE_ON_SERVER: return ApplyChange(payload);
        default: return kEventPassed;
    }
}

// The index must be in range; both callers see to that. The index and type code sent here are also
// what a change request uses to name its entry.
void CTweakableServer::Describe(uint32_t index, CSocketPropInfoData& record) const {
    const TweakableEntry& entry = m_entries[index];
    record.name = entry.property->GetName();
    record.index = index;
    record.typeCode = entry.property->GetType();
    record.kind = entry.kind;
    record.text = entry.text;
    record.low = entry.low;
    record.high = entry.high;
    record.extra = entry.extra;
}

int32_t CTweakableServer::AnswerUpdateList(const IByteSeq* payload) {
    if (CRequestTweakableUpdateList request; !request.FromBytes(payload)) return kEventPassed;
    // The connection is tested on each round because it may drop between two sends. An empty list
    // sends nothing, and the request still counts as consumed.
    for (uint32_t index = 0; index < m_entries.size() && IsSocketConnected(); ++index) {
        CResponseTweakableUpdateList response;
        Describe(index, response);
        // A link that dropped shows as closed at the next pump.
        (void)SendRecord(response, GetIdentity());
    }
    return kEventConsumed;
}

int32_t CTweakableServer::AnswerValues(const IByteSeq* payload) {
    CRequestTweakableValues request;
    if (!request.FromBytes(payload)) return kEventPassed;
    bool answered = false;
    for (const uint32_t index : request.indexes) {
        // An index past the end is skipped and the rest are still answered.
        if (index >= m_entries.size()) continue;
        const TweakableEntry& entry = m_entries[index];
        // Read once: a component entry finds its component anew, and has no value once that is gone.
        const OrmoPtr<IByteSeq> value = entry.property->GetValue();
        const std::optional<std::string> text = value ? ValueToText(entry.property->GetType(), value) : std::nullopt;
        if (!text) continue;
        CResponseTweakablePropertyValue response;
        Describe(index, response);
        response.value = *text;
        // SendRecord stands first so that it runs for each value; with answered in front, the
        // first success would stop the later sends.
        answered = SendRecord(response, GetIdentity()) || answered;
    }
    return answered ? kEventConsumed : kEventPassed;
}

// A request that can't be decoded or names no entry is passed on, while one whose value is refused
// is still consumed.
int32_t CTweakableServer::ApplyChange(const IByteSeq* payload) {
    CRequestTweakableChangeValueOnServer request;
    if (!request.FromBytes(payload) || request.index >= m_entries.size()) return kEventPassed;
    const OrmoPtr<IProperty>& property = m_entries[request.index].property;
    // Bytes of another type would be taken for this one's when their widths match.
    if (request.typeCode != property->GetType()) return kEventConsumed;
    // No number would read as 0, and a number that doesn't fit would wrap into some other value.
    if (!IsNumberText(property->GetType(), request.value) || !TextFitsType(property->GetType(), request.value))
        return kEventConsumed;
    // SetValue takes bytes, not text, so the text is parsed into a fresh sequence first. For a
    // member property, SetValue also tests whether a string fits its storage.
    const OrmoPtr<IByteSeq> value = CreateObject<CByteSeq>();
    TextToValue(property->GetType(), request.value, value);
    (void)property->SetValue(value);  // A number of its own type, checked above; the tool is told nothing either way.
    return kEventConsumed;
}

}  // namespace ormo
