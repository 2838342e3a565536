// The payloads of the editor link.

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/link/socket_data.h"

namespace ormo {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using Bytes = std::vector<uint8_t>;

// A refused encoding gives empty bytes here, so a comparison with the expected bytes fails where a
// null pointer would have been followed.
Bytes Encode(CSocketData& record) {
    const OrmoPtr<IByteSeq> bytes = record.ToBytes();
    return bytes ? Bytes(bytes->begin(), bytes->end()) : Bytes();
}

OrmoPtr<IByteSeq> Seq(const Bytes& bytes) {
    return CreateObject<CByteSeq>(bytes);
}

// The 16-bit lengths and counts come first, high byte first, and the contents follow in order. For
// the second record that is 2 + 2 bytes of header, 13 of name and 2 * 4 of indexes, 25 together.
TEST(LinkRecords, EncodeAsTheToolExpects) {
    CRequestTweakableUpdateList update;
    update.name = "update";
    EXPECT_THAT(Encode(update), ElementsAre(0x00, 0x06, 'u', 'p', 'd', 'a', 't', 'e'));
    EXPECT_EQ(update.messageClass, CLASS_TWEAKABLES);
    EXPECT_EQ(update.messageType, TWK_REQUEST_UPDATE_LIST);

    CRequestTweakableValues values;
    values.name = "Value Request";
    values.indexes = {1, 3};
    Bytes expected = {0x00, 0x0d, 0x00, 0x02};
    for (const char c : std::string("Value Request")) expected.push_back(static_cast<uint8_t>(c));
    for (const uint8_t index : {1, 3}) expected.insert(expected.end(), {0, 0, 0, index});
    EXPECT_THAT(Encode(values), ElementsAreArray(expected));
    EXPECT_EQ(values.HeaderSize() + values.BodySize(), 25u);

    // The three lengths are those of name, text and value: 1, 2 and 1. The numbers lie between the
    // texts as 32-bit words, and -3 goes out in two's complement as ff ff ff fd.
    CResponseTweakablePropertyValue response;
    response.name = "n";
    response.index = 2;
    response.typeCode = 6;
    response.kind = 2;
    response.text = "tx";
    response.low = -3;
    response.high = 10;
    response.extra = 5;
    response.value = "v";
    EXPECT_THAT(Encode(response), ElementsAre(0, 1, 0, 2, 0, 1, 'n', 0, 0, 0, 2, 0, 0, 0, 6, 0, 0, 0, 2, 't', 'x', 0xff,
                                              0xff, 0xff, 0xfd, 0, 0, 0, 10, 0, 0, 0, 5, 'v'));
    EXPECT_EQ(response.messageType, TWK_RESPONSE_PROPERTY_VALUE);
}

TEST(LinkRecords, ReadBackWhatTheyWrite) {
    CRequestTweakableChangeValueOnServer sent;
    sent.name = "gravity";
    // More than 16 bits can hold, so an index cut short on the way would show.
    sent.index = 70000;
    sent.typeCode = 6;
    sent.kind = 1;
    // The last sign takes two bytes in UTF-8, so the length to carry is 6 bytes and not 5
    // characters.
    sent.text = "cm/s\xc2\xb2";
    sent.extra = -9;
    sent.value = "2.5";
    CRequestTweakableChangeValueOnServer read;
    ASSERT_TRUE(read.FromBytes(Seq(Encode(sent))));
    EXPECT_EQ(read.name, sent.name);
    EXPECT_EQ(read.index, sent.index);
    EXPECT_EQ(read.typeCode, sent.typeCode);
    EXPECT_EQ(read.kind, sent.kind);
    EXPECT_EQ(read.text, sent.text);
    EXPECT_EQ(read.extra, sent.extra);
    EXPECT_EQ(read.value, sent.value);

    CRequestTweakableValues indexes;
    indexes.indexes = {0, 7, 0xffffffff};
    CRequestTweakableValues indexesRead;
    indexesRead.indexes = {42};  // replaced, not appended to
    ASSERT_TRUE(indexesRead.FromBytes(Seq(Encode(indexes))));
    EXPECT_THAT(indexesRead.indexes, ElementsAre(0, 7, 0xffffffff));
}

// A limit is a float in the record but a signed 32-bit number on the wire. The fraction is cut
// toward zero: 2.7 becomes 2, and -2.7 becomes -2 where rounding down would give -3.
TEST(LinkRecords, CarryLimitsAsSignedWholeNumbers) {
    CResponseTweakableUpdateList sent;
    sent.low = 2.7f;
    sent.high = -1.0f;
    CResponseTweakableUpdateList read;
    ASSERT_TRUE(read.FromBytes(Seq(Encode(sent))));
    EXPECT_EQ(read.low, 2.0f);
    EXPECT_EQ(read.high, -1.0f);

    sent.low = -2.7f;
    sent.high = 1e20f;  // beyond 32 bits: held to the largest
    ASSERT_TRUE(read.FromBytes(Seq(Encode(sent))));
    EXPECT_EQ(read.low, -2.0f);
    // As a float this constant is 2147483648, and so is the largest 32-bit number once it is read
    // back into a float; the two compare equal.
    EXPECT_EQ(read.high, 2147483647.0f);
}

// Two zero lengths take 4 bytes and the fixed numbers 24. Reading leaves a field alone when its
// length is zero, so a record that is read into twice can keep a text of the first reading.
TEST(LinkRecords, EmptyTextsTakeNoBytesAndKeepWhatWasThere) {
    CResponseTweakableUpdateList sent;
    EXPECT_EQ(Encode(sent).size(), 4u + 24u);
    CResponseTweakableUpdateList read;
    read.text = "before";
    ASSERT_TRUE(read.FromBytes(Seq(Encode(sent))));
    EXPECT_EQ(read.name, "");
    EXPECT_EQ(read.text, "before");
    EXPECT_EQ(read.typeCode, 8u);

    // A text ends at its first zero byte; a value refuses to go on after one (see the tweakables' tests).
    const Bytes zeroInside = {0, 3, 'a', 0, 'b'};
    CSocketData named;
    ASSERT_TRUE(named.FromBytes(Seq(zeroInside)));
    EXPECT_EQ(named.name, "a");
}

TEST(LinkRecords, RefusePayloadsShorterThanTheirLengths) {
    CResponseTweakablePropertyValue sent;
    sent.name = "key";
    sent.text = "text";
    sent.value = "value";
    const Bytes whole = Encode(sent);
    // The whole takes 6 bytes of lengths, 24 of numbers and 3 + 4 + 5 of texts, so the 42 sizes
    // from 0 to 41 must each be refused.
    for (size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        CResponseTweakablePropertyValue read;
        EXPECT_FALSE(read.FromBytes(Seq(Bytes(whole.begin(), whole.begin() + size))));
    }
    CResponseTweakablePropertyValue read;
    EXPECT_FALSE(read.FromBytes(nullptr));

    // 65535 indexes announced, two given.
    CRequestTweakableValues values;
    // The announced indexes would need 262140 bytes and 8 are there. The list must stay empty, not
    // hold the two that could be read.
    EXPECT_FALSE(values.FromBytes(Seq({0, 0, 0xff, 0xff, 0, 0, 0, 1, 0, 0, 0, 2})));
    EXPECT_TRUE(values.indexes.empty());
}

TEST(LinkRecords, RefuseToEncodeWhatTheirSizesCannotSay) {
    const std::string tooLong(kMaxPayloadSize + 1, 'x');
    // The last case has two texts that fit singly; together with the lengths and numbers they pass
    // the limit, so the sum has to be checked too.
    const std::vector<std::function<void(CResponseTweakablePropertyValue&)>> kOversize = {
        [&](auto& r) { r.name = tooLong; },
        [&](auto& r) { r.text = tooLong; },
        [&](auto& r) { r.value = tooLong; },
        [&](auto& r) { r.value = r.text = std::string(kMaxPayloadSize / 2, 'x'); },
    };
    for (const auto& makeOversize : kOversize) {
        CResponseTweakablePropertyValue record;
        record.value = "old";
        // Encoding works before the change, so the refusal comes from the oversize field, and
        // bytes of the earlier encoding must not be handed out for it.
        ASSERT_TRUE(record.ToBytes());
        makeOversize(record);
        EXPECT_FALSE(record.ToBytes());
    }
    CRequestTweakableValues values;
    values.indexes.resize(kMaxPayloadSize + 1);
    EXPECT_FALSE(values.ToBytes());
}

}  // namespace
}  // namespace ormo
