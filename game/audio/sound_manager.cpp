/*
 * Loads the game's effects and menu sounds, files them by name or id, and plays them by surface.
 * Loaded sounds go into m_soundList or m_menuSoundList, and the maps refer to them for lookup;
 * StopAllSounds works through m_soundList. Playing an effect goes through PrepareToPlay, which
 * checks the sound switch and sets the volume, and then picks a slot by surface name, at random,
 * or the first. Loops that follow the ground share m_pRollingLoop, so that a new one replaces the
 * old. Init has to come before the sound system's state is pushed or popped.
 */
#include "game/audio/sound_manager.h"

#include <algorithm>

#include "engine/audio/isound.h"
#include "engine/audio/sound_system.h"
#include "engine/components/audio/isfx_component.h"
#include "engine/core/io/path.h"
#include "engine/core/system/random.h"
#include "engine/core/system/system.h"
#include "engine/resource/resource_manager.h"
#include "engine/scene/scene_manager.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/game_env.h"
#include "game/base/options/sound_options.h"
#include "game/base/util/resources.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {
namespace {

bool IsSoundOn() {
    return Env().GetSwitches().sound;
}

std::string GetAudioPath(std::string_view basePath, std::string_view file) {
    return std::string(Env().GetPaths().m_strAudioPath).append(basePath).append(file);
}

/// The paths of a comma-separated list of files, of which the smoke test reports the missing ones.
std::vector<std::string> ListPaths(std::string_view basePath, std::string_view list) {
    std::vector<std::string> paths = SplitString(list, ',');
    for (std::string& path : paths) {
        path = GetAudioPath(basePath, path);
        // A slot finds its file whatever the extension, so a name without one is no missing asset.
        SmokeCheckAsset(GetFileExtension(path).empty() ? path + ".wav" : path);
    }
    return paths;
}

template <class Map, class Key>
auto FindOrNull(const Map& map, const Key& key) {
    // A missing key and a stored null both come back as null, so callers need one check.
    const auto* found = map.Find(key);
    return found ? *found : nullptr;
}

/// The sound's component at the effects' volume, or null when nothing is to be heard.
ISfxComponent* PrepareToPlay(CSoundData* sound) {
    if (!sound || !IsSoundOn()) return nullptr;
    // Set at each play, so a changed volume option is heard from the next play on.
    sound->GetSfx().SetVolume(SoundOptions().GetVolumeScale(kSFX));
    return &sound->GetSfx();
}

OrmoPtr<ISfxSlot> FindSurfaceSlot(const ISfxComponent& sfx, int32_t surface) {
    // A number outside kSurfaces, or a surface that the sound has no slot for, gives null, and the
    // caller chooses the fallback.
    const bool isSurface = surface >= 0 && surface < std::ssize(kSurfaces);
    return isSurface ? sfx.FindSlot(kSurfaces[surface].name) : nullptr;
}

uint32_t PickAnySlot(const ISfxComponent& sfx) {
    // With no slot or one slot there is nothing to choose, so no number is drawn from the engine's
    // generator, which others share.
    return sfx.GetSlotCount() < 2 ? 0 : GetSystemPtr<CSystem>()->GetRandom()->NextInt(sfx.GetSlotCount());
}

}  // namespace

bool SoundFileExists(std::string_view path) {
    const std::string_view stem = path.substr(0, GetExtensionPos(path));
    return DataFileExists(std::string(stem) + ".mp3") || DataFileExists(std::string(stem) + ".wav");
}

bool CSoundManager::Init() {
    m_pSoundSystem = GetSystemPtr<CMilesSoundSystem>();
    return m_pSoundSystem && GetSystemPtr<CSceneManager>();
}

OrmoPtr<CSoundData> CSoundManager::LoadSoundData(std::string_view basePath, std::string_view list, bool looping) {
    const auto sound = CreateObject<CSoundData>(looping);
    // The listed files come before the surface variants, so slot 0, the fallback of
    // PlaySurfaceSound, is the first listed file.
    for (const std::string& path : ListPaths(basePath, list)) sound->AddSlot(path);
    AddSurfaceVariants(*sound, basePath, list);
    return m_soundList.emplace_back(sound);
}

