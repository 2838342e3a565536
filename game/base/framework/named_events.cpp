#include "game/base/framework/named_events.h"

#include "engine/core/container/sorted_vector_map.h"

namespace sbcore {
namespace {

constinit uint32_t g_lastValue = 0;

/// Made on first use, so that it outlives every static that enters it.
ormo::SortedVectorMap<std::string, const CNamedEnum*>& GetNameTable() {
    static ormo::SortedVectorMap<std::string, const CNamedEnum*> table;
    return table;
}

}  // namespace

CNamedEnum::CNamedEnum(std::string_view name) : m_strName(name), m_iValue(++g_lastValue) {
    GetNameTable()[name] = this;
}

CNamedEnum::~CNamedEnum() {
    if (Find(m_strName) == this) GetNameTable().Erase(m_strName);
}

const CNamedEnum* CNamedEnum::Find(std::string_view name) {
    const CNamedEnum* const* entry = GetNameTable().Find(name);
    return entry ? *entry : nullptr;
}

// All kinds are defined here, because their order fixes their numbers.
const CSBEvent kEventInputUpdate("SB- Input Update");

}  // namespace sbcore

namespace zb_skateboarding {

const CSkateboardingEvent kEventShowMenu("kGAME_EVENT_SHOW_MENU");
const CSkateboardingEvent kEventHideMenu("kGAME_EVENT_HIDE_MENU");
const CSkateboardingEvent kEventMenuButtonClick("Menu Button Click");
const CSkateboardingEvent kEventMenuButtonRollover("Menu Button Rollover");
const CSkateboardingEvent kEventMenuSlide("Menu Slide");
const CSkateboardingEvent kEventSetFrontEndCamera("Set FrontEnd Camera");

}  // namespace zb_skateboarding
