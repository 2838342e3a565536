/// The component that hangs a particle effect on a game object and draws it. It plays on OBJECT_PLAY_EMITTER and stops
/// on OBJECT_STOP_EMITTER.
/// Properties: "resourcePath" (string), "orientToDirection" (string: only "True" is true), "srcBlendFunc" and
/// "dstBlendFunc" (uint32), in that order: a change of orientation resets the blend functions.
#pragma once

#include "engine/scene/component/component_roles.h"
#include "engine/scene/component/icomponent.h"

namespace ormo {

class IParticleEmitter;

class IEmitterComponent : public virtual IComponent, public virtual IModelSource {
public:
    static constexpr ComponentKind kKind = kComponentEmitter;

    /// A file that gives no model logs an error. That and the empty path take the effect off the object's frame and
    /// leave it loaded.
    virtual void LoadEmitter(std::string_view path) = 0;
    virtual const std::string& GetResourcePath() const = 0;
    /// A change of orientation replaces it.
    virtual OrmoPtr<IParticleEmitter> GetEmitter() const = 0;

    /// The effect is held stopped while the object's frame lies above it.
    virtual void SetMaxHeight(float height) = 0;
    virtual float GetMaxHeight() const = 0;
    /// A set of ParticleEmitterFlags.
    virtual void SetFlags(uint32_t flags) = 0;
    virtual uint32_t GetFlags() const = 0;
    virtual void SetOrientToDirection(bool orient) = 0;
    [[nodiscard]] virtual bool GetOrientToDirection() const = 0;
    virtual void SetSrcBlendFunc(uint32_t code) = 0;
    virtual uint32_t GetSrcBlendFunc() const = 0;
    virtual void SetDstBlendFunc(uint32_t code) = 0;
    virtual uint32_t GetDstBlendFunc() const = 0;

    virtual void Play() = 0;
    virtual void Stop() = 0;
    [[nodiscard]] virtual bool IsRunning() const = 0;
};

}  // namespace ormo
