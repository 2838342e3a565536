// "sounds.xml" and "menu_sounds.xml": the sounds of animations, events and menus, and what each material sounds like.

#include <string>

#include "engine/audio/isound.h"
#include "game/audio/sound_manager.h"
#include "game/base/data/data_loader.h"
#include "game/base/game_env.h"

namespace zb_skateboarding {

class CSoundLoader : public CXMLLoader {
    void OnElement(const CXmlTag& tag) override {
        CSoundManager& sounds = *Env().GetSoundManager();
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

    OrmoPtr<CSoundData> LoadSound(const CXmlTag& tag) const {
        return Env().GetSoundManager()->LoadSoundData(m_strBasePath, tag.GetText("sound"), tag.GetBool("looping"));
    }

    std::string m_strBasePath;
};

bool CDataLoader::LoadSounds(std::string_view fileName) {
    if (!m_soundLoader) m_soundLoader = CreateObject<CSoundLoader>();
    return ParseXmlFile(*m_soundLoader, fileName);
}

}  // namespace zb_skateboarding
