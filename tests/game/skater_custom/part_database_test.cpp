/*
 * Checks how part files become slots of items, and how a skater manager answers questions about
 * them. One fixture writes a tiny XML file into the sandbox and loads it as the custom skater's,
 * so each test controls the text being parsed. The other opens an unsaved tour and loads the
 * generated parts, which are then held against the cast table and the unlockables. Items of a slot
 * are numbered from zero, and an index past the last yields null, which ends the loops.
 */
#include <gmock/gmock.h>

#include <set>

#include "game/base/diagnostics/smoke_test.h"
#include "game/save/custom/custom_skater_manager.h"
#include "tests/support/game/saving_app.h"
#include "tests/support/platform/sandbox.h"
#include "tools/datagen/skater/model/cast.h"

namespace zb_skateboarding {
namespace {

class PartFile : public testing::Test {
protected:
    /// The first slots hold `items`, and `count` slots are written in all.
    void Load(const std::vector<std::string>& items, size_t count = kPartSlotCount) {
        std::string text = "<skater>";
        // Slots past the end of `items` are still written, but empty, so a test can vary the slot
        // count without naming an item.
        for (size_t slot = 0; slot < count; ++slot) {
            text += "<selection name='s" + std::to_string(slot) + "'>" + (slot < items.size() ? items[slot] : "") +
                    "</selection>";
        }
        test::WriteFile("assets/parts.xml", text + "</skater>");
        EXPECT_TRUE(m_skaters->LoadPartFile(kCustomSkater, "parts.xml"));
    }

    test::CBareApp m_app;
    OrmoPtr<CCustomSkaterManager> m_skaters = CreateObject<CCustomSkaterManager>();
};

TEST_F(PartFile, ReadsItemsAndTheirFilters) {
    Load({"<item name='a'/><item name='a'/><info fname='ABCDEF' lname='GHIJK' bmonth='12' bday='20'/>",
          "<item color='FF8000' materialRename='a,b' materialRename2='c,d' turnOff1='eSEL_HELMET' turnOff0='s0' "
          "filterType='s0' filterValue='a' id='custom_tall'/>"});
    const CPartItem& item = *m_skaters->GetItem(1, 0, kOtherCharacter);
    // Each hex pair is divided by 255: 80 is 128, and 128 / 255 gives 0.50196. The text has no
    // alpha, which comes out as 1.
    EXPECT_THAT(item.color, testing::FieldsAre(1, testing::FloatEq(0.5019608f), 0, 1));
    EXPECT_THAT(item.materialRenames, testing::ElementsAre("a,b", "c,d"));
    // 's0' names a slot for filterType but not for turnOff0, which reads as kNoSlot.
    EXPECT_EQ(std::pair(item.turnOff0, item.turnOff1), std::pair(kNoSlot, +eSEL_HELMET));
    // Slot 0 has two items called 'a', and the filter resolves to index 1, the later of them.
    EXPECT_EQ(std::pair(item.filterType, item.filterValue), std::pair(0, 1));
    EXPECT_EQ(item.id, kCustomSkater);
    EXPECT_EQ(m_skaters->GetItem(0, 0)->color, Color{});
    EXPECT_EQ(m_skaters->GetItem(1, 1), nullptr);

    // Month 12 is outside the range and falls back to 0, while the valid day is kept.
    EXPECT_EQ(std::pair(m_skaters->GetBirthMonth(), m_skaters->GetBirthDay()), std::pair(0, 20));
    // Both names and the space would make 12 characters, so the last name is dropped. With one
    // letter fewer, 11 characters, it fits.
    EXPECT_EQ(m_skaters->GetDisplayName(), "ABCDEF");
    m_skaters->SetFirstName("ABCDE");
    EXPECT_EQ(m_skaters->GetDisplayName(), "ABCDE GHIJK");
}

TEST_F(PartFile, ABirthdayOutsideTheCalendarReadsAsTheFirst) {
    for (const char* day : {"31", "-1"}) {
        SCOPED_TRACE(day);
        // Starting from another day shows that the load itself puts the 0 there.
        m_skaters->SetBirthDay(5);
        Load({std::string("<info bmonth='3' bday='") + day + "'/>"});
        EXPECT_EQ(std::pair(m_skaters->GetBirthMonth(), m_skaters->GetBirthDay()), std::pair(3, 0));
    }
}

TEST_F(PartFile, FindsTheFoldersOfTheChosenBody) {
    const std::string base = "<data tag='basepath' value='x/'/>";
    const std::string anim = "<data tag='basepath_anim' value='y/'/>";
    Load({"<item>" + base + anim + "</item><item>" + anim + base + "</item><item/>"});
    EXPECT_EQ(m_skaters->GetItem(eSEL_BODY, 0)->data, "basepath|value|x/|||basepath_anim|value|y/|||");
    EXPECT_EQ(m_skaters->GetItemAnimBasePath(kCustomSkater, {}), "y/");
    EXPECT_EQ(m_skaters->GetItemBasePath(kOtherCharacter, {}), "challenge_items/");
    // Body 2 has no data and gives an empty path. Body 40 is past the three items and answers as
    // body 0 does.
    for (const auto& [body, path] : {std::pair{0, "x/"}, {1, "value"}, {2, ""}, {40, "x/"}}) {
        EXPECT_EQ(m_skaters->GetItemBasePath(kCustomSkater, {body}), path) << "body " << body;
    }
}

TEST_F(PartFile, ABadFileIsFatal) {
    // EXPECT_EXIT runs its statement in a child process, so a fatal load leaves this process and
    // its manager as they were.
    const auto fatal = testing::ExitedWithCode(1);
    constexpr const char* kInvalid = "Invalid assets.parts.xml file";
    EXPECT_EXIT(Load({}, kPartSlotCount - 1), fatal, kInvalid);
    EXPECT_EXIT(Load({}, kPartSlotCount + 1), fatal, kInvalid);
    EXPECT_EXIT(Load({"<data tag='early'/>"}), fatal, kInvalid);
    // The value is looked up in the slot that filterType names, so filterType has to stand first.
    EXPECT_EXIT(Load({"<item name='a'/>", "<item filterValue='a' filterType='s0'/>"}), fatal, kInvalid);
    EXPECT_EXIT(Load({"<item name='a'/>", "<item filterType='s0' filterValue='b'/>"}), fatal,
                "unsupported filterType=\"b\"");
}

class GeneratedParts : public testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here skips the test body, so no test runs without a tour.
        ASSERT_TRUE(SaveLoad().NewUnsavedTour("t"));
        m_skaters->LoadParts();
    }

