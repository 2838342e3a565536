/// Reads a character's animation file, and then the default one, into a new animation manager. The first definition of
/// an id holds.
///
///     <basepath_anim value="models/anims/"/>
///     <anims defaultBlendToTime="0.15" defaultPlaybackRate="1">
///         <anim value="ANIMATION_STAND" file="stand.anm" hasFlip="true" blendTo="true" blendToTime="default"
///               playbackRate="default" sound="default"/>
///         <animchannelset ...> up to three <animchannel file hasFlip/> </animchannelset>
///         <animposelist ... time="0" random="true"> <animpose value file sound/> </animposelist>
///     </anims>
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "game/base/data/data_loader.h"
#include "game/base/data/xml_loader.h"
#include "game/skater/anim/anim_manager.h"

namespace zb_skateboarding {

class CSoundManager;

struct AnimationSet {
    OrmoPtr<IClump> model;
    OrmoPtr<CAnimManager> animations;
};

/// Builds a character's model (-1: the first player's) and reads its animations, then the default ones.
AnimationSet LoadAnimationSet(std::string_view fileName, int32_t character);

class CAnimationLoader : public CXMLLoader {
public:
    /// `model` must not have been animated yet, since mirrored copies start from its rest pose. Without `sounds` the
    /// animations are silent.
    CAnimationLoader(IClump* model, std::string_view artPath, CSoundManager* sounds);

    /// Once for each loader.
    AnimationSet Load(std::string_view fileName);
    void EndElement(std::string_view name) override;

private:
    /// A player's animations hold one for each trick of the trick table: one without is a fatal error that names the
    /// defaults, which must hold it.
    void CheckTrickAnimations() const;
    void OnElement(const CXmlTag& tag) override;
    void ReadManager(const CXmlTag& tag);
    void ReadDefinition(const CXmlTag& tag);
    void ReadChannel(const CXmlTag& tag);
    void ReadPose(const CXmlTag& tag);
    AnimationSettings ReadTiming(const CXmlTag& tag) const;
    OrmoPtr<CSoundData> ReadSound(const CXmlTag& tag, int32_t id) const;
    OrmoPtr<CRWAnimSeq> LoadSequence(const CXmlTag& tag, bool withMirroredCopy) const;
    void ExchangeMirroredTurns(AnimationId left, AnimationId right);

    OrmoPtr<IClump> m_model;
    std::string m_artPath;
    CSoundManager* m_sounds;

    std::string m_basePath;
    std::string m_animationPath;
    std::string m_soundPath;

    OrmoPtr<CAnimManager> m_manager;
    /// The open element's; null as well inside one that is skipped.
    OrmoPtr<CAnimationChannel> m_channelSet;
    OrmoPtr<CAnimationPose> m_poseList;
    std::map<int32_t, OrmoPtr<CRWAnimSeq>> m_plainSequences;
};

}  // namespace zb_skateboarding
