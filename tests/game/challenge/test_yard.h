/// A flat yard that stands in for the first level, with whatever a test puts into it, and the game running on it.
#pragma once

#include <gtest/gtest.h>

#include "game/challenge/challenge.h"
#include "game/physics/skater_physics.h"
#include "game/save/save_load.h"
#include "game/skater/player_skater.h"
#include "game/world/level_access.h"
#include "tests/support/game/challenge_player.h"
#include "tools/datagen/levels/kit/challenges.h"
#include "tools/datagen/levels/kit/level_objects.h"

namespace test {

using namespace zb_skateboarding;
using namespace datagen::levels;
using datagen::CSceneObject;

/// Open from the start of a tour.
constexpr const char* kRookie = "NEI_R_1";
constexpr Place kGiverPlace{{-3000, 0, -3000}};

class CYardTest : public testing::Test {
protected:
    /// The yard is 120 metres square, and the skater starts in its middle.
    void BuildYard(const std::function<void(CLevel&)>& furnish);
    /// Like a new process: it remembers nothing but the files.
    void StartGame(std::string_view switches = "/NOINTRO");
    /// A yard with that one challenge, which starts at the origin unless it says otherwise. The id and giver may be
    /// left out.
    void Offer(Challenge challenge, const std::function<void(CLevel&)>& furnish = {});
    /// Offers it and takes it on.
    void Begin(Challenge challenge, const std::function<void(CLevel&)>& furnish = {});

    /// Rolls the skater over that place.
    void Touch(const CVector3& ground, uint32_t player = 0);
    /// These play on until the challenge is over.
    testing::AssertionResult IsWon() { return EndsWith(true); }
    testing::AssertionResult IsLost() { return EndsWith(false); }
    static bool IsUndecided();

    /// The payloads of the HUD commands of that type so far.
    std::vector<WordPair> GetHudPairs(HudCommand command) const;
    static CPlayerSkater& Skater() { return App().Get<CPlayerSkater>(); }
    static CVector3 GetSkaterPosition() { return Skater().GetPhysics().GetPosition(); }
    static bool HasControl();

    OrmoPtr<CChallengePlayer> m_game;

private:
    testing::AssertionResult EndsWith(bool success);
};

}  // namespace test
