/*
 * Checks a registry that finds objects by class and slot without owning them. Lend records the
 * place of a smart pointer, not the object in it, so each lookup sees what the place holds at that
 * moment. A place that is empty differs from one never lent: Find answers null for the first,
 * while the second ends the program. The last two tests cover those fatal lookups and the mistakes
 * a lender can make.
 */
#include "game/base/lent_objects.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/platform/broken_contract.h"

namespace zb_skateboarding {
namespace {

class CSpeaker : public virtual IObject {};
class CTrack : public virtual IObject {};

class IVolume {
public:
    virtual float GetVolume() const = 0;

protected:
    // Protected and not virtual, so nobody can delete an object through this interface; whoever
    // lends it keeps charge of its lifetime.
    ~IVolume() = default;
};

class CMixer : public IVolume {
public:
    float GetVolume() const override { return 0.5f; }
};

TEST(LentObjects, AnswerWhatTheirPlaceHoldsWhenAsked) {
    CLentObjects lent;
    std::array<OrmoPtr<CSpeaker>, kLentSlots> speakers;
    OrmoPtr<CTrack> track;
    // Every place is lent while still empty, and the objects made later are found without lending
    // again.
    for (uint32_t slot = 0; slot < kLentSlots; ++slot) lent.Lend(speakers[slot], slot);
    lent.Lend(track);
    EXPECT_EQ(lent.Find<CSpeaker>(), nullptr) << "an empty place answers null";

    speakers[1] = CreateObject<CSpeaker>();
    track = CreateObject<CTrack>();
    EXPECT_EQ(lent.Find<CSpeaker>(0), nullptr);
    EXPECT_EQ(lent.Find<CSpeaker>(1), speakers[1].Get());
    EXPECT_EQ(&lent.Get<const CTrack>(), track.Get()) << "const or not, the class is the key";
    EXPECT_EQ(lent.FindEach<CSpeaker>(), (std::array<CSpeaker*, kLentSlots>{nullptr, speakers[1]}));

    // Emptying the place is enough, with no call to the registry.
    speakers[1].Reset();
    EXPECT_EQ(lent.Find<CSpeaker>(1), nullptr) << "what goes from its place is no longer lent";
}

TEST(LentObjects, LendAnObjectAlsoAsItsInterface) {
    CLentObjects lent;
    CMixer mixer;
    lent.LendObject(mixer);
    // The same object gets a second entry under the interface. Lending it as CMixer alone would
    // not do, since the lookup goes by the exact class asked for.
    lent.LendObject<IVolume>(mixer);
    EXPECT_EQ(&lent.Get<CMixer>(), &mixer);
    EXPECT_EQ(lent.Get<IVolume>().GetVolume(), 0.5f);
}

TEST(LentObjects, ForgetAWithdrawnLoanAndTakeItAgain) {
    CLentObjects lent;
    const OrmoPtr<CSpeaker> first = CreateObject<CSpeaker>(), second = CreateObject<CSpeaker>();
    const OrmoPtr<CTrack> track = CreateObject<CTrack>();
    lent.Lend(first);
    lent.Lend(track);
    lent.Withdraw<CSpeaker>();
    lent.Withdraw<CSpeaker>(1);  // never lent: nothing happens
    EXPECT_EQ(lent.Find<CTrack>(), track.Get()) << "the other loans stay";

    // Possible only after the withdrawal, since a second loan of the same class and slot is a
    // broken contract. The new loan also refers to a different pointer, so the answer must be
    // second.
    lent.Lend(second);
    EXPECT_EQ(lent.Find<CSpeaker>(), second.Get());
}

// In every build, release too: a lookup never answers null for what was never lent, nor Get for an empty place.
TEST(LentObjectsDeathTest, WhatWasNeverLentOrIsAbsentWhenGotIsFatalAndNamed) {
    // This style starts the test program afresh for each death test instead of only forking, which
    // is sturdier when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CLentObjects lent;
    OrmoPtr<CSpeaker> speaker;
    const OrmoPtr<CTrack> track = CreateObject<CTrack>();
    lent.Lend(speaker);
    lent.Lend(track);
    const OrmoPtr<CSpeaker> withdrawn = CreateObject<CSpeaker>();
    lent.Lend(withdrawn, 1);
    // The object itself still lives, yet after this its slot is reported in the same words as one
    // that was never lent.
    lent.Withdraw<CSpeaker>(1);
    const struct {
        const char* what;
        std::function<void()> ask;
        const char* message;
    } kFaults[] = {
        {"a class never lent", [&] { lent.Find<CMixer>(); }, "CMixer was never lent in slot 0"},
        {"got, never lent", [&] { lent.Get<IVolume>(); }, "IVolume was never lent in slot 0"},
        {"a slot never lent", [&] { lent.Find<CTrack>(1); }, "CTrack was never lent in slot 1"},
        {"each slot of one lent once", [&] { lent.FindEach<CTrack>(); }, "CTrack was never lent in slot 1"},
        {"withdrawn", [&] { lent.Find<CSpeaker>(1); }, "CSpeaker was never lent in slot 1"},
        {"beyond the players", [&] { lent.Find<CSpeaker>(kLentSlots); }, "slot 2, which is beyond the last slot"},
        {"got while absent", [&] { lent.Get<CSpeaker>(); }, "no .*CSpeaker in slot 0: the place lent for it is empty"},
    };
    for (const auto& [what, ask, message] : kFaults) {
        SCOPED_TRACE(what);
        // The process must end with exit code 1, not by a signal, and the message is a regular
        // expression matched against the error output.
        EXPECT_EXIT(ask(), testing::ExitedWithCode(1), message);
    }
    // The same empty place made Get fatal in the table above; Find is the call for things that may
    // be absent.
    EXPECT_EQ(lent.Find<CSpeaker>(), nullptr) << "an empty place that was lent is no fault";
}

TEST(LentObjects, CatchTheCallersBrokenContracts) {
    CLentObjects lent;
    OrmoPtr<CSpeaker> speaker;
    lent.Lend(speaker);
    // With two slots, 0 and 1, kLentSlots is the first number out of range. The second case fails
    // although the pointer is empty, because it is the place that counts as lent.
    const struct {
        const char* what;
        std::function<void()> breach;
        const char* text;
    } kBreaches[] = {
        {"lent for a player out of range", [&] { lent.Lend(speaker, kLentSlots); }, "slot 2 of"},
        {"lent twice", [&] { lent.Lend(speaker); }, "CSpeaker lent twice in slot 0"},
    };
    for (const auto& [what, breach, text] : kBreaches) {
        SCOPED_TRACE(what);
        EXPECT_BROKEN_CONTRACT(breach(), text);
    }
}

}  // namespace
}  // namespace zb_skateboarding
