// "sounds.xml" and "menu_sounds.xml": the sounds of animations, events and menus, and what each material sounds like.

#include <string>

#include "engine/audio/isound.h"
#include "engine/core/io/path.h"
#include "game/audio/sound_manager.h"
#include "game/base/data/data_loader.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/game_env.h"
#include "game/base/util/resources.h"

namespace zb_skateboarding {

class CSoundLoader : public CXMLLoader {
public:
    explicit CSoundLoader(CSoundManager& sounds) : m_sounds(sounds) {}

private:
    void OnElement(const CXmlTag& tag) override {
        CSoundManager& sounds = m_sounds;
        if (tag.Is("basepath")) {
            m_strBasePath = tag.GetText("value");
        } else if (tag.Is("anim")) {
            const int32_t id = CDataLoader::GetAnimationId(tag.GetText("name"));
            if (HasSound(tag)) sounds.AddSoundById(id, LoadSound(tag));
        } else if (tag.Is("event") && HasSound(tag)) {
            sounds.AddSound(tag.GetText("name"), LoadSound(tag));
        } else if (tag.Is("menu") && HasSound(tag)) {
            sounds.AddMenuSound(tag.GetText("name"), sounds.LoadMenuSound(m_strBasePath, tag.GetText("sound")));
        } else if (tag.Is("material")) {
            const std::string_view name = tag.Find("name").value_or("");
            if (!name.empty()) sounds.SetMaterialSurface(name, tag.Find("soundType").value_or(""));
        }
    }

    static bool HasSound(const CXmlTag& tag) { return tag.GetText("sound") != "none"; }

    /// Each file of the sound's list is there, as a slot finds it: an ".mp3" or a ".wav" in place of its extension.
    /// One that isn't is a fatal error of this file that names the sound and the file. (A menu sound whose file
    /// doesn't load is no sound, and plays nothing.)
    void CheckFiles(const CXmlTag& tag) const {
        const std::string folder = Env().GetPaths().m_strAudioPath + m_strBasePath;
        for (const std::string& file : SplitString(tag.GetText("sound"), ',')) {
            const std::string path = folder + file;
            if (SoundFileExists(path)) continue;
            SmokeCheckAsset(GetFileExtension(path).empty() ? path + ".wav" : path);
            ReportMissingFile("sound", tag.GetText("name"), path);
        }
    }

    OrmoPtr<CSoundData> LoadSound(const CXmlTag& tag) const {
        CheckFiles(tag);
        return m_sounds.LoadSoundData(m_strBasePath, tag.GetText("sound"), tag.GetBool("looping"));
    }

    CSoundManager& m_sounds;  ///< Which owns this loader.
    std::string m_strBasePath;
};

bool CSoundManager::LoadSounds(std::string_view fileName) {
    if (!m_loader) m_loader = CreateObject<CSoundLoader>(*this);
    return ParseSettingsFile(*m_loader, fileName);
}

}  // namespace zb_skateboarding
