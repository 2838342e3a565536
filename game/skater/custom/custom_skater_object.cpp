/*
 * Keeps a skater model in step with a record of selections and animates it while it is visible.
 * Build compares the record with the one it last used, replaces the model, face, textures and
 * animations only as far as the difference reaches, and ends with a fresh expression controller. A
 * game object has to be set first, since Build, Show and Update return at once without one. The
 * first Show runs Build, and from then on Update drives voice, blink, idle and spin, whose waits
 * and angle live in one static Timers.
 */
#include "game/skater/custom/custom_skater_object.h"

#include "engine/components/render/igraphic_component.h"
#include "engine/core/event/ievent_stream.h"
#include "engine/core/io/path.h"
#include "engine/core/system/random.h"
#include "engine/render/animation/iexpression_anim.h"
#include "engine/render/animation/ihierarchical_animation.h"
#include "engine/render/core/icore.h"
#include "engine/render/core/iframe.h"
#include "engine/render/model/iclump.h"
#include "engine/render/texture/itexture_anim.h"
#include "engine/resource/iresource_manager.h"
#include "engine/scene/object/igame_object.h"
#include "game/base/game_env.h"
#include "game/base/util/game_util.h"
#include "game/base/util/resources.h"
#include "game/skater/anim/anim_manager.h"
#include "game/speech/dialog_script.h"
#include "game/speech/face_expression.h"

namespace zb_skateboarding {
namespace {

struct IdleAnimation {
    int32_t id;
    std::string_view file;
};

constexpr int32_t kStanding = 41;
// Both the list of files to load and the pool for a random pick, in which standing counts like the
// rest. No id may be 0, which PlayIdleAnimation takes as kAnyIdleAnimation.
constexpr IdleAnimation kIdleAnimations[] = {
    {kStanding, "idle_BrdUp_n.anm"},  {1, "idle_stretch_n.anm"},  {2, "idle_Armpit_n.anm"},
    {3, "idle_Asswipe_n.anm"},        {4, "idle_CleanEar_n.anm"}, {5, "idle_Dance_n.anm"},
    {6, "idle_DustOff_n.anm"},        {7, "idle_Shoelace_n.anm"}, {376, "menu_spinboard_01_n.anm"},
    {377, "menu_spinboard_01_s.anm"},
};

/// The slots that choose models rather than textures.
constexpr PartSlotSet kModelSlots{(1u << eSEL_HAIRCOLOR) - 1};

constexpr std::string_view kEye = "eye";
constexpr std::string_view kTalkie = "talkie";

constexpr float kCentreX = -3;
constexpr float kShiftedX = 30;
constexpr float kSpinRate = 1.5f;   // radians a second
// Not scaled by the frame time: from full volume, 1 / 0.02 makes 50 updates.
constexpr float kFadeStep = 0.02f;  // of full volume, each update

/// A pause of random length: between the two times, it ends in one frame out of `odds`.
struct Pause {
    float shortest;
    float longest;
    uint32_t odds;

