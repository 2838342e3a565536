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
        // A record whose number can't be had is left out, and the rest are read.
        if (tag.Is("record")) {
            const std::optional<int64_t> category = tag.ReadInteger("category", 0, kHOFCategoryCount - 1);
            const std::optional<float> value = tag.ReadFloat("value");
            if (category && value) {
                m_hallOfFame.AddRecord(static_cast<int32_t>(*category), *value, tag.GetText("name"),
                                       tag.GetText("date"));
            }
        } else if (tag.Is("time")) {
            const std::optional<float> seconds = tag.ReadFloat("time", 0);
            if (seconds)
                m_hallOfFame.AddTime(tag.GetText("challenge"), *seconds, tag.GetText("name"), tag.GetText("date"));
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
