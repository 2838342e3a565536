/*
 * Keeps a skater's animations by id and plays them on one model through a CPoseMixer. The three
 * public ways to start an animation meet in Play, which starts the mixer, hands it to the model
 * and then brings speed, board and sound into line with the new animation. Update advances the
 * model, not the mixer directly. Without a mixer, nothing starts and the current animation counts
 * as finished. SetModel therefore has to come before the first animation, while animations may be
 * added before or after it.
 */
#include "game/skater/anim/anim_manager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/io/text.h"
#include "engine/render/model/iatomic.h"
#include "engine/render/model/iclump.h"
#include "game/audio/sound_manager.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/game_env.h"
#include "game/skater/anim/pose_mixer.h"
#include "platform/kit/atomic.h"
#include "platform/kit/frame.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {

CAnimManager::CAnimManager() = default;
CAnimManager::~CAnimManager() = default;

void CAnimManager::SetModel(IClump* model) {
    // Has to run while m_model is still the old model, whose board it shows again. Before the
    // first model the board isn't hidden, so the call returns without touching the null pointer.
    HideBoard(false);
    m_model = model;
    m_mixer = model && model->GetSkeleton() ? CreateObject<CPoseMixer>(*model) : nullptr;
    m_currentId = kNoAnimation;
}

void CAnimManager::SetDefaults(float blendToTime, float playbackRate) {
    m_fDefaultBlendToTime = blendToTime;
    m_fDefaultPlaybackRate = playbackRate;
}

void CAnimManager::AddNormalAnimation(int32_t id, CRWAnimSeq* sequence, const AnimationSettings& settings) {
    m_animations[id] = CreateObject<CSkaterAnimation>(sequence, settings);
}

OrmoPtr<CAnimationChannel> CAnimManager::AddChannelAnimation(int32_t id, CRWAnimSeq* sequence,
                                                             const AnimationSettings& settings) {
    // The map and the caller share this object, so entries that the caller adds later belong to
    // the stored animation.
    const auto channels = CreateObject<CAnimationChannel>(sequence, settings);
    m_animations[id] = channels;
    return channels;
}

OrmoPtr<CAnimationPose> CAnimManager::AddPoseAnimation(int32_t id, const AnimationSettings& settings,
                                                       CAnimationPose::Rules rules) {
    const auto poses = CreateObject<CAnimationPose>(settings, rules);
    m_animations[id] = poses;
    return poses;
}

bool CAnimManager::HasAnimation(int32_t id) const {
    return FindAnimation(id) != nullptr;
}

OrmoPtr<CSkaterAnimation> CAnimManager::FindAnimation(int32_t id) const {
    const OrmoPtr<CSkaterAnimation>* found = m_animations.Find(id);
    return found ? *found : nullptr;
}

bool CAnimManager::PlayAnimation(int32_t id, PlaybackMode mode, float leftChannel, float rightChannel) {
    // SetChannels checks this too, but only after Play has already changed the animation.
    ORMO_CHECK_MSG(leftChannel >= 0 && leftChannel <= 1 && rightChannel >= 0 && rightChannel <= 1,
                   "channel values %g and %g", static_cast<double>(leftChannel), static_cast<double>(rightChannel));
    const OrmoPtr<CSkaterAnimation> animation = FindAnimation(id);
    if (!animation) {
        // Each id is remembered once reported, since a caller may ask for it again and again.
        if (!std::ranges::count(m_unknownIdsSaid, id)) {
            m_unknownIdsSaid.push_back(id);
            ReportProblem(Format("The skater has no animation %d: it plays nothing in its place.", id));
        }
        return false;
    }
    if (!Play(id, mode, animation->GetSettings().blendTo)) return false;
    // Comes after Play because SetChannels goes by the current id and by whether the mixer shows a
    // mirrored copy, and both must be the new animation's.
    SetChannels(leftChannel, rightChannel);
    return true;
}

// Unlike PlayAnimation, this and BlendToAnimation leave the channel values alone and answer false
// for an unknown id without a report.
bool CAnimManager::StartAnimation(int32_t id, PlaybackMode mode) {
    return Play(id, mode, false);
}