void CSoundManager::AddSurfaceVariants(CSoundData& sound, std::string_view basePath, std::string_view list) {
    const SurfaceRecord* listed = FindSurfaceIn(list);
    if (!listed) return;
    for (const SurfaceRecord& surface : kSurfaces) {
        if (&surface == listed) continue;
        // Swaps the first mention of the listed surface for another one. If kSurfaces held "wood"
        // and "metal", the list "roll_wood" would lead to "roll_metal.wav". The whole list goes
        // into the name, so this suits a list of one file without an extension.
        const std::string file = std::string(list).replace(list.find(listed->name), listed->name.size(), surface.name);
        const std::string path = GetAudioPath(basePath, file + ".wav");
        // A variant is optional, but AddSlot treats a file that fails to load as fatal, so its
        // presence is checked first.
        if (DataFileExists(path)) sound.AddSlot(path);
    }
}

OrmoPtr<CSoundData> CSoundManager::LoadSoundFile(std::string_view file, bool looping) {
    const auto sound = CreateObject<CSoundData>(looping);
    sound->AddSlot(GetAudioPath({}, file));
    return m_soundList.emplace_back(sound);
}

OrmoPtr<ISound> CSoundManager::LoadMenuSound(std::string_view basePath, std::string_view list) {
    const std::vector<std::string> paths = ListPaths(basePath, list);
    // A menu sound has one file: of a longer list the last is loaded, though ListPaths reports on
    // them all.
    const auto sound = paths.empty() ? nullptr : GetSystemPtr<CResourceManager>()->LoadAs<ISound>(paths.back());
    if (!sound) return nullptr;
    sound->SetLoopCount(kSamplePlayOnce);
    return m_menuSoundList.emplace_back(sound);
}

void CSoundManager::ReleaseLevelSounds() {
    // Stopping comes before the lists are cleared, since StopAllSounds finds the sounds through
    // m_soundList.
    StopAllSounds();
    StopAmbientSound();
    m_pAmbient.Reset();
    m_soundsById.Clear();
    m_soundList.clear();
    // The named sounds stay until the next level replaces them, since the menus play some of them too.
    for (const auto& [name, sound] : m_soundsByName) m_soundList.push_back(sound);
}

void CSoundManager::AddSound(std::string_view name, CSoundData* sound) {
    // A name that is already there gets the new sound. The old one, if loaded here, stays in
    // m_soundList until the level's sounds are released.
    m_soundsByName[name] = sound;
}

void CSoundManager::AddSoundById(int32_t id, CSoundData* sound) {
    m_soundsById[id] = sound;
}

void CSoundManager::AddMenuSound(std::string_view name, ISound* sound) {
    // A sound that didn't load is not filed, so an earlier one of that name stays in use.
    if (sound) m_menuSounds[name] = sound;
}

OrmoPtr<CSoundData> CSoundManager::FindSoundData(GameSound name) const {
    return FindOrNull(m_soundsByName, name.Get());
}

OrmoPtr<CSoundData> CSoundManager::FindSoundById(int32_t id) const {
    return FindOrNull(m_soundsById, id);
}

OrmoPtr<ISound> CSoundManager::FindMenuSound(std::string_view name) const {
    return FindOrNull(m_menuSounds, name);
}

void CSoundManager::SetMaterialSurface(std::string_view material, std::string_view soundType) {
    const auto surface = std::ranges::find(kSurfaces, soundType, &SurfaceRecord::soundType);
    // An unknown sound type changes nothing: a new material stays without an entry, and
    // GetMaterialSurface answers kNoSurface for it.
    if (surface != kSurfaces.end()) m_surfaceByMaterial[material] = static_cast<int32_t>(surface - kSurfaces.begin());
}

int32_t CSoundManager::GetMaterialSurface(std::string_view material) const {
    const int32_t* surface = m_surfaceByMaterial.Find(material);
    return surface ? *surface : kNoSurface;
}

void CSoundManager::PlaySound(GameSound name) {
    const OrmoPtr<CSoundData> sound = FindSoundData(name);
    if (!sound || !IsSoundOn()) return;
    // A sound that plays once is cut off and starts again, so its files don't overlap. A looping
    // one is not stopped first.
    if (!sound->IsLooping()) StopSoundData(sound);
    PlaySoundData(sound);
}

void CSoundManager::StopSound(GameSound name) {
    StopSoundData(FindSoundData(name));
}

