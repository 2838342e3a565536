// "pickups.xml": what the HUD calls each challenge's items.

#include "game/base/data/xml_loader.h"
#include "game/hud/hud.h"

namespace zb_skateboarding {
namespace {

class CPickupLineLoader : public CXMLLoader {
public:
    explicit CPickupLineLoader(CHUD& hud) : m_hud(hud) {}

private:
    void OnElement(const CXmlTag& tag) override {
        if (!tag.Is("pickup_line")) return;
        m_hud.AddPickupLine(tag.GetText("challenge"), PickupLines(tag.GetText("line1"), tag.GetText("line2")));
    }

    CHUD& m_hud;
};

}  // namespace

bool CHUD::LoadPickupLines(std::string_view fileName) {
    return ParseSettingsFile(*CreateObject<CPickupLineLoader>(*this), fileName);
}

}  // namespace zb_skateboarding
