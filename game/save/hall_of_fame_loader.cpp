// The records and best times of the global document.

#include "game/base/data/data_loader.h"
#include "game/save/hall_of_fame.h"

namespace zb_skateboarding {
namespace {

class CHOFLoader : public CXMLLoader {
    void OnElement(const CXmlTag& tag) override {
        if (tag.Is("record")) {
            HallOfFame().AddRecord(tag.GetInt("category"), tag.GetFloat("value"), tag.GetText("name"),
                                   tag.GetText("date"));
        } else if (tag.Is("time")) {
            HallOfFame().AddTime(tag.GetText("challenge"), tag.GetFloat("time"), tag.GetText("name"),
                                 tag.GetText("date"));
        }
    }
};

}  // namespace

bool CDataLoader::LoadHallOfFameBuffer(std::string_view text) {
    return ParseXmlBuffer(*CreateObject<CHOFLoader>(), text);
}

}  // namespace zb_skateboarding
