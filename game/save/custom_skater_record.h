/// A copy of what a tour's document holds of CCustomSkaterManager.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zb_skateboarding {

struct CustomSkaterRecord {
    /// From the application's manager; these defaults without one.
    static CustomSkaterRecord Fetch();
    /// Into the application's manager, if it has one.
    void Store() const;

    std::string firstName;
    std::string lastName;
    std::string selectedFirstName;  ///< Of the skater picked last, whoever that is.
    std::string selectedLastName;
    int32_t birthMonth = 0;  ///< These four are spinner positions, from 0.
    int32_t birthDay = 0;
    int32_t boyGirlState = 0;
    int32_t voice = 0;
    std::array<int32_t, 5> skills{1, 1, 1, 1, 1};
};

}  // namespace zb_skateboarding
