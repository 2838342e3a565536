/// The XML files of the playable characters: what each can wear, their skills and their story.
#pragma once

namespace datagen {
class COutput;
}

namespace datagen::skater {

void WritePartFiles(COutput& output);

}  // namespace datagen::skater
