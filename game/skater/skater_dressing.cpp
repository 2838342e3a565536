/*
 * Each frame this compares the skater's state, animation, power-up and score with what it
 * remembered from the last frame, and turns the differences into effects and sounds. Update drives
 * it all: trails for every skater, then models, particles, blur and sounds for players only. The
 * looping sound comes before the one-shot sounds because it refreshes the surface they are played
 * with. Reset ends the trails, the grind sparks and the looping sound, and the next Update decides
 * afresh what should run.
 */
#include "game/skater/skater_dressing.h"

#include <utility>

#include "engine/render/core/iframe.h"
#include "engine/render/effects/iparticle_emitter.h"
#include "engine/render/effects/screen_effects.h"
#include "engine/render/model/iclump.h"
#include "engine/render/model/ishadow_texture.h"
#include "game/audio/sound_data.h"
#include "game/audio/sound_manager.h"
#include "game/base/game_env.h"
#include "game/base/options/display_options.h"
#include "game/physics/skater_physics.h"
#include "game/skater/anim/anim_manager.h"
#include "game/skater/effects/particle_manager.h"
#include "game/skater/effects/skater_effect.h"
#include "game/skater/effects/skater_trail.h"
#include "game/skater/player_skater.h"

namespace zb_skateboarding {
namespace {

struct PowerUpModel {
    PowerUpKind kind;
    std::string_view model;
    std::string_view animation;
    CVector3 offset;
};

// Entry i belongs to element i of m_powerUpModels, whose size of 3 bounds the loops over both. A
// new entry therefore needs a larger array in the header as well.
constexpr PowerUpModel kPowerUpModels[] = {
    {POWER_ROCKETBOARD, "models/common/rocket1.dff", "", {0, 6, -40}},
    {POWER_SPIN_CYCLE, "models/common/spiral.dff", "models/common/spiral.anm", {}},
    {POWER_BALANCE_BOOSTER, "models/common/balance_booster_short.dff", "", {}},
};

constexpr float kShadowOpacity = 0.45f;
constexpr float kSlowestAudibleRoll = 60;  // cm/s

constexpr float kWheelOffset = 9;
constexpr float kWheelTrailWidth = 6;
constexpr float kBoardTrailWidth = 60;
constexpr int32_t kTrailSegments = 14;

// A blur reaches its full strength in a handful of frames and fades as fast.
constexpr float kBlurAlpha = 0.75f;
constexpr float kBlurAlphaStep = 0.1f;

}  // namespace

// A skater that is no player gets only a shadow and trails. Its power-up models and emitters stay
// null, and the early return in Update keeps the code that uses them from running.
CSkaterDressing::CSkaterDressing(CSkater& skater, IWorld& world) : m_skater(skater) {
    skater.GetModel()->EnableShadow(DisplayOptions().GetShadowsOn(), &world);
    if (const auto shadow = skater.GetModel()->GetShadowTexture()) shadow->SetOpacity(kShadowOpacity);
    MakeTrails();
    if (!skater.IsPlayer()) return;

    LoadPowerUpModels();
    const CParticleManager& particles = Env().Get<CParticleManager>();
    m_grindSparks.emitter = particles.CreateEffect("GRINDING_SPARKS");
    m_boosterSparks.emitter = particles.CreateEffect("BALANCE_BOOSTER_SPARKS");
    m_molasses.emitter = particles.CreateEffect("MOLASSES_TIME");
    m_landingDust = particles.CreateEffect("LANDING_DUST");
}

CSkaterDressing::~CSkaterDressing() {
    // The model and its shadow hold each other.
    m_skater.GetModel()->EnableShadow(false, nullptr);
}

// The models are loaded once, up front and hidden, so that UpdatePowerUpModels only has to switch
// them.
void CSkaterDressing::LoadPowerUpModels() {
    for (size_t i = 0; i < m_powerUpModels.size(); ++i) {
        CSkaterEffect& effect = *(m_powerUpModels[i] = CreateObject<CSkaterEffect>());
        effect.Load(&m_skater, kEffectModel, kPowerUpModels[i].model, kPowerUpModels[i].animation);
        effect.Place(kPowerUpModels[i].offset, kAxisZ);
        effect.SetAlignFlags(kAlignToSurface | kAlignToHeading);
        effect.SetVisible(false);
    }
}

void CSkaterDressing::MakeTrails() {
    // Centre and across place the strip relative to the skater, and the model's frame is what the
    // trail follows. The wheel trails are mirrored in x, at 9 and -9, while the wider board trail
    // sits in the middle.
    const auto make = [this](const CVector3& centre, const CVector3& across, float width) {
        const OrmoPtr<CSkaterTrail> trail = CreateObject<CSkaterTrail>();
        trail->Init(&m_skater, centre, kAxisY, across, width, kTrailSegments);
        trail->SetFollowedFrame(m_skater.GetModel()->GetFrame());
        return trail;
    };
    m_wheelTrails = {make({kWheelOffset, 4, -24}, kAxisZ, kWheelTrailWidth),
                     make({-kWheelOffset, 4, -24}, kAxisZ, kWheelTrailWidth)};
    for (CSkaterTrail* trail : m_wheelTrails) trail->SetColor(1, 0.6f, 0.15f, 0.8f);
    m_boardTrail = make({0, 20, 0}, kAxisX, kBoardTrailWidth);
    m_boardTrail->SetColor(0.4f, 0.85f, 1, 0.45f);
}

void CSkaterDressing::Update(float seconds) {
    UpdateTrails(seconds);
    if (!m_skater.IsPlayer()) return;
    UpdatePowerUpModels();
    UpdateParticles();
    // The blurs cover the whole screen, and there is one rolling sound.
    if (Env().GetPlayerCount() == 1) UpdateBlur();
    if (&m_skater == Env().Find<CPlayerSkater>()) UpdateLoopingSound();
    PlayStateSounds();
}

void CSkaterDressing::Render(ICamera* camera) {
    if (const auto shadow = m_skater.GetModel()->GetShadowTexture()) shadow->Render();
    for (CSkaterTrail* trail : {m_wheelTrails[0].Get(), m_wheelTrails[1].Get(), m_boardTrail.Get()}) {
        if (trail->IsActive()) trail->Render(camera);
    }
}

// This is fine for a skater without emitters too: its sparks never ran, so Run finds no change and
// returns before it touches the null emitter.
void CSkaterDressing::Reset() {
    for (CSkaterTrail* trail : m_wheelTrails) trail->SetActive(false);
    m_boardTrail->SetActive(false);
    // A cut scene that follows updates no skater, so nothing else would end these.
    m_grindSparks.Run(false, {});
    // The exchange empties m_loopingSound before the stop, so a second Reset has nothing left to
    // stop.
    if (const auto looping = std::exchange(m_loopingSound, std::nullopt))
        Env().Get<CSoundManager>().StopSound(*looping);
}

void CSkaterDressing::OnLanding() {
    PlaySound("LAND");
    CParticleManager::SetEmitterPosition(m_landingDust, GetBoardPosition());
    CParticleManager::StartEmitter(m_landingDust);
}

// The skater has one current kind and the table lists each kind once, so at most one model shows.
// With any other power-up, or none, all three are hidden and stopped.
void CSkaterDressing::UpdatePowerUpModels() {
    for (size_t i = 0; i < m_powerUpModels.size(); ++i) {
        CSkaterEffect& effect = *m_powerUpModels[i];
        const bool shown = m_skater.GetPowerUps().GetKind() == kPowerUpModels[i].kind;
        effect.SetVisible(shown);
        if (shown) {
            effect.Start();
            effect.Update();
        } else {
            effect.Stop();
        }
    }
}

// Sparks of a grind give way to those of the balance booster while that power-up is on, so the two
// never run together. The molasses effect depends on the power-up alone.
void CSkaterDressing::UpdateParticles() {
    const bool grinds = kGrindTricks.Contains(m_skater.GetStateId());
    const PowerUpKind power = m_skater.GetPowerUps().GetKind();
    m_grindSparks.Run(grinds && power != POWER_BALANCE_BOOSTER, GetBoardPosition());
    m_boosterSparks.Run(m_skater.IsBalancing() && power == POWER_BALANCE_BOOSTER, GetBoardPosition());
    m_molasses.Run(power == POWER_MOLASSES_TIME, GetBoardPosition());
    if (grinds) CParticleManager::SetEmitterVector(m_grindSparks.emitter, m_skater.GetPhysics().GetVelocity());
}

void CSkaterDressing::Particles::Run(bool on, const CVector3& position) {
    // The position is set before the check for a change, so a running emitter keeps following the
    // board on every call, while starting and stopping happen only when `on` flips.
    if (on) CParticleManager::SetEmitterPosition(emitter, position);
    if (std::exchange(running, on) == on) return;
    if (on) {
        CParticleManager::StartEmitter(emitter);
    } else {
        CParticleManager::StopEmitter(emitter);
    }
}

void CSkaterDressing::UpdateTrails(float seconds) {
    for (CSkaterTrail* trail : m_wheelTrails) {
        trail->SetActive(m_skater.IsBoosted());
        trail->Update(seconds);
    }
    // The board trail marks a jump made with one of these three powers; having the power while on
    // the ground does not show it.
    const bool soars = m_skater.HasPower(POWER_MEGA_OLLIE) || m_skater.HasPower(POWER_SUPER_OLLIE) ||
                       m_skater.HasPower(POWER_SPIN_CYCLE);
    m_boardTrail->SetActive(m_skater.IsAirborne() && soars);
    m_boardTrail->Update(seconds);
}

// At most one blur runs, and m_blur remembers which. The boost is tested last and so wins: a
// skater boosted during molasses time gets the speed blur, and the motion blur returns if the
// boost ends first.
void CSkaterDressing::UpdateBlur() {
    std::optional<uint32_t> wanted;
    if (m_skater.GetPowerUps().GetKind() == POWER_MOLASSES_TIME) wanted = rorur::kScreenEffectMotionBlur;
    if (m_skater.IsBoosted()) wanted = rorur::kScreenEffectSpeedBlur;
    if (wanted == m_blur) return;

    rorur::CScreenEffectSet& effects = Env().GetScreenEffects();
    // The old blur is stopped before m_blur is overwritten, since that is the only record of what
    // was started.
    if (m_blur) effects.StopEffect(*m_blur);
    m_blur = wanted;
    if (!wanted) return;
    rorur::CScreenEffect_MotionBlur& blur =
        wanted == rorur::kScreenEffectSpeedBlur ? effects.GetSpeedBlur() : effects.GetMotionBlur();
    blur.SetParams(kBlurAlpha, kBlurAlphaStep);
    effects.StartEffect(*wanted);
}

void CSkaterDressing::UpdateLoopingSound() {
    CSoundManager& sounds = Env().Get<CSoundManager>();
    const CSkaterPhysics& body = m_skater.GetPhysics();
    const int32_t state = m_skater.GetStateId();
    const bool grinds = kGrindTricks.Contains(state);
    // In the air the last surface is kept, so sounds played during a jump still use the one the
    // skater left.
    if (!body.IsInAir()) m_surface = sounds.GetMaterialSurface(body.GetSurfaceName());
    m_skater.GetAnimManager().SetSurface(m_surface);

    const bool rolls = !m_skater.IsAirborne() && body.GetSpeed() > kSlowestAudibleRoll &&
                       state != kSkaterStateFallDown && !kLipTricks.Contains(state);
    std::optional<GameSound> wanted;
    // Grinding excludes rolling, so one optional is enough to hold whichever loop is wanted.
    if (grinds) wanted = GameSound("GRIND");
    if (!grinds && rolls) wanted = GameSound("ROLL");
    if (wanted != m_loopingSound && m_loopingSound) sounds.StopSound(*m_loopingSound);
    m_loopingSound = wanted;
    // This runs on every update and not only when the loop changes, so a roll from one surface to
    // another passes the new surface on. A grind uses the fixed grind material instead of the
    // ground's.
    if (wanted)
        sounds.PlaySurfaceSound(sounds.FindSoundData(*wanted),
                                grinds ? sounds.GetMaterialSurface(kGrindMaterial) : m_surface);
}

// Each sound is tied to a change from the remembered value, so a state or animation that lasts
// many frames is heard once. State and animation are remembered apart, because an animation can
// change while the state stays the same.
void CSkaterDressing::PlayStateSounds() {
    const int32_t state = m_skater.GetStateId();
    if (std::exchange(m_heardState, state) != state) {
        if (state == SKATER_OLLIE) PlaySound("OLLIE");
        if (state == kSkaterStateFallDown) PlaySound("BAIL");
        if (kFlipTricks.Contains(state)) PlaySound("FLIP");
        if (kGrabTricks.Contains(state)) PlaySound("GRAB");
        if (m_skater.IsGrindingOrLipping()) PlaySound("LAND");
    }
    const int32_t animation = m_skater.GetAnimationId();
    if (std::exchange(m_heardAnimation, animation) != animation) {
        if (kCollideAnimations.Contains(animation)) PlaySound("COLLIDE");
        if (animation == ANIMATION_POWER_SLIDE) PlaySound("POWER_SLIDE");
    }

    constexpr uint32_t kLeastNotableCombo = 500;
    const CSkaterScore& score = m_skater.GetScore();
    // The total grows only when a combo closes, so the difference is what was won since the last
    // update. Going from 1200 to 1700 gives 500 and plays the sound; 1699 gives 499 and does not.
    if (score.GetTotal() - std::exchange(m_heardScore, score.GetTotal()) >= kLeastNotableCombo)
        PlaySound("COMBO_LANDED");
    // The exchange is the left operand so that it runs every time; the memory then also follows
    // the meter down, and the next filling is heard again.
    if (!std::exchange(m_heardJuiced, score.IsJuiced()) && score.IsJuiced()) PlaySound("JUICE_FULL");
}

void CSkaterDressing::PlaySound(GameSound name) const {
    CSoundManager& sounds = Env().Get<CSoundManager>();
    if (m_skater.IsPlayer()) sounds.PlaySoundData(sounds.FindSoundData(name), m_surface);
}

CVector3 CSkaterDressing::GetBoardPosition() const {
    return m_skater.GetModel()->GetFrame()->GetMatrix().GetPos();
}

}  // namespace zb_skateboarding
