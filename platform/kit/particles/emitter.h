// Particles: emitted from an atomic, moved in world space, and drawn as quads that face the camera.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "platform/kit/atomic.h"
#include "platform/kit/particles/emitter_definition.h"

namespace kit {

/// A value that changes evenly over a particle's life.
template <class T>
struct Fade {
    T start{};
    T change{};

    T At(float progress) const { return start + change * progress; }
};

struct Particle {
    float age = 0.0f;
    float life = 0.0f;
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    Fade<Vec2> size;
    Fade<Vec4> color;
    Fade<float> rotation;
    std::array<Fade<Vec2>, 2> texCoords;

    /// 0 at birth and 1 at death.
    float GetProgress() const { return age / life; }
};

/// From a quad's centre to the middle of its right and of its top edge.
struct QuadAxes {
    Vec3 right{0.0f};
    Vec3 up{0.0f};
};

/// One playing emitter and its live particles. It allocates only while their number is reaching a new height.
class CEmitter {
public:
    /// `screen` holds the unit vectors, in world space, that point right and up in the picture.
    using QuadBuilder = QuadAxes (*)(const CEmitter& emitter, const Particle& particle, const QuadAxes& screen);

    explicit CEmitter(std::shared_ptr<const EmitterDefinition> definition);

    /// As it was loaded.
    const std::shared_ptr<const EmitterDefinition>& GetDefinition() const { return m_definition; }
    /// What is being played: this emitter's own copy of the definition. Changes hold for particles born afterwards.
    EmitterDefinition& GetSettings() { return m_settings; }
    const EmitterDefinition& GetSettings() const { return m_settings; }

    void SetEmitting(bool emitting);
    [[nodiscard]] bool IsEmitting() const { return m_settings.flags & kEmitterEmitting; }
    /// Replaces the shaping of each quad by its particle's size and rotation; null restores that.
    void SetQuadBuilder(QuadBuilder builder) { m_quadBuilder = builder; }

    /// Ages and moves the particles, then emits at `toWorld` if an emission is due. With a `leader`, which must have
    /// been updated already, that emitter's clock and standard block decide when and how particles are born.
    void Update(float seconds, const Matrix& toWorld, CEmitter* leader = nullptr);
    /// Sets the clock back, so that the next update emits.
    void ResetTime() { m_clock = {}; }
    void RemoveParticles() { m_particles.clear(); }
    /// Oldest first.
    std::span<const Particle> GetParticles() const { return m_particles; }

    /// One batch, with the current camera and the depth states as they are.
    void Draw() const;

private:
    struct Clock {
        float time = 0.0f;
        float nextEmission = 0.0f;
        bool due = false;
    };

    void AdvanceClock(float seconds);
    void AdvanceParticles(float seconds);
    void Emit(StandardBlock& standard, const Matrix& toWorld);

    std::shared_ptr<const EmitterDefinition> m_definition;
    EmitterDefinition m_settings;
    Clock m_clock;
    uint32_t m_gapSeed;
    QuadBuilder m_quadBuilder = nullptr;
    std::vector<Particle> m_particles;
};

/// The emitters of one atomic: `atomic.SetAttachment(std::make_shared<CEmitterSet>(std::move(definitions)))`.
class CEmitterSet final : public IAtomicAttachment {
public:
    explicit CEmitterSet(std::vector<EmitterDefinition> definitions = {});

    /// Null when the atomic carries no emitters.
    static CEmitterSet* Of(const CAtomic& atomic);

    std::span<CEmitter> GetEmitters() { return m_emitters; }
    std::span<const CEmitter> GetEmitters() const { return m_emitters; }

    /// Emitters as they were loaded, without particles.
    std::shared_ptr<IAtomicAttachment> Clone() const override;
    void Draw(CAtomic& atomic) override;

private:
    std::vector<CEmitter> m_emitters;
};

}  // namespace kit
