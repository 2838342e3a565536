/*
 * Turns a file name into a sound: a sample made through the file cache, or a stream made as an
 * object of its own. If opening fails, the new object is dropped and the caller gets null.
 */
#include "engine/audio/sound_handlers.h"

#include "engine/audio/sound_kinds.h"

namespace ormo {

OrmoPtr<IResource> CSoundFormatHandler::Load(std::string_view name, IByteSeq* contents) {
    // Samples are read by name, so contents already in memory are turned down.
    if (contents) return nullptr;
    const auto sample = OrmoFileCacheObj<CMilesSoundFile>::Create(name, m_system);
    return sample && sample->LoadFromFile(name, m_container, m_pWorkers.Get()) ? sample : nullptr;
}

OrmoPtr<IResource> CSoundFormatHandler::LoadStream(std::string_view name) {
    const auto stream = CreateObject<CMilesSoundStream>(m_system);
    return stream && stream->Open(name, m_container) ? stream : nullptr;
}

}  // namespace ormo
