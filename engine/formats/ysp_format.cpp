/*
 * Converts spline files between bytes and YspContents. One set of visiting functions lists the
 * fields in file order, and the decoder and the encoder each pass in their own callback, so that
 * both directions keep the same layout. Behind the header come the names, then the points.
 */
#include "engine/formats/ysp_format.h"

#include "engine/core/io/byte_reader.h"
#include "engine/core/io/byte_writer.h"

namespace ormo {
namespace {

constexpr int32_t kVersion = 2;
constexpr int32_t kVersionWithoutHandles = 1;
constexpr size_t kReservedBytes = 32;
constexpr size_t kSplineRecordSize = 48;
constexpr size_t kPointSizeWithoutHandles = 80;

/// Calls `visit` with each 32-bit field of `values`.
void VisitFields(const auto& visit, auto&... values) {
    // Breaks a value down into x, y and z, into the elements of a range, or leaves it whole.
    // Elements go straight to `visit`, so a range may hold only single fields.
    const auto visitOne = [&](auto& value) {
        if constexpr (requires { value.x; }) {
            for (auto* component : {&value.x, &value.y, &value.z}) visit(*component);
        } else if constexpr (requires { value.begin(); }) {
            for (auto& element : value) visit(element);
        } else {
            visit(value);
        }
    };
    (visitOne(values), ...);
}

void VisitHeader(const auto& visit, auto& header) {
    VisitFields(visit, header.count, header.flags, header.dirty, header.duration, header.namedPointCount, header.type,
                header.reserved);
}

void VisitPoint(const auto& visit, auto& point, int32_t version) {
    VisitFields(visit, point.target, point.extra, point.namedPointIndex, point.orientationMode, point.word2,
                point.position, point.up, point.flags, point.values);
    // Version 1 points end before the handles; reading these would swallow the start of the next
    // point.
    if (version != kVersionWithoutHandles) VisitFields(visit, point.handleOut, point.handleIn);
}

}  // namespace

std::optional<YspContents> DecodeYsp(std::span<const uint8_t> bytes) {
    CByteReader file(bytes);
    // bit_cast compiles only for fields of exactly four bytes.
    const auto read = [&]<class Field>(Field& field) { field = std::bit_cast<Field>(file.ReadU32()); };
    const uint32_t recordCount = file.ReadU32();
    const int32_t version = file.ReadI32();
    file.Skip(kReservedBytes);
    // A version of no known layout would be read as the newest one, and its points taken for what they are not.
    if (recordCount == 0 || (version != kVersion && version != kVersionWithoutHandles)) return std::nullopt;

    YspContents contents;
    file.Skip(sizeof(uint32_t));  // Reserved.
    VisitHeader(read, contents.header);
    // Zero records were refused above, so the subtraction can't wrap; three records skip 2 * 48 =
    // 96 bytes.
    file.Skip((recordCount - 1) * kSplineRecordSize);  // Only the first record counts.

    // Checked before the resize, so that a damaged count can't claim huge memory. A name takes at
    // least one byte, its terminator.
    if (!file.CanHold(contents.header.namedPointCount, 1)) return std::nullopt;
    contents.names.resize(contents.header.namedPointCount);
    for (std::string& name : contents.names) name = file.ReadTerminatedText();

    // The smaller size is a lower bound for both versions; version 2 points that run short are
    // caught by IsOk below.
    if (!file.CanHold(contents.header.count, kPointSizeWithoutHandles)) return std::nullopt;
    contents.points.resize(contents.header.count);
    for (SplinePointData& point : contents.points) VisitPoint(read, point, version);
    if (!file.IsOk()) return std::nullopt;
    return contents;
}

std::vector<uint8_t> EncodeYsp(const YspContents& contents) {
    // A copy, whose counts are taken from the lists, whatever the header in `contents` says.
    SplineHeader header = contents.header;
    header.count = static_cast<int32_t>(contents.points.size());
    header.namedPointCount = static_cast<int32_t>(contents.names.size());

    CByteWriter file;
    const auto write = [&](auto field) { file.WriteU32(std::bit_cast<uint32_t>(field)); };
    file.WriteU32(1);  // Records.
    file.WriteI32(kVersion);
    // 32 + 4 = 36 zeros, which the decoder passes in two skips.
    file.WriteZeros(kReservedBytes + sizeof(uint32_t));
    VisitHeader(write, header);
    for (const std::string& name : contents.names) file.WriteTerminatedText(name);
    // Contents read from a version 1 file are written as version 2, with handles.
    for (const SplinePointData& point : contents.points) VisitPoint(write, point, kVersion);
    return file.TakeBytes();
}

}  // namespace ormo
