// "sounds.xml" and "menu_sounds.xml": the sounds of animations, events and menus, and what each material sounds like.

#include <string>

#include "engine/audio/isound.h"
#include "game/audio/sound_manager.h"
#include "game/base/data/data_loader.h"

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

    OrmoPtr<CSoundData> LoadSound(const CXmlTag& tag) const {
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