    /// Restarts `timer` when it is.
    bool IsOver(float& timer, float seconds) const {
        timer += seconds;
        // With {2, 9, 150}, a timer at 1.5 s goes on waiting, one at 5 s ends with a chance of 1
        // in 150 each frame, and one past 9 s ends for certain. The odds count frames, so at 60
        // frames a second the random part averages at most 2.5 s.
        if (timer <= shortest || (timer <= longest && GetRandom().NextInt(odds) != 0)) return false;
        timer = 0;
        return true;
    }
};

constexpr Pause kBlinkPause{2, 9, 150};
constexpr Pause kIdlePause{9, 18, 300};

CCustomSkaterManager& Parts() {
    return Env().Get<CCustomSkaterManager>();
}

}  // namespace

CCustomSkaterObject::Timers& CCustomSkaterObject::GetSharedTimers() {
    static Timers timers;
    return timers;
}

void CCustomSkaterObject::SetGameObject(IGameObject* object) {
    // Has to come before m_gameObject changes, because SetGraphic reaches the old object through
    // it. The model itself is kept, and the next object shows it.
    if (!object) SetGraphic(nullptr);
    m_gameObject = object;
    if (m_model) {
        SetGraphic(m_model);
    } else if (const auto graphic = object ? object->GetComponent<IGraphicComponent>() : nullptr) {
        m_model = QueryPtr<IClump>(graphic->GetGraphic());
    }
}

void CCustomSkaterObject::SetModel(IClump* model) {
    m_model = model;
    if (m_animations) m_animations->SetModel(model);
    SetGraphic(model);
}

void CCustomSkaterObject::SetGraphic(IClump* model) const {
    if (const auto graphic = m_gameObject ? m_gameObject->GetComponent<IGraphicComponent>() : nullptr)
        graphic->SetGraphic(model);
}

PartSlotSet CCustomSkaterObject::FindChangedSlots(const SkaterSelections& record) const {
    PartSlotSet changed;
    for (int32_t slot = 0; slot < kPartSlotCount; ++slot) changed[slot] = record[slot] != m_selections[slot];
    // The brows are part of the face, which is painted with the skin.
    if (changed[eSEL_HAIRCOLOR]) changed.set(eSEL_FACE);
    // Tested after the hair colour rule so that the two chain: a new hair colour alone marks the
    // face, which marks the skin colour, and that makes Build load the face again.
    if (changed[eSEL_FACE]) changed.set(eSEL_SKINCOLOR);
    return changed;
}

void CCustomSkaterObject::Build(const SkaterSelections& record) {
    if (!m_gameObject) return;
    const int32_t character = Parts().SyncCurrentSkater(0);
    PartSlotSet changed = FindChangedSlots(record);
    // Before the first build there is no mouth, so everything is built, whatever the record holds.
    const bool rebuildAll = changed[eSEL_BODY] || !m_face.mouth || character != m_character;
    const bool rebuildModel = rebuildAll || (changed & kModelSlots).any();
    // A new model has none of the chosen textures yet, so each slot counts as changed, the skin
    // colour and with it the face included.
    if (rebuildModel) changed.set();
    m_selections = record;
    m_character = character;

    // The voice may hold a bare pointer to the expression controller that is replaced below, so it
    // stops first.
    m_voice.Stop();
    StopExpression(kEye);
    // Made before SetModel, which hands it the model. When another model slot than the body
    // changes, the manager stays, with the animations it has loaded.
    if (rebuildAll) m_animations = CreateObject<CAnimManager>();
    {
        const CUncachedLoads uncached;
        if (rebuildModel) SetModel(Parts().BuildSkaterModel(character, m_selections));
        // Precedes ApplyItemTextures, which paints with this face.
        if (changed[eSEL_SKINCOLOR]) m_face = Parts().LoadFace(character, m_selections);
        Parts().ApplyItemTextures(*m_model, character, m_selections, changed, m_face);
        if (changed[eSEL_SKINCOLOR]) CCustomSkaterManager::ApplyFaceFrames(*m_model, character, m_face);
    }
    if (m_face.eyes && !m_blinkScript) m_blinkScript = LoadBlinkStream();
    if (rebuildAll) LoadIdleAnimations();
    SetupExpressionController();
    if (rebuildModel) {
        // A model without a skeleton plays nothing, by design.
        (void)m_animations->StartAnimation(kStanding, kPlayOnce);
        m_model->Run();
    }
}

void CCustomSkaterObject::LoadIdleAnimations() {
    const std::string folder = Env().GetPaths().m_strArtPath + Parts().GetItemAnimBasePath(m_character, m_selections);
    for (const auto& [id, file] : kIdleAnimations) {
        const auto data = Env().GetResourceManager()->LoadAs<IAnimationData>(AppendPath(folder, file));
        const OrmoPtr<IAnimation> animation = data ? Env().GetCore()->CreateAnimation(data) : nullptr;
        // A file that doesn't load is left out, and the others still go in.
        if (!animation) continue;
        animation->Play();
        m_animations->AddNormalAnimation(id, MakeAnimSeq(animation));
    }
}

void CCustomSkaterObject::SetupExpressionController() {
    m_expressions = Env().GetCore()->CreateExpressionController();
    m_expressions->SetClump(m_model);
    m_expressions->Run();
}

void CCustomSkaterObject::StopExpression(std::string_view name) const {
    if (const auto expression = m_expressions ? m_expressions->FindExpression(name) : nullptr) expression->Stop();
}

void CCustomSkaterObject::Show(bool show, bool centred) {
    if (!m_gameObject) return;
    m_gameObject->SetVisible(show);
    if (!show) {
        // The voice isn't cut here: Update lowers it step by step, even while the object is
        // hidden. Mouth and eyes stop at once.
        m_fadeTalkie = true;
        StopExpression(kTalkie);
        StopExpression(kEye);
        return;
    }

    const OrmoPtr<IFrame> frame = m_gameObject->GetFrame();
    const CVector3 place = frame->GetMatrix().GetPos();
    // Moves by the difference and leaves the height alone: from x = 30 to the centre it is -3 - 30
    // = -33.
    frame->Translate({(centred ? kCentreX : kShiftedX) - place.x, 0, -place.z}, kCombineAfter);
    if (std::exchange(m_firstShowPending, false)) {
        // Makes Build see a different character, and so redo everything even for an unchanged
        // record.
        m_character = kNoCharacter;
        Build(Parts().GetSkaterRecord(Parts().SyncCurrentSkater(0)));
    }
}

void CCustomSkaterObject::Update(float seconds) {
    // The controller is the last thing a first build creates, so this also vouches for
    // m_animations and m_model, which Idle and Spin use unchecked.
    if (!m_gameObject || !m_expressions) return;
    m_voice.Update(seconds);
    if (m_fadeTalkie) m_voice.Fade(kFadeStep);
    if (!m_gameObject->IsVisible()) return;

    // The blink timer stands still while blinking is off.
    if (m_blinkEnabled && kBlinkPause.IsOver(GetSharedTimers().secondsSinceBlink, seconds)) Blink();
    Idle(seconds);
    Spin(seconds);
    m_expressions->Advance(seconds);
}

void CCustomSkaterObject::Blink() {
    if (!m_face.eyes) return;
    const auto eye =
        ProvideExpression(*m_expressions, m_eye, kEye, GetEyesPartName(m_character), m_face.eyes, EXPR_CHANGE_EYE);
    eye->SetEventStream(m_blinkScript);
    eye->Run();
}

void CCustomSkaterObject::Idle(float seconds) {
    // Left on its last pose the skater would be a statue.
    if (m_animations->IsFinished()) PlayIdleAnimation(kStanding);

    float& secondsIdle = GetSharedTimers().secondsIdle;
    if (m_voice.IsPlaying()) {
        // The wait for the next fidget starts when the line ends.
        secondsIdle = 0;
    } else if (kIdlePause.IsOver(secondsIdle, seconds)) {
        // An even chance of moving or speaking; with idle animations off, it is speech each time.
        m_idleAnimationsEnabled&& GetRandom().NextInt(2) == 0 ? PlayIdleAnimation(kAnyIdleAnimation) : SpeakIdle();
    }
}

void CCustomSkaterObject::Spin(float seconds) {
    float& angle = GetSharedTimers().spinAngle;
    if (!m_spinEnabled && angle == 0) return;
    angle += kSpinRate * seconds;
    // Set to exactly 0, not wrapped, since the test above needs that to end a turn after the spin
    // is switched off: 6.27 + 0.03 passes 6.283 and becomes 0.
    if (angle > 2 * kPi) angle = 0;
    // The angle is absolute and replaces the last rotation. It turns the model's own frame, not
    // the object's frame that Show places.
    m_model->GetFrame()->Rotate(kAxisY, angle, kCombineReplace);
}

int32_t CCustomSkaterObject::GetAnimationId() const {
    return m_animations ? m_animations->GetCurrentAnimationId() : kNoAnimation;
}

void CCustomSkaterObject::PlayIdleAnimation(int32_t id) {
    if (!m_animations) return;
    if (id == kAnyIdleAnimation) id = kIdleAnimations[GetRandom().NextInt(std::size(kIdleAnimations))].id;
    // A model without a skeleton plays nothing, by design.
    (void)m_animations->BlendToAnimation(id, kPlayOnce);
}

void CCustomSkaterObject::SpeakLine(int32_t character, std::string_view key, std::string_view name) {
    if (!Env().GetSwitches().sound || m_voice.IsPlaying()) return;
    // Drops a fade left over from hiding, which would otherwise silence the new line.
    m_fadeTalkie = false;
    if (DialogLine* line = Env().Get<CDialogScript>().PickLine(GetSpeaker(character), key, name, true)) {
        PlayTalkie(*line);
        ++line->playCount;
    }
}

void CCustomSkaterObject::SpeakIdle() {
    SpeakLine(Parts().SyncCurrentSkater(0), "Idle");
}

void CCustomSkaterObject::PlayTalkie(const DialogLine& line) {
    // Without a mouth, or with the skater's volume at 0, the line still goes to the voice, but
    // with no controller to move the face.
    const bool movesMouth = m_face.mouth && SoundOptions().GetVolume(kSkater) != 0;
    if (movesMouth)
        ProvideExpression(*m_expressions, m_talkie, kTalkie, GetMouthPartName(m_character), m_face.mouth,
                          EXPR_CHANGE_MOUTH);
    m_voice.Say(line, movesMouth ? m_expressions.Get() : nullptr);
}

}  // namespace zb_skateboarding
