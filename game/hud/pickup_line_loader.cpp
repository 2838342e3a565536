// "pickups.xml": what the HUD calls each challenge's items, and the picture that shows them.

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
        const std::string_view icon = tag.GetText("icon");
        PickupLines lines{std::string(tag.GetText("line1")), std::string(tag.GetText("line2")), std::string(icon)};
        if (!m_hud.AddPickupLine(tag.GetText("challenge"), std::move(lines)))
            tag.FailValue("icon", icon, "names no picture of the HUD");
    }

    CHUD& m_hud;
};

}  // namespace

bool CHUD::LoadPickupLines(std::string_view fileName) {
    return ParseSettingsFile(*CreateObject<CPickupLineLoader>(*this), fileName);
}

}  // namespace zb_skateboarding
