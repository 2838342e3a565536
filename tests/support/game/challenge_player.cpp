/*
 * Plays a skater through keys, as a person would, on top of the frame stepping of the running
 * game. Riding is a condition handed to PlayUntil, which steers as a side effect each time it is
 * asked. Taking on a challenge builds on talking, which places the skater, waits for the prompt
 * and then checks whose dialog opened.
 */
#include "tests/support/game/challenge_player.h"

#include <cmath>

#include "game/challenge/challenge.h"
#include "game/challenge/npc/engaged.h"
#include "game/challenge/npc/npc_base.h"
#include "game/hud/hud.h"
#include "game/physics/skater_physics.h"
#include "game/skater/player_skater.h"
#include "game/world/level_access.h"

namespace test {

using namespace zb_skateboarding;

void CChallengePlayer::PutSkater(const CVector3& ground, float facing, uint32_t player) {
    const CVector3 position = ground + kAxisY * (CSkaterPhysics::kSphereRadius + 0.5f);
    // This points away from where he faces: at 90 degrees it is (-1, 0, 0), so he faces +x.
    const CVector3 behind(-std::sin(Degrees(facing)), 0, -std::cos(Degrees(facing)));
    CPlayerSkater& skater = App().Get<CPlayerSkater>(player);
    skater.ResetToReady(kResetForPlacement);
    skater.GetPhysics().Reset(&position, &behind, &kAxisY);
}

bool CChallengePlayer::RideThrough(std::span<const CVector3> places, float seconds, const std::function<bool()>& done,
                                   bool pushing) {
    constexpr float kNearEnough = 150, kOnCourse = Degrees(4);
    uint32_t steeringKey = 0;
    const auto steer = [&](uint32_t key) {
        // Keys are sent only on a change, so a held key isn't pressed again each frame; 0 means
        // that none is held.
        if (key == steeringKey) return;
        if (steeringKey != 0) Release(steeringKey);
        if ((steeringKey = key) != 0) Press(key);
    };
    const auto ride = [&] {
        if (done && done()) return true;
        // Past the last place the ride ends at once without a `done`; with one it goes on,
        // steering no more, until `done` or the time limit.
        if (places.empty()) return !done;
        const CSkaterPhysics& body = App().Get<CPlayerSkater>().GetPhysics();
        const CVector3 way = places.front() - body.GetPosition();
        // The remainder lies between -pi and pi, so he turns the shorter way: a target at 170
        // degrees and a heading of -170 differ by 340, which becomes -20 and steers right.
        const float offCourse = std::remainder(std::atan2(way.x, way.z) - body.GetHeading(), 2 * kPi);
        const uint32_t key = offCourse > 0 ? kKeyLeft : kKeyRight;
        steer(std::abs(offCourse) < kOnCourse ? 0 : key);
        if (std::hypot(way.x, way.z) < kNearEnough) places = places.subspan(1);
        return false;
    };
    pushing ? Press(kKeyUp) : Tap({kKeyUp});
    Press(kJumpKey);
    const bool arrived = PlayUntil(ride, seconds);
    steer(0);
    Release(kJumpKey);
    if (pushing) Release(kKeyUp);
    return arrived;
}

bool CChallengePlayer::TalkTo(std::string_view objectName) {
    const auto talker = QueryPtr<CNPCBase>(FindLevelObject(objectName));
    if (!talker) return false;
    // Only someone who moves touches a trigger.
    PutSkater(talker->GetHome() + CVector3(0, 0, -200));
    Play(0.1f);  // for the prompt of whoever he stood beside to go
    Press(kKeyUp);
    PlayUntil([] { return App().GetHUD()->IsChallengePromptShown(); }, 1);
    Release(kKeyUp);
    Tap({kGrabKey});
    // An open dialog alone isn't proof, since it could belong to another character nearby.
    return App().GetHUD()->IsChallengeDialogActive() && GetEngagedNPC() == talker;
}

bool CChallengePlayer::TakeOn(std::string_view challenge) {
    const auto objects = QueryPtr<CSkateObjectMgr>(FindLevelObject("objects"));
    const OrmoPtr<CSkateObject> giver = objects ? objects->FindNPCByName(challenge) : nullptr;
    if (!giver || !TalkTo(giver->GetName())) return false;
    Tap({kJumpKey});
    const OrmoPtr<CChallenge> engaged = FindEngagedChallenge();
    return engaged && engaged->IsActive();
}

bool CChallengePlayer::PlayToTheEnd(float seconds) {
    return PlayUntil([] { return !GetEngagedNPC(); }, seconds);
}

}  // namespace test
