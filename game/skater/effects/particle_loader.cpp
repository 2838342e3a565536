// "particles.xml": the effects that the skaters share.

#include "game/base/data/data_loader.h"
#include "game/base/game_env.h"
#include "game/skater/effects/particle_manager.h"

namespace zb_skateboarding {
namespace {

class CParticleLoader : public CXMLLoader {
    void OnElement(const CXmlTag& tag) override {
        if (!tag.Is("event")) return;
        Env().GetLevel().particles->AddEffect(tag.GetText("name"), tag.GetText("emitter"), tag.GetBool("looping"));
    }
};

}  // namespace

bool CDataLoader::LoadParticles(std::string_view fileName) {
    return ParseXmlFile(*CreateObject<CParticleLoader>(), fileName);
}

}  // namespace zb_skateboarding
