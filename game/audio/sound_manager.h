/// The game's sounds, by name and by animation id, as "sounds.xml" and "menu_sounds.xml" define them. An unknown name
/// or a null sound plays and stops nothing, and nothing plays while the application's sound switch is off.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/container/sorted_vector_map.h"
#include "game/audio/sound_data.h"
#include "game/audio/sound_names.h"
#include "game/audio/surfaces.h"
#include "game/base/fwd.h"

namespace ormo {
class ISound;
class ISoundSystem;
}  // namespace ormo

namespace zb_skateboarding {

/// True when a sound's file is there as a slot finds it: an ".mp3" or a ".wav" in place of its extension.
[[nodiscard]] bool SoundFileExists(std::string_view path);

enum SoundStateKey : int32_t { kSoundStateMenus, kSoundStateLevel };

class CSoundLoader;

class CSoundManager : public virtual IObject {
public:
    /// Before PushSoundSystemState and PopSoundSystemState.
    [[nodiscard]] bool Init();
    /// Adds the sounds of a file such as "sounds.xml" or "menu_sounds.xml". A file's base path holds into the next file
    /// until that names its own.
    [[nodiscard]] bool LoadSounds(std::string_view fileName);

    /// A sound of the comma-separated files `list`, in `basePath` under the audio folder. When the list names a
    /// surface, the other surfaces' files join it. A listed file that doesn't load is fatal.
    OrmoPtr<CSoundData> LoadSoundData(std::string_view basePath, std::string_view list, bool looping);
    /// A sound of one file under the audio folder; its extension may be left out.
    OrmoPtr<CSoundData> LoadSoundFile(std::string_view file, bool looping);
    /// The last file of the list, which needs its extension. Null when it doesn't load.
    OrmoPtr<ISound> LoadMenuSound(std::string_view basePath, std::string_view list);
    /// For a level's teardown: stops the game sounds, and forgets those that have no name.
    void ReleaseLevelSounds();

    /// Each replaces what had that key.
    void AddSound(std::string_view name, CSoundData* sound);
    void AddSoundById(int32_t id, CSoundData* sound);
    void AddMenuSound(std::string_view name, ISound* sound);
    OrmoPtr<CSoundData> FindSoundData(GameSound name) const;
    OrmoPtr<CSoundData> FindSoundById(int32_t id) const;
    OrmoPtr<ISound> FindMenuSound(std::string_view name) const;

    /// Ignores a sound type that no surface has.
    void SetMaterialSurface(std::string_view material, std::string_view soundType);
    /// kNoSurface for an unknown material.
    int32_t GetMaterialSurface(std::string_view material) const;

    /// Restarts a sound that still plays, unless it loops.
    void PlaySound(GameSound name);
    void StopSound(GameSound name);
    /// Plays the surface's file, or any when it has none.
    void PlaySoundData(CSoundData* sound, int32_t surface = kNoSurface);
    /// Plays the surface's file, or the first when it has none. There is one looping surface sound at a time: call this
    /// every frame to keep it going, and it switches when the sound or the surface changes.
    void PlaySurfaceSound(CSoundData* sound, int32_t surface);
    void StopSoundData(CSoundData* sound);
    void PlayMenuSound(MenuSound name);
    /// All but the menu sounds.
    void StopAllSounds();

    void SetAmbientSound(CSoundData* sound) { m_pAmbient = sound; }
    void StartAmbientSound();
    void StopAmbientSound() { StopSoundData(m_pAmbient); }

    void PushSoundSystemState(int32_t key);
    void PopSoundSystemState(int32_t key);

private:
    void AddSurfaceVariants(CSoundData& sound, std::string_view basePath, std::string_view list);
    void PlayRollingLoop(CSoundData& sound, int32_t surface);

    OrmoPtr<ISoundSystem> m_pSoundSystem;
    std::vector<OrmoPtr<CSoundData>> m_soundList;
    std::vector<OrmoPtr<ISound>> m_menuSoundList;
    SortedVectorMap<int32_t, OrmoPtr<CSoundData>> m_soundsById;
    SortedVectorMap<std::string, OrmoPtr<CSoundData>> m_soundsByName;
    SortedVectorMap<std::string, OrmoPtr<ISound>> m_menuSounds;
    SortedVectorMap<std::string, int32_t> m_surfaceByMaterial;
    SortedVectorMap<int32_t, uint32_t> m_stateHandles;
    OrmoPtr<CSoundData> m_pAmbient;
    OrmoPtr<ISound> m_pRollingLoop;
    OrmoPtr<CSoundLoader> m_loader;  ///< Made on first use.
};

}  // namespace zb_skateboarding
