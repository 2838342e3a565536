#include "engine/scene/link/socket_data.h"

#include <cmath>
#include <limits>

#include "engine/core/io/byte_reader.h"
#include "engine/core/io/byte_writer.h"
#include "engine/core/system/system.h"

namespace ormo {
namespace {

constexpr std::endian kWireOrder = std::endian::big;

uint16_t SizeField(size_t size) {
    return static_cast<uint16_t>(size);
}

/// Cut toward zero, and held to what 32 bits can say.
int32_t ToWireWhole(float value) {
    if (std::isnan(value)) return 0;
    const double whole = std::trunc(static_cast<double>(value));
    if (whole <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (whole >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(whole);
}

}  // namespace

OrmoPtr<IByteSeq> CSocketData::ToBytes() {
    m_pEncoded.Reset();
    const size_t size = HeaderSize() + BodySize();
    const auto system = GetSystemPtr<CSystem>();
    if (!FitsSizes() || size > kMaxPayloadSize || !system) return nullptr;
    OrmoPtr<IByteSeq> bytes = system->CreateByteSeq();
    if (!bytes) return nullptr;

    CByteWriter writer(kWireOrder);
    WriteHeader(writer);
    WriteBody(writer);
    bytes->Assign(writer.GetBytes());
    m_pEncoded = bytes;
    return bytes;
}

bool CSocketData::FromBytes(const IByteSeq* bytes) {
    if (!bytes) return false;
    CByteReader reader(bytes->Items(), kWireOrder);
    ReadHeader(reader);
    ReadBody(reader);
    return reader.IsOk();
}

void CSocketData::WriteHeader(CByteWriter& writer) const {
    writer.WriteU16(SizeField(name.size()));
}

void CSocketData::WriteBody(CByteWriter& writer) const {
    writer.WriteBytes(AsBytes(name));
}

void CSocketData::ReadHeader(CByteReader& reader) {
    m_uNameLength = reader.ReadU16();
}

void CSocketData::ReadBody(CByteReader& reader) {
    ReadText(reader, m_uNameLength, name);
}

void CSocketData::ReadText(CByteReader& reader, uint16_t length, std::string& text) {
    if (length == 0) return;
    const std::string_view read = reader.ReadText(length);
    if (reader.IsOk()) text = read;
}

void CSocketData::ReadValueText(CByteReader& reader, uint16_t length, std::string& text) {
    if (length == 0) return;
    const std::string_view field = AsText(reader.ReadBytes(length));
    const std::string_view read = field.substr(0, field.find('\0'));
    // A zero may end the text, as a peer's terminator, but no more may follow it: "6\0abc" is no value 6.
    if (field.find_first_not_of('\0', read.size()) != std::string_view::npos) reader.Fail();
    if (reader.IsOk()) text = read;
}

void CSocketArrayData::WriteHeader(CByteWriter& writer) const {
    CSocketData::WriteHeader(writer);
    writer.WriteU16(SizeField(indexes.size()));
}

void CSocketArrayData::WriteBody(CByteWriter& writer) const {
    CSocketData::WriteBody(writer);
    for (const uint32_t index : indexes) writer.WriteU32(index);
}

void CSocketArrayData::ReadHeader(CByteReader& reader) {
    CSocketData::ReadHeader(reader);
    m_uCount = reader.ReadU16();
}

void CSocketArrayData::ReadBody(CByteReader& reader) {
    CSocketData::ReadBody(reader);
    indexes.clear();
    if (!reader.CanHold(m_uCount, sizeof(uint32_t))) return;
    indexes.reserve(m_uCount);
    for (uint16_t i = 0; i < m_uCount; ++i) indexes.push_back(reader.ReadU32());
}

void CSocketPropInfoData::WriteHeader(CByteWriter& writer) const {
    CSocketData::WriteHeader(writer);
    writer.WriteU16(SizeField(text.size()));
}

void CSocketPropInfoData::WriteBody(CByteWriter& writer) const {
    CSocketData::WriteBody(writer);
    writer.WriteU32(index);
    writer.WriteU32(typeCode);
    writer.WriteU32(kind);
    writer.WriteBytes(AsBytes(text));
    writer.WriteI32(ToWireWhole(low));
    writer.WriteI32(ToWireWhole(high));
    writer.WriteI32(extra);
}

void CSocketPropInfoData::ReadHeader(CByteReader& reader) {
    CSocketData::ReadHeader(reader);
    m_uTextLength = reader.ReadU16();
}

void CSocketPropInfoData::ReadBody(CByteReader& reader) {
    CSocketData::ReadBody(reader);
    index = reader.ReadU32();
    typeCode = reader.ReadU32();
    kind = reader.ReadU32();
    ReadText(reader, m_uTextLength, text);
    // Signed, as written: a limit of -1 comes back as -1.
    low = static_cast<float>(reader.ReadI32());
    high = static_cast<float>(reader.ReadI32());
    extra = reader.ReadI32();
}

void CSocketPropValueData::WriteHeader(CByteWriter& writer) const {
    CSocketPropInfoData::WriteHeader(writer);
    writer.WriteU16(SizeField(value.size()));
}

void CSocketPropValueData::WriteBody(CByteWriter& writer) const {
    CSocketPropInfoData::WriteBody(writer);
    writer.WriteBytes(AsBytes(value));
}

void CSocketPropValueData::ReadHeader(CByteReader& reader) {
    CSocketPropInfoData::ReadHeader(reader);
    m_uValueLength = reader.ReadU16();
}

void CSocketPropValueData::ReadBody(CByteReader& reader) {
    CSocketPropInfoData::ReadBody(reader);
    ReadValueText(reader, m_uValueLength, value);
}

}  // namespace ormo