bool CAnimManager::BlendToAnimation(int32_t id, PlaybackMode mode) {
    return Play(id, mode, true);
}

bool CAnimManager::Play(int32_t id, PlaybackMode mode, bool blends) {
    const OrmoPtr<CSkaterAnimation> animation = FindAnimation(id);
    if (!animation || !m_mixer) return false;
    const AnimationSettings& settings = animation->GetSettings();
    // Taken once and used for both the mixer and the sound, so that a pose and its sound belong
    // together.
    const AnimationTake take = animation->NextTake();
    // Up to here no member has been assigned: on failure the old id, rate, board and sound remain.
    // A blend time of 0 is a cut.
    if (!m_mixer->Start(take, mode == kPlayLooping, m_mirrored, blends ? settings.blendToTime : 0)) return false;

    m_currentId = id;
    m_playbackRate = settings.playbackRate;
    // Drops the factor set for the previous animation. It must follow the line above, since
    // SetSpeed multiplies by m_playbackRate.
    SetSpeed(1);
    m_model->PlayAnimationObject(m_mixer);
    if (!m_model->IsRunning()) m_model->Run();
    // Set at every start, so an animation that doesn't hide the board brings it back.
    HideBoard(settings.hideBoard);
    ChangeSound(take.sound);
    return true;
}

void CAnimManager::SetChannels(float left, float right) {
    ORMO_CHECK_MSG(left >= 0 && left <= 1 && right >= 0 && right <= 1, "channel values %g and %g",
                   static_cast<double>(left), static_cast<double>(right));
    if (!m_mixer) return;
    // The mirror image of a lean to the left leans to the right. A manual leans back and forth, in either stance.
    if (m_mixer->ShowsMirrored() && !kManualAnimations.Contains(m_currentId)) std::swap(left, right);
    m_mixer->SetChannels(left, right);
}

void CAnimManager::Update(float seconds) {
    if (m_model) m_model->Advance(seconds);
}

bool CAnimManager::IsFinished() const {
    // True without a mixer, so that nobody waits for an animation that can't play.
    return !m_mixer || m_mixer->IsFinished();
}

float CAnimManager::GetProgress() const {
    return m_mixer ? m_mixer->GetProgress() : 1;
}

void CAnimManager::SetSpeed(float factor) {
    // With a playback rate of 1.5, a factor of 2 gives 3. The factor isn't kept, so repeated calls
    // don't add up.
    if (m_mixer) m_mixer->SetSpeed(m_playbackRate * factor);
}

void CAnimManager::SwapStance() {
    // The flag changes even without a mixer, and animations started later go by it.
    m_mirrored = !m_mirrored;
    if (m_mixer) m_mixer->TurnAbout(m_mirrored);
}

/// A looping sound lasts as long as its animation; any other plays to its end.
void CAnimManager::ChangeSound(CSoundData* sound) {
    const OrmoPtr<CSoundData> previous = std::exchange(m_sound, sound);
    // The same looping sound isn't stopped when the next animation has it too. A null sound still
    // ends the previous loop.
    if (previous && previous != m_sound && previous->IsLooping()) Env().Get<CSoundManager>().StopSoundData(previous);
    if (sound) Env().Get<CSoundManager>().PlaySoundData(sound, m_surface);
}

void CAnimManager::HideBoard(bool hide) {
    // Stores the new value and leaves if it was the same. The model is therefore touched only on a
    // change, and hiding is first asked for by Play, which has a model by then.
    if (std::exchange(m_boardHidden, hide) == hide) return;
    const OrmoPtr<IAtomicSeq> parts = m_model->GetAtomics();
    for (const OrmoPtr<IAtomic>& part : *parts) {
        kit::CAtomic& atomic = *part->GetRwAtomic();
        // There is no break, because several atomics may hang on the board's node.
        if (atomic.GetFrame()->GetNodeId() == kBoardNode) atomic.SetFlag(kit::kAtomicRender, !hide);
    }
}

}  // namespace zb_skateboarding
