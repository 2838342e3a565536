/*
 * Checks typed properties through their text form, their raw value bytes and their limits, then
 * the lookup between component kinds and names. A property owns a value object whose bytes can
 * also be read and written directly, and the tests use that to show where storage is shared and
 * where it is copied.
 */
#include "engine/core/property/property.h"

#include <gmock/gmock.h>

#include <cmath>

#include "engine/core/property/component_kind.h"

namespace ormo {
namespace {

TEST(Property, ReadsAndWritesEachTypeAsText) {
    // Integers keep their low bits: 300 - 256 = 44 and 40000 - 65536 = -25536. A uint32 prints as
    // signed. 16777217 is 2^24 + 1, which a float can't hold, so the double must not pass through
    // one. "a b" takes 4 bytes with its terminator.
    const struct {
        const char* type;
        uint32_t size;
        const char *zero, *given, *stored;
    } kCases[] = {
        {"int8", 1, "0", "300", "44"},
        {"uint8", 1, "0", "-1", "255"},
        {"int16", 2, "0", "40000", "-25536"},
        {"uint16", 2, "0", "+40000", "40000"},
        {"int32", 4, "0", "  -12xyz", "-12"},
        {"uint32", 4, "0", "4294967295", "-1"},
        {"float", 4, "0.000000", "5e-1", "0.500000"},
        {"double", 8, "0.000000", "16777217", "16777217.000000"},
        {"string", 4, "", "a b", "a b"},
    };
    for (const auto& [type, size, zero, given, stored] : kCases) {
        SCOPED_TRACE(type);
        const auto property = CreateObject<CProperty>();
        ASSERT_TRUE(property->Init("p", FindPropertyType(type).value()));
        EXPECT_EQ(PropertyValueToText(property), zero);
        EXPECT_TRUE(SetPropertyFromText(property, given));
        EXPECT_EQ(PropertyValueToText(property), stored);
        EXPECT_EQ(property->GetValue()->GetSize(), size);
    }
}

TEST(Property, RefusesTheWrongWidthAndBoundsEveryRead) {
    const auto number = MakeProperty("n", int32_t{7});
    EXPECT_FALSE(SetPropertyValue(number, int16_t{1}));
    EXPECT_EQ(GetPropertyValue<int32_t>(number), 7);

    const auto unterminated = CreateObject<CByteSeq>(std::vector<uint8_t>{'h', 'i'});
    const auto text = MakeProperty("t", "");
    EXPECT_TRUE(text->SetValue(unterminated));
    EXPECT_EQ(PropertyValueToText(text), "hi");
    // Two bytes are there for an eight-byte read: 'h' is 0x68 and comes lowest, 'i' is 0x69, and
    // the missing ones count as zero.
    EXPECT_EQ(ReadInt64(unterminated), 0x6968u);
}

TEST(Property, ClampsByItsTypeAndTheFlags) {
    const auto property = MakeProperty("p", 9.0f);
    const auto store = [&](float value) {
        return (void)SetPropertyValue(property, value), GetPropertyValue<float>(property);
    };
    const auto limits = MakeLimits(0.0f, 5.0f);
    property->SetLimits(limits);
    property->SetLimits(MakeLimits<uint32_t>(1, 2));  // another type: ignored
    // Setting limits leaves the present value alone; clamping happens at the next store.
    EXPECT_EQ(GetPropertyValue<float>(property), 9);
    EXPECT_EQ(store(-1.5f), 0);
    EXPECT_EQ(store(7), 5);
    EXPECT_TRUE(std::isnan(store(NAN)));
    // The property refers to this same limits object, so the changed flags apply at once and 7
    // passes the maximum of 5.
    limits->SetFlags(kLimitMinimum);
    EXPECT_EQ(store(7), 7);

    // Compared as signed, these bits would be -1 and clamp to 1.
    const auto allBits = MakeValue(UINT32_MAX);
    ClampToLimits(allBits, MakeLimits<uint32_t>(1, 2));
    EXPECT_EQ(ReadValue<uint32_t>(allBits), 2u);
}

TEST(Property, ClonesAndCopiesDontShareBytes) {
    const auto source = MakeProperty("p", 1);
    source->SetDescriptor("described");
    source->SetLimits(MakeLimits(0, 9));
    const auto clone = source->Clone();
    const auto copy = MakeProperty("q", 0u);
    EXPECT_TRUE(CopyPropertyValue(source, copy));
    EXPECT_TRUE(PropertyValuesEqual(source, clone));
    EXPECT_FALSE(PropertyValuesEqual(source, copy));  // the types differ
    // The two zeros differ in their bits, so floats must be compared as numbers.
    EXPECT_TRUE(PropertyValuesEqual(MakeProperty("a", 0.0f), MakeProperty("b", -0.0f)));

    // Writes past the property into its value object; a clone or copy sharing it would change too.
    WriteValue(2, source->GetValue());
    EXPECT_FALSE(PropertyValuesEqual(source, clone));
    EXPECT_EQ(GetPropertyValue<uint32_t>(copy), 1u);
    EXPECT_EQ(clone->GetDescriptor(), "described");
    // A clone takes the descriptor along but not the limits.
    EXPECT_FALSE(clone->GetLimits());
}

TEST(ComponentKind, IsNamedWithCase) {
    EXPECT_EQ(GetComponentKind("menuTransition"), 16u);
    EXPECT_EQ(GetComponentKind("info"), 19u);
    EXPECT_EQ(GetComponentKind("Graphic"), kComponentNone);
    EXPECT_EQ(GetComponentKind(""), kComponentNone);
    EXPECT_EQ(GetComponentKindName(20), "pos");
    // 18 is a gap between named kinds and 21 lies past the last one; both give an empty name.
    EXPECT_EQ(GetComponentKindName(18), "");
    EXPECT_EQ(GetComponentKindName(21), "");
}

}  // namespace
}  // namespace ormo
