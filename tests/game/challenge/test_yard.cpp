/*
 * Builds a small level on disk, starts the game on it and rides the skater through a challenge.
 * Offer fills in what the challenge leaves open, writes the yard and starts the game, and Begin
 * goes on to accept the challenge. The yard must be written before the game starts, as the game
 * plays on those files. The methods that ride, wait or read events use m_game unchecked, so they
 * need a started game.
 */
#include "tests/game/challenge/test_yard.h"

#include <filesystem>

#include "game/base/input/input_mgr.h"
#include "game/challenge/conditions/condition_groups.h"
#include "game/challenge/npc/engaged.h"
#include "tests/support/platform/sandbox.h"
#include "tools/datagen/levels/kit/pieces.h"

namespace test {
namespace {

namespace fs = std::filesystem;

/// Makes `folder` a folder of links to what the generated one holds, but for one entry.
void LinkAllBut(const fs::path& folder, std::string_view omitted) {
    fs::create_directory(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(BinFolder() / folder)) {
        if (entry.path().filename() != omitted) fs::create_symlink(entry, folder / entry.path().filename());
    }
}

}  // namespace

void CYardTest::BuildYard(const std::function<void(CLevel&)>& furnish) {
    constexpr datagen::Vec2 kSize{12000, 12000};
    // The order matters: create_directory makes one level and needs its parent. Leaving out worlds
    // and then neighborhood keeps both from being links, so the new level is not written through
    // one into the generated data.
    LinkAllBut("assets", "worlds");
    LinkAllBut("assets/worlds", "neighborhood");
    datagen::COutput output("assets");
    CLevel level(output, {.name = "neighborhood", .size = kSize, .triangleBudget = 0});
    level.Add(Ground({{-kSize / 2.0f, kSize / 2.0f, Paint{Pattern::kSlabs, datagen::Rgb(0xD0D0D0)}}}));
    furnish(level);
    level.Finish();
}

void CYardTest::StartGame(std::string_view switches) {
    // Ends the old game first; the assignment alone would create the new one while the old still
    // lives.
    m_game.Reset();
    m_game = CreateObject<CChallengePlayer>("/NOMENUS /LEVEL=0 " + std::string(switches));
}

void CYardTest::Offer(Challenge challenge, const std::function<void(CLevel&)>& furnish) {
    if (challenge.id.empty()) challenge.id = kRookie;
    if (challenge.giver.empty()) challenge.giver = "vosker";
    if (!challenge.start) challenge.start = Place();
    challenge.place = kGiverPlace;
    BuildYard([&](CLevel& level) {
        AddChallenge(level, challenge);
        if (furnish) furnish(level);
    });
    StartGame();
}

void CYardTest::Begin(Challenge challenge, const std::function<void(CLevel&)>& furnish) {
    Offer(std::move(challenge), furnish);
    ASSERT_TRUE(m_game->TakeOn(kRookie));
}

void CYardTest::Touch(const CVector3& ground, uint32_t player) {
    constexpr float kRunUp = 200;
    const uint32_t forward = player == 0 ? uint32_t{kKeyUp} : 'I';
    // Starts 200 short of the place along z and lets go 60 before it: for z 900 he is put at 700
    // and rolls freely from about 840.
    m_game->PutSkater(ground - kAxisZ * kRunUp, 0, player);
    m_game->Press(forward);
    m_game->PlayUntil([&] { return App().Get<CPlayerSkater>(player).GetPhysics().GetPosition().z > ground.z - 60; }, 1);
    m_game->Release(forward);
}

testing::AssertionResult CYardTest::EndsWith(bool success) {
    if (!m_game->PlayToTheEnd()) return testing::AssertionFailure() << "the challenge goes on";
    const std::vector<WordPair> stamps = GetHudPairs(kHudStamp);
    // The last stamp decides, so an earlier result in the same game does not count; its second
    // word is nonzero for a win.
    if (stamps.empty() || (stamps.back().second != 0) != success)
        return testing::AssertionFailure() << "it ended the other way";
    return testing::AssertionSuccess();
}

bool CYardTest::IsUndecided() {
    const OrmoPtr<CChallenge> challenge = FindEngagedChallenge();
    return challenge && challenge->CountChildren(kTypeWinConditions, true) > 0;
}

std::vector<WordPair> CYardTest::GetHudPairs(HudCommand command) const {
    std::vector<WordPair> pairs;
    for (const Event& event : m_game->GetEvents()) {
        if (event.Is(CLASS_HUD, command)) pairs.push_back(*GetPayload<WordPair>(event));
    }
    return pairs;
}

bool CYardTest::HasControl() {
    return App().GetInputMgr()->IsActionMapActive(Skater().GetActionMap());
}

}  // namespace test
