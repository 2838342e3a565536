/*
 * Wraps one effects component on a game object in the sound scene, with one slot for each file.
 * Slots are appended by AddSlot and keep their order, and callers play them through GetSfx.
 */
#include "game/audio/sound_data.h"

#include "engine/audio/isound.h"
#include "engine/components/audio/isfx_component.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object/igame_object.h"
#include "game/audio/surfaces.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/game_env.h"

namespace zb_skateboarding {

CSoundData::CSoundData(bool looping) : m_pGameObject(Env().GetSoundScene()->CreateObject("Sfx")), m_bLooping(looping) {
    if (m_pGameObject) m_pSfx = m_pGameObject->AddComponent<ISfxComponent>();
    if (!m_pSfx) FatalError("Error creating a sound!");
}

CSoundData::~CSoundData() {
    m_pSfx->StopAll();
}

void CSoundData::AddSlot(std::string_view path) {
    const uint32_t index = m_pSfx->GetSlotCount();
    m_pSfx->SetSlotCount(index + 1);
    const OrmoPtr<ISfxSlot> slot = m_pSfx->GetSlot(index);
    slot->SetName(path);
    slot->SetResource(path);
    CheckEngineError();
    // The surface's name replaces the path as the slot's name, because the sound manager looks
    // slots up by surface name. A file without a surface keeps its path.
    if (const SurfaceRecord* surface = FindSurfaceIn(path)) slot->SetName(surface->name);
}

bool CSoundData::IsPlaying() const {
    for (uint32_t index = 0; index < m_pSfx->GetSlotCount(); ++index) {
        // A slot may have no sound, which counts as not playing.
        const OrmoPtr<I3dSound> sound = m_pSfx->GetSlot(index)->GetSound();
        if (sound && sound->IsPlaying()) return true;
    }
    return false;
}

}  // namespace zb_skateboarding
