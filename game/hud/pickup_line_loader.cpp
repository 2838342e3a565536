// "pickups.xml": what the HUD calls each challenge's items.

#include "game/base/data/data_loader.h"
#include "game/base/game_env.h"
#include "game/hud/hud.h"

namespace zb_skateboarding {
namespace {

class CPickupLineLoader : public CXMLLoader {
    void OnElement(const CXmlTag& tag) override {
        if (!tag.Is("pickup_line")) return;
        Env().GetLevel().hud->AddPickupLine(tag.GetText("challenge"),
                                            PickupLines(tag.GetText("line1"), tag.GetText("line2")));
    }
};

}  // namespace

bool CDataLoader::LoadPickupLines(std::string_view fileName) {
    return ParseXmlFile(*CreateObject<CPickupLineLoader>(), fileName);
}

}  // namespace zb_skateboarding
