// "particles.xml": the effects that the skaters share.

#include "game/base/data/xml_loader.h"
#include "game/skater/effects/particle_manager.h"

namespace zb_skateboarding {
namespace {

class CParticleLoader : public CXMLLoader {
public:
    explicit CParticleLoader(CParticleManager& particles) : m_particles(particles) {}

private:
    void OnElement(const CXmlTag& tag) override {
        if (!tag.Is("event")) return;
        // Always true: an effect that doesn't load is logged, and registered all the same.
        (void)m_particles.AddEffect(tag.GetText("name"), tag.GetText("emitter"), tag.GetBool("looping"));
    }

    CParticleManager& m_particles;
};

}  // namespace

bool CParticleManager::LoadEffects(std::string_view fileName) {
    return ParseSettingsFile(*CreateObject<CParticleLoader>(*this), fileName);
}

}  // namespace zb_skateboarding
