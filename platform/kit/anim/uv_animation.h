// Animated texture-coordinate transforms: the animations, dictionaries of them by name, and the player in a material.
#pragma once

#include <glm/mat3x2.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/anim/key_tracks.h"

namespace kit {

class CMaterial;

/// Maps a texture coordinate: `transform * glm::vec3(u, v, 1)`.
using UvMatrix = glm::mat3x2;

/// The numbers are the ones that files use.
enum class UvKeyScheme : int32_t {
    kMatrix = 0x1C0,     // values: the image of u (2), the image of v (2), the translation (2)
    kParameter = 0x1C1,  // values: angle about the texture's centre (radians), u and v scale, skew, translation (2)
};

struct UvKey {
    float time = 0.0f;  // seconds
    std::array<float, 6> values{};
    uint32_t previous = 0;  // see key_tracks.h
};

/// Never changes once made.
class CUvAnimation {
public:
    static constexpr uint32_t kMaxNodes = 8;

    struct Description {
        std::string name;
        UvKeyScheme scheme = UvKeyScheme::kMatrix;
        std::array<uint32_t, kMaxNodes> nodeSets{};  // the texture-coordinate set that each node drives
        std::vector<UvKey> keys;
        float duration = 0.0f;
        int32_t flags = 0;
    };

    /// Null for a bad duration, keys that are not in playing order, or too many nodes.
    static std::shared_ptr<const CUvAnimation> Create(Description description);
    /// One second of standing still: stands in for an animation that no dictionary has.
    static std::shared_ptr<const CUvAnimation> CreateIdentity(std::string_view name);

    const Description& GetDescription() const { return m_description; }
    const std::string& GetName() const { return m_description.name; }
    float GetDuration() const { return m_description.duration; }
    uint32_t GetNodeCount() const { return m_tracks.GetNodeCount(); }

    UvMatrix Sample(uint32_t node, float time) const;

private:
    CUvAnimation(Description description, CKeyTracks tracks);

    Description m_description;
    CKeyTracks m_tracks;
};

class CUvAnimDictionary {
public:
    void Add(std::shared_ptr<const CUvAnimation> animation) { m_animations.push_back(std::move(animation)); }
    /// The first animation of exactly that name, or null.
    std::shared_ptr<const CUvAnimation> Find(std::string_view name) const;
    std::span<const std::shared_ptr<const CUvAnimation>> GetAnimations() const { return m_animations; }

    /// The dictionary in which materials being read look up their animations. Each thread has its own, so that a
    /// background load can't disturb another. It is held weakly: it stops being current when it dies.
    static void SetCurrent(const std::shared_ptr<const CUvAnimDictionary>& dictionary);
    static std::shared_ptr<const CUvAnimDictionary> GetCurrent();

private:
    std::vector<std::shared_ptr<const CUvAnimation>> m_animations;
};

/// The animation slots of one material, and the transforms that they give. Copyable.
class CUvAnimator {
public:
    static constexpr uint32_t kSlotCount = 8;
    static constexpr uint32_t kSetCount = 2;

    /// Null empties the slot; a slot out of range is ignored. The transforms go back to time 0.
    void SetAnimation(uint32_t slot, std::shared_ptr<const CUvAnimation> animation);
    std::shared_ptr<const CUvAnimation> GetAnimation(uint32_t slot) const;
    [[nodiscard]] bool HasAnimations() const;

    /// Works the transforms out for `time`, which each animation wraps into its own duration.
    void SetTime(float time);
    /// Gives the material the transforms of the sets that are driven.
    void ApplyTo(CMaterial& material) const;

    /// Null when no animation drives that texture-coordinate set.
    const UvMatrix* GetTransform(uint32_t set) const {
        return set < kSetCount && m_transforms[set] ? &*m_transforms[set] : nullptr;
    }

private:
    std::array<std::shared_ptr<const CUvAnimation>, kSlotCount> m_slots;
    std::array<std::optional<UvMatrix>, kSetCount> m_transforms;
};

}  // namespace kit
