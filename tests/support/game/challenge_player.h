/// A running game with a player who knows how to take on challenges. It presses the default control set's keys.
#pragma once

#include <span>
#include <string_view>

#include "game/base/game_events.h"
#include "tests/support/game/running_game.h"

namespace test {

constexpr uint32_t kJumpKey = ' ', kFlipKey = 'C', kGrabKey = 'V', kGrindKey = 'B', kResetKey = 'R';

class CChallengePlayer : public CRunningGame {
public:
    using CRunningGame::CRunningGame;

    /// Stands a skater on the ground there. At 0 degrees he faces +z, and at 90 degrees +x.
    void PutSkater(const ormo::CVector3& ground, float facing = 0, uint32_t player = 0);
    /// Crouches and steers from one place to the next. False when the time ran out before the last, or before `done`.
    /// He pushes off once, or with `pushing` all the way, as one must to roll out over the lip of a vertical wall.
    bool RideThrough(std::span<const ormo::CVector3> places, float seconds, const std::function<bool()>& done = {},
                     bool pushing = false);

    /// Goes up to the character or info spot of that name and presses the talk key. False unless its dialog opens.
    bool TalkTo(std::string_view objectName);
    /// Talks to the challenge's giver, and accepts. False unless it then runs.
    bool TakeOn(std::string_view challenge);
    /// Plays until the engaged character has been let go.
    bool PlayToTheEnd(float seconds = 10);

    size_t Count(zb_skateboarding::ChallengeEventType type) const {
        return CountEvents(zb_skateboarding::CLASS_CHALLENGE, type);
    }
};

}  // namespace test
