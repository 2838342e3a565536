#include "engine/gui/menu_transition_component.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/menu_events.h"
#include "engine/render/core/iframe.h"
#include "engine/render/core/kit_math.h"
#include "platform/kit/frame.h"

namespace ormo {
namespace {

constexpr float kScreenWidth = 640;  // units of the menu plane, which is centred on the origin
constexpr float kScreenHeight = 480;
constexpr float kBandSize = 60;
constexpr float kCascadeSpread = 0.6f;  // travel times between one edge of the screen and the other
constexpr float kOvershoot = 1.2f;

bool IsVertical(TransitionDirection direction) {
    return direction == kTransitionTop || direction == kTransitionBottom;
}

/// A whole screen towards that side, which takes anything on the screen off it.
CVector3 GetTravel(TransitionDirection direction) {
    const float sign = direction == kTransitionRight || direction == kTransitionBottom ? 1.0f : -1.0f;
    return IsVertical(direction) ? kAxisZ * (sign * kScreenHeight) : kAxisX * (sign * kScreenWidth);
}

struct Path {
    CVector3 away;
    float delay = 0;
};

Path PlanPath(const MenuTransition& transition, const CVector3& home) {
    const CVector3 travel = GetTravel(transition.direction);
    const bool vertical = IsVertical(transition.direction);
    const float across = vertical ? home.x : home.z;
    switch (transition.type) {
        case kTransitionCascade:
            return {travel,
                    kCascadeSpread * std::clamp(across / (vertical ? kScreenWidth : kScreenHeight) + 0.5f, 0.0f, 1.0f)};
        case kTransitionAlternate: return {std::fmod(std::floor(across / kBandSize), 2.0f) == 0 ? travel : -travel};
        case kTransitionSplit: return {home.Dot(travel) >= 0 ? travel : -travel};
        default: return {travel};
    }
}

/// The share of the way that is left to an arriving object with `timeLeft`, both from 1 down to 0.
float WayLeft(TransitionStopStyle style, float timeLeft) {
    switch (style) {
        case kStopEased: return timeLeft * timeLeft * timeLeft;
        case kStopOvershoot: return timeLeft * timeLeft * (timeLeft + kOvershoot * (timeLeft - 1));
        default: return timeLeft;
    }
}

}  // namespace

void CMenuTransitionComponent::DeclareProperties(CPropertyDeclarer<CMenuTransitionComponent>& table) {
    using C = CMenuTransitionComponent;
    const auto add = [&]<class T, class Member>(std::string_view key, std::type_identity<T>,
                                                Member MenuTransition::*member) {
        table.AddToSlots<T>(
            key, [member](C& c, uint32_t slot) { return c.m_transitions[slot].*member; },
            [member](C& c, uint32_t slot, const T& value) {
                c.m_transitions[slot].*member = static_cast<Member>(value);
            });
    };
    constexpr std::type_identity<uint32_t> kCode;
    constexpr std::type_identity<std::string> kText;
    table.FixedSlots("trans", kTransitionCount);
    add("Type", kCode, &MenuTransition::type);
    add("Direction", kCode, &MenuTransition::direction);
    add("StopStyle", kCode, &MenuTransition::stopStyle);
    add("Speed", std::type_identity<float>(), &MenuTransition::speed);
    add("ResourcePath", kText, &MenuTransition::resourcePath);
    add("SfxName", kText, &MenuTransition::sfxName);
}

bool CMenuTransitionComponent::Init(IGameObject* owner, bool detached) {
    if (!CGameComponent::Init(owner, detached)) return false;
    if (!detached) ListenToOwner();
    return true;
}

void CMenuTransitionComponent::OnRemove() {
    m_bPlaying = false;
    PutDown();
    CGameComponent::OnRemove();
}

int32_t CMenuTransitionComponent::OnEvent(const Event& event) {
    if (event.Is(CLASS_OBJECT, OBJECT_PLAY_MENUTRANSITION)) {
        Play(event.elementID == kTransitionOut ? kTransitionOut : kTransitionIn);
    } else if (event.Is(CLASS_OBJECT, OBJECT_STOP_MENUTRANSITION)) {
        PutDown();
        Finish();
    }
    return kEventPassed;
}

void CMenuTransitionComponent::Play(TransitionIndex index) {
    const OrmoPtr<IGameObject> owner = GetOwner();
    if (!owner) return;
    PutDown();
    m_eIndex = index;
    m_playing = m_transitions[index];
    m_fProgress = 0;
    m_fEnd = 1;
    m_bPlaying = true;
    PickUpChildren(*owner, false);
    PlaceItems();
    Report(MENU_TRANSITION_START);
}

void CMenuTransitionComponent::PickUpChildren(IGameObject& parent, bool parentIsCarried) {
    for (const auto& child : *parent.GetChildren()) {
        if (child->GetComponent(kComponentCamera)) continue;
        if (!parentIsCarried || !child->GetAttachToParentFrame()) PickUp(*child);
        // Snapped text would step from pixel to pixel against its smoothly moving picture.
        child->SetTextPixelSnap(false);
        m_unsnapped.emplace_back(child);
        PickUpChildren(*child, true);
    }
}

void CMenuTransitionComponent::PickUp(IGameObject& object) {
    const std::shared_ptr<kit::CFrame> frame = object.GetFrame()->GetRwFrame();
    const auto carrier = std::make_shared<kit::CFrame>();
    Path path = PlanPath(m_playing, object.GetFrame()->GetWorldMatrix().GetPos());
    if (kit::CFrame* parent = frame->GetParent()) {
        path.away = Rotated(path.away, FromKit(kit::Inverse(parent->GetWorldMatrix())));
        parent->AddChild(carrier);
    }
    carrier->AddChild(frame);
    m_items.push_back({frame, carrier, path.away, path.delay});
    m_fEnd = std::max(m_fEnd, 1 + path.delay);
}

void CMenuTransitionComponent::PlaceItems() {
    for (const Item& item : m_items) {
        // Leaving is arriving played backwards.
        const float travelled = std::clamp(m_fProgress - item.delay, 0.0f, 1.0f);
        const float way = WayLeft(m_playing.stopStyle, m_eIndex == kTransitionIn ? 1 - travelled : travelled);
        item.carrier->Translate(ToKit(item.away * way), kit::Combine::kReplace);
    }
}

void CMenuTransitionComponent::PutDown() {
    for (const Item& item : m_items) {
        if (item.frame->GetParent() == item.carrier.get()) {
            item.frame->Detach();
            if (kit::CFrame* parent = item.carrier->GetParent()) parent->AddChild(item.frame);
        }
        item.carrier->Detach();
    }
    for (const auto& link : m_unsnapped) {
        if (const OrmoPtr<IGameObject> object = link.Lock()) object->SetTextPixelSnap(true);
    }
    m_items.clear();
    m_unsnapped.clear();
}

void CMenuTransitionComponent::Update(float seconds) {
    if (!m_bPlaying) {
        PutDown();
        return;
    }
    const float step = seconds * m_playing.speed / GetTravel(m_playing.direction).Length();
    m_fProgress = m_playing.speed > 0 && step < m_fEnd - m_fProgress ? m_fProgress + step : m_fEnd;
    PlaceItems();
    if (m_fProgress < m_fEnd) return;
    if (m_eIndex == kTransitionIn) PutDown();
    Finish();
}

void CMenuTransitionComponent::Finish() {
    if (std::exchange(m_bPlaying, false)) Report(MENU_TRANSITION_END);
}

void CMenuTransitionComponent::Report(MenuEventType type) {
    if (const OrmoPtr<IGameObject> owner = GetOwner()) {
        SendToOwnListeners(*owner, {.eventClass = CLASS_MENU,
                                    .eventType = type,
                                    .deviceID = GetIdentity(),
                                    .elementID = m_eIndex,
                                    .object1 = owner});
    }
}

}  // namespace ormo
