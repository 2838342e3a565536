#pragma once

namespace datagen::levels {

class CLevel;

/// The tutorial park's intro, signposts, challenges and two-player game.
void AddPlywoodLessons(CLevel& level);

}  // namespace datagen::levels
