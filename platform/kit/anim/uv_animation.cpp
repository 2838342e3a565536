/*
 * Samples keyed texture-coordinate transforms and combines them per coordinate set for a material.
 * An animation is checked once, when it is created, and sampling then trusts its key tracks. The
 * animator recomputes its transforms whenever a slot or the time changes, and a separate step
 * copies them into the material. The current dictionary is kept per thread and not owned, so
 * whoever sets it must keep it alive.
 */
#include "platform/kit/anim/uv_animation.h"

#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/kit/material.h"

namespace kit {
namespace {

thread_local std::weak_ptr<const CUvAnimDictionary> t_currentDictionary;

/// `first`, then `second`.
UvMatrix Concatenate(const UvMatrix& first, const UvMatrix& second) {
    // Widening `first` to 3x3 adds the bottom row 0 0 1, which lets the translation of `second`
    // survive the product.
    return second * glm::mat3(first);
}

UvMatrix TurnAboutCentre(float angle) {
    constexpr float kCentre = 0.5f;
    const glm::vec2 u(std::cos(angle), std::sin(angle));
    const glm::vec2 v(-u.y, u.x);
    // The translation puts the centre back where the turn moved it from. For 90 degrees it is (1,
    // 0), and (0.5, 0.5) maps to itself.
    return {u, v, kCentre - (u + v) * kCentre};
}

}  // namespace

CUvAnimation::CUvAnimation(Description description, CKeyTracks tracks)
    : m_description(std::move(description)), m_tracks(std::move(tracks)) {}

std::shared_ptr<const CUvAnimation> CUvAnimation::Create(Description description) {
    std::optional<CKeyTracks> tracks = CKeyTracks::Build(description.keys);
    const bool soundDuration = std::isfinite(description.duration) && description.duration >= 0.0f;
    // The node limit matters because `nodeSets` is a fixed array that is indexed by node.
    if (!tracks || tracks->GetNodeCount() > kMaxNodes || !soundDuration) {
        return nullptr;
    }
    return std::shared_ptr<const CUvAnimation>(new CUvAnimation(std::move(description), std::move(*tracks)));
}

std::shared_ptr<const CUvAnimation> CUvAnimation::CreateIdentity(std::string_view name) {
    constexpr std::array<float, 6> kIdentity = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    // The second key's `previous` defaults to 0, which links it to the first and makes a single
    // node. That node drives set 0, also by default.
    return Create({.name = std::string(name), .keys = {{0.0f, kIdentity}, {1.0f, kIdentity}}, .duration = 1.0f});
}

UvMatrix CUvAnimation::Sample(uint32_t node, float time) const {
    const KeyPair pair = m_tracks.Find(node, time);
    const auto& from = m_description.keys[pair.from].values;
    const auto& to = m_description.keys[pair.to].values;
    const auto value = [&](size_t i) { return from[i] + (to[i] - from[i]) * pair.weight; };
    if (m_description.scheme == UvKeyScheme::kMatrix) {
        return {value(0), value(1), value(2), value(3), value(4), value(5)};
    }
    // Angles are blended the short way round: from 3.0 to -3.0 is a turn of about +0.28, not -6.
    const float shorterTurn = std::remainder(to[0] - from[0], 2.0f * std::numbers::pi_v<float>);
    // Columns are the images of u and v, then the translation. Scale, skew and translation come
    // before the turn, so the translation is turned as well.
    const UvMatrix unturned(value(1), value(3), 0.0f, value(2), value(4), value(5));
    return Concatenate(unturned, TurnAboutCentre(from[0] + shorterTurn * pair.weight));
}

std::shared_ptr<const CUvAnimation> CUvAnimDictionary::Find(std::string_view name) const {
    const auto found = std::ranges::find(m_animations, name, &CUvAnimation::GetName);
    return found != m_animations.end() ? *found : nullptr;
}

void CUvAnimDictionary::SetCurrent(const std::shared_ptr<const CUvAnimDictionary>& dictionary) {
    t_currentDictionary = dictionary;
}

std::shared_ptr<const CUvAnimDictionary> CUvAnimDictionary::GetCurrent() {
    return t_currentDictionary.lock();
}

void CUvAnimator::SetAnimation(uint32_t slot, std::shared_ptr<const CUvAnimation> animation) {
    if (slot < kSlotCount) {
        m_slots[slot] = std::move(animation);
        // Rewinds every slot, not only the changed one, since all slots share the computed
        // transforms.
        SetTime(0.0f);
    }
}

std::shared_ptr<const CUvAnimation> CUvAnimator::GetAnimation(uint32_t slot) const {
    return slot < kSlotCount ? m_slots[slot] : nullptr;
}

bool CUvAnimator::HasAnimations() const {
    return std::ranges::any_of(m_slots, [](const auto& animation) { return animation != nullptr; });
}

void CUvAnimator::SetTime(float time) {
    // Cleared first, so that a set which has lost its last animation reads as undriven.
    m_transforms = {};
    for (const auto& animation : m_slots) {
        for (uint32_t node = 0; animation && node < animation->GetNodeCount(); ++node) {
            const uint32_t set = animation->GetDescription().nodeSets[node];
            if (set < kSetCount) {
                const UvMatrix sample = animation->Sample(node, WrapTime(time, animation->GetDuration()));
                // Several nodes may drive one set. They are chained in slot order, then node
                // order, with the earlier one applied first.
                m_transforms[set] = m_transforms[set] ? Concatenate(*m_transforms[set], sample) : sample;
            }
        }
    }
}

void CUvAnimator::ApplyTo(CMaterial& material) const {
    for (uint32_t set = 0; set < kSetCount; ++set) {
        // A set that nothing drives keeps whatever transform the material already has.
        if (const UvMatrix* matrix = GetTransform(set)) {
            material.uvTransforms[set] = UvTransform{(*matrix)[0], (*matrix)[1], (*matrix)[2]};
        }
    }
}

}  // namespace kit
