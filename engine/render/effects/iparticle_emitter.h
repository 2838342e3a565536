/// Plays a particle effect: a model whose atomics carry the kit's emitters. Load it, Run it, Advance it once a frame
/// and Render it; a world doesn't draw it. Everything but the plain settings does nothing until a load has succeeded.
///
/// A loop count of n switches emission off after n advances; it starts as 0, for ever. Stop removes every particle and
/// leaves the emission switch alone. "The first emitter" is that of the first atomic that has any.
#pragma once

#include "engine/core/math/vector.h"
#include "engine/render/core/render_element.h"
#include "engine/render/model/iatomic.h"
#include "platform/kit/types.h"

namespace ormo {

class IBox;
class IClump;
class IDff;

enum ParticleEmitterFlags : uint32_t {
    /// Particles are squares of one size whose top points along their motion on the screen, and the first emitter's
    /// timing, speed and place serve all emitters.
    kEmitterOrientToDirection = 0x1,
};

class IParticleEmitter : public virtual IRenderElement {
public:
    /// False, leaving the element unloaded, for a model without emitters.
    [[nodiscard]] virtual bool Load(IDff* definition) = 0;
    virtual OrmoPtr<IDff> GetDff() const = 0;
    virtual OrmoPtr<IClump> GetClump() const = 0;
    /// Places and aims the effect. Particles that are already alive don't follow it.
    virtual OrmoPtr<IFrame> GetFrame() const = 0;
    virtual OrmoPtr<IAtomicSeq> GetAtomics() const = 0;
    /// Where particles start, with the model's own box. The box is reused by later calls.
    virtual OrmoPtr<IBox> GetBoundingBox() = 0;

    /// A set of ParticleEmitterFlags, for the next Load.
    virtual void SetFlags(uint32_t flags) = 0;
    virtual uint32_t GetFlags() const = 0;
    virtual void SetShown(bool shown) = 0;
    [[nodiscard]] virtual bool IsShown() const = 0;
    /// The number of a kit::Blend, 5 and 6 at first. It takes effect at the next Advance, unless it names no blend.
    virtual void SetSrcBlendFunc(uint32_t code) = 0;
    virtual uint32_t GetSrcBlendFunc() const = 0;
    virtual void SetDstBlendFunc(uint32_t code) = 0;
    virtual uint32_t GetDstBlendFunc() const = 0;

    virtual void SetEmitting(bool emitting) = 0;
    /// Makes the first emitter emit at the next Advance.
    virtual void ResetTime() = 0;
    /// Of the first emitter, if its particles fade between two colours.
    virtual void SetStartColor(kit::Color color) = 0;
    virtual void SetEndColor(kit::Color color) = 0;
    /// The first emitter's particles start slower than they were made to by the length of `motion`.
    virtual void SetMotionVector(const CVector3& motion) = 0;
};

}  // namespace ormo
