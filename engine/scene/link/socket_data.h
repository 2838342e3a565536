/// The payloads of the editor link: small records that write themselves as bytes and read themselves back.
///
/// Every number is big-endian. A payload is a header part, every 16-bit length and count in layout order, followed by
/// a body part, every value and text in layout order; a derived layout appends to both parts of its base. Texts travel
/// without a terminator. Low and high are whole numbers on the wire: a fraction is cut off when they are written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/container/sequence.h"
#include "engine/core/event/event_types.h"

namespace ormo {

class CByteReader;
class CByteWriter;

/// The most bytes of a payload, and of any one text: its sizes travel in 16 bits.
constexpr size_t kMaxPayloadSize = 0xffff;

/// The base layout: a name.
class CSocketData {
public:
    CSocketData(uint32_t eventClass, uint32_t eventType) : messageClass(eventClass), messageType(eventType) {}
    CSocketData() = default;
    virtual ~CSocketData() = default;

    /// The encoded payload, which the record also keeps until the next call. Null when a text, the count of indexes
    /// or the whole would not fit its 16-bit size.
    OrmoPtr<IByteSeq> ToBytes();
    /// False for null and for a payload shorter than its own lengths announce; the record is then partly read.
    /// Bytes after the record are ignored.
    [[nodiscard]] bool FromBytes(const IByteSeq* bytes);

    virtual size_t HeaderSize() const { return 2; }
    virtual size_t BodySize() const { return name.size(); }
    virtual void WriteHeader(CByteWriter& writer) const;
    virtual void WriteBody(CByteWriter& writer) const;
    virtual void ReadHeader(CByteReader& reader);
    virtual void ReadBody(CByteReader& reader);
    /// Whether every text and count fits its 16-bit size.
    [[nodiscard]] virtual bool FitsSizes() const { return name.size() <= kMaxPayloadSize; }

    std::string name;
    uint32_t messageClass = CLASS_TWEAKABLES;
    uint32_t messageType = 0;

protected:
    /// A text of `length` bytes, up to its first zero; an empty one leaves `text` as it was.
    static void ReadText(CByteReader& reader, uint16_t length, std::string& text);
    /// The same for a value, which is a number or a text that the game takes whole: only zeros may follow its first
    /// zero, and one that goes on after it fails the reader, and so the record.
    static void ReadValueText(CByteReader& reader, uint16_t length, std::string& text);

private:
    uint16_t m_uNameLength = 0;
    OrmoPtr<IByteSeq> m_pEncoded;
};

/// Adds a list of indexes.
class CSocketArrayData : public CSocketData {
public:
    using CSocketData::CSocketData;

    size_t HeaderSize() const override { return CSocketData::HeaderSize() + 2; }
    size_t BodySize() const override { return CSocketData::BodySize() + 4 * indexes.size(); }
    void WriteHeader(CByteWriter& writer) const override;
    void WriteBody(CByteWriter& writer) const override;
    void ReadHeader(CByteReader& reader) override;
    void ReadBody(CByteReader& reader) override;
    [[nodiscard]] bool FitsSizes() const override {
        return CSocketData::FitsSizes() && indexes.size() <= kMaxPayloadSize;
    }

    std::vector<uint32_t> indexes;

private:
    uint16_t m_uCount = 0;
};

/// Adds what the tool shows of one tweakable.
class CSocketPropInfoData : public CSocketData {
public:
    using CSocketData::CSocketData;

    size_t HeaderSize() const override { return CSocketData::HeaderSize() + 2; }
    size_t BodySize() const override { return CSocketData::BodySize() + kFixedBodySize + text.size(); }
    void WriteHeader(CByteWriter& writer) const override;
    void WriteBody(CByteWriter& writer) const override;
    void ReadHeader(CByteReader& reader) override;
    void ReadBody(CByteReader& reader) override;
    [[nodiscard]] bool FitsSizes() const override { return CSocketData::FitsSizes() && text.size() <= kMaxPayloadSize; }

    uint32_t index = 0;
    uint32_t typeCode = 8;
    uint32_t kind = 0;
    std::string text;
    float low = 0;
    float high = 0;
    int32_t extra = 0;

private:
    static constexpr size_t kFixedBodySize = 24;  // index, type code, kind, low, high, extra

    uint16_t m_uTextLength = 0;
};

/// Adds a value as text. A value whose text goes on after a zero is refused: FromBytes answers false.
class CSocketPropValueData : public CSocketPropInfoData {
public:
    using CSocketPropInfoData::CSocketPropInfoData;

    size_t HeaderSize() const override { return CSocketPropInfoData::HeaderSize() + 2; }
    size_t BodySize() const override { return CSocketPropInfoData::BodySize() + value.size(); }
    void WriteHeader(CByteWriter& writer) const override;
    void WriteBody(CByteWriter& writer) const override;
    void ReadHeader(CByteReader& reader) override;
    void ReadBody(CByteReader& reader) override;
    [[nodiscard]] bool FitsSizes() const override {
        return CSocketPropInfoData::FitsSizes() && value.size() <= kMaxPayloadSize;
    }

    std::string value;

private:
    uint16_t m_uValueLength = 0;
};

/// The messages of the link, each fixing its event type.
struct CRequestTweakableUpdateList : CSocketData {
    CRequestTweakableUpdateList() : CSocketData(CLASS_TWEAKABLES, TWK_REQUEST_UPDATE_LIST) {}
};
struct CResponseTweakableUpdateList : CSocketPropInfoData {
    CResponseTweakableUpdateList() : CSocketPropInfoData(CLASS_TWEAKABLES, TWK_RESPONSE_UPDATE_LIST) {}
};
struct CRequestTweakableValues : CSocketArrayData {
    CRequestTweakableValues() : CSocketArrayData(CLASS_TWEAKABLES, TWK_REQUEST_TWEAKABLE_VALUES) {}
};
struct CResponseTweakablePropertyValue : CSocketPropValueData {
    CResponseTweakablePropertyValue() : CSocketPropValueData(CLASS_TWEAKABLES, TWK_RESPONSE_PROPERTY_VALUE) {}
};
struct CRequestTweakableChangeValueOnServer : CSocketPropValueData {
    CRequestTweakableChangeValueOnServer()
        : CSocketPropValueData(CLASS_TWEAKABLES, TWK_REQUEST_CHANGE_PROP_VALUE_ON_SERVER) {}
};

}  // namespace ormo
