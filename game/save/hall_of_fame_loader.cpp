// The records and best times of the global document.

#include <algorithm>

#include "game/base/data/xml_loader.h"
#include "game/save/hall_of_fame.h"

namespace zb_skateboarding {
namespace {

class CHOFLoader : public CXMLLoader {
public:
    explicit CHOFLoader(CHOFData& hallOfFame) : m_hallOfFame(hallOfFame) {}

private:
    void OnElement(const CXmlTag& tag) override {
        if (tag.Is("record")) {
            m_hallOfFame.AddRecord(tag.GetInt("category"), tag.GetFloat("value"), tag.GetText("name"),
                                   tag.GetText("date"));
        } else if (tag.Is("time")) {
            m_hallOfFame.AddTime(tag.GetText("challenge"), tag.GetFloat("time"), tag.GetText("name"),
                                 tag.GetText("date"));
        }
    }

    CHOFData& m_hallOfFame;
};

}  // namespace

bool CHOFData::Load(std::string_view document) {
    const bool isEmpty = m_times.IsEmpty() && std::ranges::all_of(m_records, &List::empty);
    return !isEmpty || ParseXmlBuffer(*CreateObject<CHOFLoader>(*this), document);
}

}  // namespace zb_skateboarding
