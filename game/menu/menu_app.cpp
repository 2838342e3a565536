/*
 * Registers the application itself, the menu manager and the input as subsystems, in that order,
 * and takes them out again at the end.
 */
#include "game/menu/menu_app.h"

#include "engine/core/event/event_manager.h"
#include "engine/core/system/random.h"
#include "engine/core/system/system.h"
#include "game/base/framework/input_subsys.h"
#include "game/base/framework/pc_time.h"
#include "game/base/game_env.h"
#include "game/menu/menu_manager.h"

namespace menus {

CMenuAppBase::~CMenuAppBase() {
    // Runs before the members are released, so the manager and the input are still held while they
    // are taken out.
    RemoveSubsystems();
}

bool CMenuAppBase::Init() {
    if (GetEventManager()->GetMode() == kEventModeNormal)
        GetSystemPtr<CSystem>()->GetRandom()->SetSeed(static_cast<uint32_t>(sbcore::GetPCTime().GetTimeOfDay()));
    AddSubsystem(*this);
    CreateSubsystems();
    return true;
}

void CMenuAppBase::CreateSubsystems() {
    // The tests let this be called again without adding a second manager or input.
    if (!m_menuManager) {
        m_menuManager = CreateObject<CMenuManager>();
        m_menuManager->SetRenderTarget(Env().GetRenderTarget());
        AddSubsystem(*m_menuManager);
    }
    if (!m_input) {
        m_input = CreateObject<sbinput::CInputSubsys>();
        AddSubsystem(*m_input);
    }
}

}  // namespace menus
