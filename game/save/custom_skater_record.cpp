/*
 * Copies the custom skater's details between the application's manager and a plain record. Both
 * directions do nothing to the manager if there is none, and they cover the same nine fields, so a
 * new field has to be added to both.
 */
#include "game/save/custom_skater_record.h"

#include "game/base/game_env.h"
#include "game/save/custom/custom_skater_manager.h"

namespace zb_skateboarding {

CustomSkaterRecord CustomSkaterRecord::Fetch() {
    const CCustomSkaterManager* manager = Env().Find<CCustomSkaterManager>();
    if (!manager) return {};
    // Designated initialisers must follow the order of declaration in the struct, so fields
    // reordered there have to be reordered here.
    return {
        .firstName = manager->GetFirstName(),
        .lastName = manager->GetLastName(),
        .selectedFirstName = manager->GetSelectedFirstName(),
        .selectedLastName = manager->GetSelectedLastName(),
        .birthMonth = manager->GetBirthMonth(),
        .birthDay = manager->GetBirthDay(),
        .boyGirlState = manager->GetBoyGirlState(),
        .voice = manager->GetVoice(),
        .skills = manager->GetSkills(),
    };
}

void CustomSkaterRecord::Store() const {
    CCustomSkaterManager* manager = Env().Find<CCustomSkaterManager>();
    if (!manager) return;
    manager->SetFirstName(firstName);
    manager->SetLastName(lastName);
    manager->SetSelectedFirstName(selectedFirstName);
    manager->SetSelectedLastName(selectedLastName);
    manager->SetBirthMonth(birthMonth);
    manager->SetBirthDay(birthDay);
    manager->SetBoyGirlState(boyGirlState);
    manager->SetVoice(voice);
    manager->SetSkills(skills);
}

}  // namespace zb_skateboarding
