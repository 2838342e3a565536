/// Tells the world how to make the level objects of the challenges: the challenges themselves, the characters who give
/// them, the pickups and tokens, and the scene managers.
#pragma once

namespace zb_skateboarding {

/// The application calls it as it is made.
void RegisterChallengeObjects();

}  // namespace zb_skateboarding
