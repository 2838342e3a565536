/*
 * Closes a pickup when its gate's animation is run again, by listening to the gate's scene events.
 * SetActive keeps the inverse object opposite to the pickup, both on opening and on closing.
 */
#include "game/challenge/pickups/joust_gate.h"

#include "engine/scene/object/igame_object.h"
#include "game/challenge/challenge.h"
#include "game/challenge/npc/engaged.h"
#include "game/world/level_access.h"
#include "game/world/object_variables.h"

namespace zb_skateboarding {

CSaurusPickUp::~CSaurusPickUp() {
    // The listener holds a plain pointer to this object, so it must not outlive it on the gate.
    if (m_gate) m_gate->RemoveListener(m_listener);
}

bool CSaurusPickUp::Init(IGameObject* gameObject) {
    if (!CPickUp::Init(gameObject)) return false;
    if (const auto gate = Find<CWorldObject>("object_joustandgate")) {
        m_gate = gate->GetGameObject();
        m_listener = CreateObject<CEventReceiverProxy<CSaurusPickUp>>(this, &CSaurusPickUp::OnGateEvent);
        m_gate->AddListener(m_listener);
    }
    CObjectVariables(gameObject).Read("InverseActiveObject", m_inverseObject);
    // This comes last because SetActive looks up m_inverseObject.
    SetActive(true);
    return true;
}

void CSaurusPickUp::SetActive(bool on) {
    CPickUp::SetActive(on);
    const OrmoPtr<CChallenge> challenge = FindEngagedChallenge();
    if (const auto inverse = challenge ? challenge->FindByName(m_inverseObject) : nullptr) inverse->SetActive(!on);
    // Set last, so a SCENE_RUN sent while the pickup is first opening finds it false and is
    // ignored; the next one closes the gate.
    m_switchedOn = on;
}

void CSaurusPickUp::SetShown(bool on) {
    if (!on || IsActive()) CPickUp::SetShown(on);
}

int32_t CSaurusPickUp::OnGateEvent(const Event& event) {
    if (event.Is(CLASS_SCENE, SCENE_RUN) && m_switchedOn && !Succeeded()) SetActive(false);
    return kEventPassed;
}

}  // namespace zb_skateboarding
