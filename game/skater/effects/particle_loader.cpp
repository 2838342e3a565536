// "particles.xml": the effects that the skaters share.

#include "game/base/data/xml_loader.h"
#include "game/base/util/level_scene.h"
#include "game/base/util/resources.h"
#include "game/skater/effects/particle_manager.h"

namespace zb_skateboarding {
namespace {

class CParticleLoader : public CXMLLoader {
public:
    explicit CParticleLoader(CParticleManager& particles) : m_particles(particles) {}

private:
    void OnElement(const CXmlTag& tag) override {
        if (!tag.Is("event")) return;
        // Checked whether the level shows particles or not.
        const std::string_view emitter = tag.GetText("emitter");
        if (const std::string path = GetArtPath(emitter); !DataFileExists(path))
            ReportMissingFile("effect", tag.GetText("name"), path);
        // Always true: an effect that doesn't load is logged, and registered all the same.
        (void)m_particles.AddEffect(tag.GetText("name"), emitter, tag.GetBool("looping"));
    }

    CParticleManager& m_particles;
};

}  // namespace

bool CParticleManager::LoadEffects(std::string_view fileName) {
    return ParseSettingsFile(*CreateObject<CParticleLoader>(*this), fileName);
}

}  // namespace zb_skateboarding
