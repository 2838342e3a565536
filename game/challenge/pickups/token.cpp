/*
 * Ties a pickup to the saved state of one token, whose name is the key for both reading and
 * marking it. AssignTokenName has to come before the first switch-on, which looks the status up by
 * that name.
 */
#include "game/challenge/pickups/token.h"

#include "game/audio/sound_manager.h"
#include "game/base/game_env.h"
#include "game/base/game_events.h"
#include "game/base/options/menu_options.h"
#include "game/save/hall_of_fame.h"
#include "game/save/tokens.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {

void CTokenPickUp::AssignTokenName() {
    ORMO_CHECK_MSG(m_tokenName.empty(), "token %s is numbered twice", m_tokenName.c_str());
    ORMO_CHECK_MSG(!GetGameObject(), "token %s is numbered after Init", GetName().c_str());
    CMenuOptions& options = MenuOptions();
    m_tokenName = MakeTokenName(options.GetCurrentLevel(), static_cast<int32_t>(options.TakeTokenNumber()));
    SetActive(true);
}

void CTokenPickUp::SetActive(bool on) {
    // Switching off always goes through; only switching on depends on the saved status.
    if (!on || GetTokenStatus(m_tokenName) == kTokenNotCollected) CPickUp::SetActive(on);
}

void CTokenPickUp::OnCollected() {
    Env().Get<CSoundManager>().PlaySound("CHALLENGE_PICKUP_TOKEN");
    MarkTokenCollected(m_tokenName);
    PostGameEvent(*this, CLASS_SKATER, SKATER_EVENT_COLLECT_TOKEN);
    // Counted after the marking above, so the last token is included: the 50th of 50 submits the
    // record.
    if (CountAllCollectedTokens() == GetTotalTokenCount())
        HallOfFame().SubmitRecord(kHOFAllTokens, GetTotalTokenCount());
}

}  // namespace zb_skateboarding