void CSoundManager::PlaySoundData(CSoundData* sound, int32_t surface) {
    ISfxComponent* sfx = PrepareToPlay(sound);
    if (!sfx) return;
    const int32_t loopCount = sound->IsLooping() ? kSampleLoopForever : kSamplePlayOnce;
    // Without a slot for the surface any slot will do, unlike in PlaySurfaceSound, which takes the
    // first.
    if (const auto slot = FindSurfaceSlot(*sfx, surface)) {
        sfx->PlaySlot(slot->GetName(), loopCount);
    } else {
        sfx->PlaySlotAt(PickAnySlot(*sfx), loopCount);
    }
}

void CSoundManager::PlaySurfaceSound(CSoundData* sound, int32_t surface) {
    ISfxComponent* sfx = PrepareToPlay(sound);
    if (!sfx) return;
    if (sound->IsLooping()) {
        PlayRollingLoop(*sound, surface);
    } else if (surface == kNoSurface || FindSurfaceSlot(*sfx, surface)) {
        PlaySoundData(sound, surface);
    } else {
        sfx->PlaySlotAt(0, kSamplePlayOnce);
    }
}

void CSoundManager::PlayRollingLoop(CSoundData& sound, int32_t surface) {
    // An unknown surface keeps the loop that plays: a fresh pick every frame would soon have them all going at once.
    if (surface == kNoSurface && sound.IsPlaying()) return;
    ISfxComponent& sfx = sound.GetSfx();
    OrmoPtr<ISfxSlot> slot = FindSurfaceSlot(sfx, surface);
    // The same rule as for sounds that play once: random for an unknown surface, slot 0 for a
    // known one that has no slot.
    if (!slot) slot = sfx.GetSlot(surface == kNoSurface ? PickAnySlot(sfx) : 0);
    const OrmoPtr<ISound> loop = slot ? slot->GetSound() : nullptr;
    // Calls repeat while the board rolls, so the loop that already runs is left alone instead of
    // starting over. A paused one counts as running, or a call during a pause would start it
    // again.
    if (!loop || (loop == m_pRollingLoop && (loop->IsPlaying() || loop->IsPaused()))) return;

    // The old loop may belong to another CSoundData, so it is stopped through its own pointer and
    // not through this component.
    if (m_pRollingLoop) m_pRollingLoop->Stop();
    m_pRollingLoop = loop;
    sfx.PlaySlot(slot->GetName(), kSampleLoopForever);
}

void CSoundManager::StopSoundData(CSoundData* sound) {
    if (sound) sound->GetSfx().StopAll();
}

void CSoundManager::PlayMenuSound(MenuSound name) {
    const OrmoPtr<ISound> sound = FindMenuSound(name.Get());
    if (!sound || !IsSoundOn()) return;
    sound->SetVolume(SoundOptions().GetVolumeScale(kSFX));
    sound->Run();
}

void CSoundManager::StopAllSounds() {
    if (m_pRollingLoop) m_pRollingLoop->Stop();
    // Letting go of the loop keeps the manager from holding a sound whose level is being released.
    m_pRollingLoop.Reset();
    for (const auto& sound : m_soundList) StopSoundData(sound);
}

void CSoundManager::StartAmbientSound() {
    if (!m_pAmbient) return;
    // This sets the effects' volume, so the ambient volume has to follow it. It goes to the
    // component and to each slot's sound as well.
    PlaySoundData(m_pAmbient);
    const float volume = SoundOptions().GetVolumeScale(kAmbient);
    ISfxComponent& sfx = m_pAmbient->GetSfx();
    sfx.SetVolume(volume);
    for (uint32_t index = 0; index < sfx.GetSlotCount(); ++index) {
        if (const auto sound = sfx.GetSlot(index)->GetSound()) sound->SetVolume(volume);
    }
}

void CSoundManager::PushSoundSystemState(int32_t key) {
    ORMO_CHECK_MSG(m_pSoundSystem, "call Init before pushing a state of the sound system");
    // Pushing twice with one key overwrites the first handle, which PopSoundSystemState can then
    // no longer reach. Each key should be popped before it is pushed again.
    m_stateHandles[key] = m_pSoundSystem->PushState();
}

void CSoundManager::PopSoundSystemState(int32_t key) {
    ORMO_CHECK_MSG(m_pSoundSystem, "call Init before popping a state of the sound system");
    // A key that was never pushed, or is already popped, does nothing.
    if (const uint32_t* handle = m_stateHandles.Find(key)) m_pSoundSystem->PopState(*handle);
    m_stateHandles.Erase(key);
}

}  // namespace zb_skateboarding
