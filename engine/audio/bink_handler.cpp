/*
 * Opens a movie by name through the sound system's mixer and wraps it in a video element, giving
 * null as soon as one of these is missing.
 */
#include "engine/audio/bink_handler.h"

#include <utility>

#include "engine/audio/sound_system.h"
#include "engine/audio/video_element.h"

namespace ormo {

OrmoPtr<IResource> CBinkHandler::Load(std::string_view name, IByteSeq* contents) {
    // Contents already read are refused, since the movie is opened by name.
    if (contents || !AttachSoundSystem()) return nullptr;
    const auto mixer = m_pSoundSystem->GetDriver();
    auto movie = mixer ? platform::OpenMovie(name, *mixer) : nullptr;
    const auto element = movie ? CreateObject<CBinkVideoElement>() : nullptr;
    if (element) element->AttachMovie(std::move(movie));
    return element;
}

bool CBinkHandler::AttachSoundSystem() {
    m_pSoundSystem = GetSystemPtr<CMilesSoundSystem>();
    return m_pSoundSystem != nullptr;
}

}  // namespace ormo