    test::CSavingApp m_app;
    OrmoPtr<CCustomSkaterManager> m_skaters = CreateObject<CCustomSkaterManager>();
};

TEST_F(GeneratedParts, NameNoMissingFile) {
    SmokeTestStart(0);
    // SetUp loaded the parts before the log was started, so they are loaded again while it
    // records. The "checked" line proves that the log was written at all.
    m_skaters->LoadParts();
    SmokeLog("checked\n");
    SmokeTestFinish();
    EXPECT_THAT(test::ReadFile("smoke.txt"),
                testing::AllOf(testing::HasSubstr("checked"), testing::Not(testing::HasSubstr("assets"))));
}

TEST_F(GeneratedParts, AgreeWithTheCharacterTable) {
    for (const auto& character : datagen::skater::GetCast()) {
        EXPECT_EQ(character.GetMouthTexture(), GetMouthPartName(character.index));
        if (character.index != kCustomSkater) {
            EXPECT_EQ(character.name, GetCharacterName(character.index));
        }
    }
}

TEST_F(GeneratedParts, LockedGearOpensWithItsUnlockable) {
    std::set<std::string> locks;
    for (int32_t slot = 0; slot < kPartSlotCount; ++slot) {
        for (int32_t index = 0; const CPartItem* item = m_skaters->GetItem(slot, index); ++index) {
            EXPECT_EQ(m_skaters->IsItemLocked(*item), !item->lock.empty()) << item->name;
            locks.insert(item->lock);
        }
    }
    for (const char* lock : {"tinlid", "viking"}) {
        // Without this, a lock that no part uses would pass the check below and prove nothing
        // about the parts.
        ASSERT_TRUE(locks.contains(lock));
        Unlockables().SetItemState(lock, kLockSelectable);
        EXPECT_FALSE(m_skaters->IsItemLocked({.lock = lock})) << lock;
    }
}

}  // namespace
}  // namespace zb_skateboarding
