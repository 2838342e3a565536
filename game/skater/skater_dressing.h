/// All that is seen and heard around a skater and has no say in the game: the shadow, sparks and dust, trails, the
/// models and blurs of the power-ups, and the board's sounds. It follows the skater by watching it.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/audio/sound_names.h"
#include "game/base/fwd.h"
#include "game/base/game_events.h"

namespace ormo {
class IParticleEmitter;
}

namespace zb_skateboarding {

class CSkater;
class CSkaterEffect;
class CSkaterTrail;

class CSkaterDressing {
public:
    /// The skater owns its dressing.
    CSkaterDressing(CSkater& skater, IWorld& world);
    CSkaterDressing(const CSkaterDressing&) = delete;
    CSkaterDressing& operator=(const CSkaterDressing&) = delete;
    ~CSkaterDressing();

    void Update(float seconds);
    void Render(ICamera* camera);
    /// Ends the trails, which would otherwise streak to the skater's new place.
    void Reset();
    void OnLanding();

private:
    /// One of the level's shared emitters, which this skater stops only when it has started it.
    struct Particles {
        void Run(bool on, const CVector3& position);

        OrmoPtr<IParticleEmitter> emitter;
        bool running = false;
    };

    void LoadPowerUpModels();
    void MakeTrails();
    void UpdatePowerUpModels();
    void UpdateParticles();
    void UpdateTrails(float seconds);
    void UpdateBlur();
    void UpdateLoopingSound();
    void PlayStateSounds();
    void PlaySound(GameSound name) const;
    CVector3 GetBoardPosition() const;

    CSkater& m_skater;
    std::array<OrmoPtr<CSkaterEffect>, 3> m_powerUpModels;
    std::array<OrmoPtr<CSkaterTrail>, 2> m_wheelTrails;
    OrmoPtr<CSkaterTrail> m_boardTrail;
    Particles m_grindSparks;
    Particles m_boosterSparks;
    Particles m_molasses;
    OrmoPtr<IParticleEmitter> m_landingDust;
    std::optional<uint32_t> m_blur;

    std::optional<GameSound> m_loopingSound;
    int32_t m_surface = -1;
    int32_t m_heardState = 0;
    int32_t m_heardAnimation = 0;
    uint32_t m_heardScore = 0;
    bool m_heardJuiced = false;
};

}  // namespace zb_skateboarding
