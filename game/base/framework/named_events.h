/// The kinds of event that the menus and their framework send. Each is known by a name, and numbered at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sbcore {

class CNamedEnum {
public:
    /// Takes the next number, from 1, and takes the name over from any older holder.
    explicit CNamedEnum(std::string_view name);
    CNamedEnum(const CNamedEnum&) = delete;
    CNamedEnum& operator=(const CNamedEnum&) = delete;
    virtual ~CNamedEnum();

    const std::string& GetName() const { return m_strName; }
    /// The type of its events.
    uint32_t GetValue() const { return m_iValue; }

    /// Null for an unknown name.
    static const CNamedEnum* Find(std::string_view name);

private:
    std::string m_strName;
    uint32_t m_iValue;
};

/// Travels in the class kClassFrameworkEvent.
class CSBEvent : public CNamedEnum {
public:
    using CNamedEnum::CNamedEnum;
};

constexpr uint32_t kClassFrameworkEvent = 10032;

extern const CSBEvent kEventInputUpdate;

}  // namespace sbcore

namespace zb_skateboarding {

/// Travels in the class kClassNamedGameEvent.
class CSkateboardingEvent : public sbcore::CNamedEnum {
public:
    using CNamedEnum::CNamedEnum;
};

extern const CSkateboardingEvent kEventShowMenu;
extern const CSkateboardingEvent kEventHideMenu;
extern const CSkateboardingEvent kEventMenuButtonClick;
extern const CSkateboardingEvent kEventMenuButtonRollover;
extern const CSkateboardingEvent kEventMenuSlide;
extern const CSkateboardingEvent kEventSetFrontEndCamera;

}  // namespace zb_skateboarding
