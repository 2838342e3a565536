// "particles.xml": the effects that the skaters share.

#include "game/base/data/xml_loader.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/util/level_scene.h"
#include "game/base/util/resources.h"
#include "game/skater/effects/effect_names.h"
#include "game/skater/effects/particle_manager.h"

namespace zb_skateboarding {
namespace {

// Keeps a reference to the manager it fills, so it must not outlive it. LoadEffects makes one for
// a single parse.
class CParticleLoader : public CXMLLoader {
public:
    explicit CParticleLoader(CParticleManager& particles) : m_particles(particles) {}

private:
    void OnElement(const CXmlTag& tag) override {
        if (!tag.Is("event")) return;
        // Checked whether the level shows particles or not.
        const std::string_view emitter = tag.GetText("emitter");
        // The file is looked for here because AddEffect returns before it touches the path while
        // particles are off, and a missing file would then go unnoticed.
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

// "infospot_particles.dff" becomes "worlds/common/infospot_particles.dff". The art folder is left
// out because AddEffect puts it in front through GetArtPath.
std::string GetCommonEmitterPath(std::string_view file) {
    return "worlds/common/" + std::string(file);
}

void CheckEffectNames(const std::string& folder) {
    RequireCodeNames(kGameEffects, ReadNames(folder + "particles.xml", {"event"}, "name"), "particles.xml",
                     "starts the effect", "event");
    // These files are named by the code and not by an "event", so the comparison of names above
    // can't find one missing.
    for (const std::string_view file : kGameEmitterFiles) {
        if (const std::string path = GetArtPath(GetCommonEmitterPath(file)); !DataFileExists(path))
            FatalError("%s error: the game loads this emitter file, which isn't there.", path.c_str());
    }
}

}  // namespace zb_skateboarding
