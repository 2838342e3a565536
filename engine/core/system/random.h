/// The engine's one random generator, from `ISystem::GetRandom`. Everything that affects play draws from it, on the
/// main thread, so that a recorded run repeats.
#pragma once

#include <cstdint>

#include "engine/core/math/vector.h"
#include "engine/core/object/object.h"

namespace ormo {

/// Every draw advances the state once; `RandomDirection` draws twice.
class IRandom : public virtual IObject {
public:
    virtual uint32_t GetState() const = 0;
    virtual void SetSeed(uint32_t seed) = 0;
    /// The last seed, however far the state has moved since.
    virtual uint32_t GetSeed() const = 0;

    /// From 0 to 1. Rounding lets the float reach 1 itself, so pick indices with `NextInt`.
    virtual float NextFloat() = 0;
    virtual double NextDouble() = 0;
    /// From -1 to 1.
    virtual float NextSignedFloat() = 0;
    virtual double NextSignedDouble() = 0;
    virtual float Range(float from, float to) = 0;
    /// Below `bound`; 0 for a bound of 0.
    virtual uint32_t NextInt(uint32_t bound) = 0;
    [[nodiscard]] virtual bool Chance(float probability) = 0;
    /// A unit vector from two random angles; the poles on the y axis are favoured.
    virtual CVector3 RandomDirection() = 0;
};

/// The Park-Miller minimal standard generator.
class CRandom : public virtual IRandom {
public:
    uint32_t GetState() const override { return m_uState; }
    void SetSeed(uint32_t seed) override;
    uint32_t GetSeed() const override { return m_uSeed; }
    float NextFloat() override;
    double NextDouble() override;
    float NextSignedFloat() override { return 2 * NextFloat() - 1; }
    double NextSignedDouble() override { return 2 * NextDouble() - 1; }
    float Range(float from, float to) override { return from + NextFloat() * (to - from); }
    uint32_t NextInt(uint32_t bound) override;
    [[nodiscard]] bool Chance(float probability) override { return NextFloat() < probability; }
    CVector3 RandomDirection() override;

private:
    static constexpr uint32_t kFirstSeed = 9;

    uint32_t Advance();

    uint32_t m_uState = kFirstSeed;
    uint32_t m_uSeed = kFirstSeed;
};

}  // namespace ormo
