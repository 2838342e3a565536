/*
 * Reads a character's animation file, then the shared defaults, into one CAnimManager. The XML
 * parser calls OnElement and EndElement. Path elements set members that later elements build on,
 * so they must come before the animations that need them, and channel and pose entries go to
 * whichever set or list is open. The first definition of an id wins, which is how a character's
 * own file overrides the defaults. LoadAnimationSet builds and dresses the model, then runs a
 * loader made for that one load.
 */
#include "game/skater/anim/animation_loader.h"

#include "engine/core/io/path.h"
#include "engine/core/io/text.h"
#include "engine/render/animation/ihierarchical_animation.h"
#include "engine/render/core/core.h"
#include "engine/render/model/iclump.h"
#include "game/audio/sound_manager.h"
#include "game/base/data/name_tables.h"
#include "game/base/game_env.h"
#include "game/base/options/menu_options.h"
#include "game/base/tricks/trick_table.h"
#include "game/base/util/resources.h"
#include "game/save/custom/custom_skater_manager.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {
namespace {

// In a timing attribute this stands for the manager's default; as a sound it means the one
// registered under the animation's id.
constexpr std::string_view kDefault = "default";
// Index of the mirrored copy in a sequence; the animation itself is at 0.
constexpr uint32_t kMirroredEntry = 1;

// For attributes that may be missing: a missing one, or any text but exactly "true", counts as
// false.
bool IsTrue(const CXmlTag& tag, std::string_view optionalAttribute) {
    return tag.Find(optionalAttribute) == "true";
}

/// A rate of 0 or less never brings a one-shot to its end, so that the trick after it never starts; one past these
/// runs a whole animation in a frame or two.
constexpr NumberRange kPlaybackRates{0.05f, 20, "times the animation's own pace"};
/// A blend of more than seconds leaves a quick trick without its own pose.
constexpr NumberRange kBlendTimes{0, 5, "seconds"};
/// The least time that an idle pose shows.
constexpr NumberRange kPoseTimes{0, 60, "seconds"};

float GetFloatOr(const CXmlTag& tag, std::string_view attribute, float defaultValue, const NumberRange& range) {
    // The default isn't held against the range here; ReadManager has already checked one that came
    // from a file.
    return tag.GetText(attribute) == kDefault ? defaultValue : tag.GetFloat(attribute, range);
}

OrmoPtr<IHierarchicalAnimation> CreateStarted(const CXmlTag& tag, IAnimationData* data) {
    const auto animation = QueryPtr<IHierarchicalAnimation>(GetSystemPtr<CCore>()->CreateAnimation(data));
    // Relies on Fail not returning, since the pointer is used right after it.
    if (!animation) tag.Fail("names a file that is no skeletal animation");
    animation->Play();
    return animation;
}

}  // namespace

CAnimationLoader::CAnimationLoader(IClump* model, std::string_view artPath, CSoundManager* sounds)
    : m_model(model), m_artPath(artPath), m_sounds(sounds) {}

AnimationSet CAnimationLoader::Load(std::string_view fileName) {
    // A second load would find the ids of the first already taken and skip their new definitions.
    ORMO_CHECK_MSG(!m_manager, "a loader loads once; %s is the second", std::string(fileName).c_str());
    // The file name decides what is read: one with "_object" gets no defaults, one with "_npc"
    // gets default_npc.xml and any other default.xml.
    const auto nameHas = [&](std::string_view part) { return fileName.find(part) != std::string_view::npos; };
    // Shipped data: a fault in it is fatal.
    (void)ParseXmlFile(*this, fileName);
    if (!nameHas("_object")) {
        // The defaults hold every animation that a character's own file doesn't: cut down to their root, they are
        // damage.
        // Shipped data: a fault in it is fatal.
        (void)ParseSettingsFile(*this, m_artPath + std::string(CMenuOptions::GetModelsFolder()) +
                                           (nameHas("_npc") ? "default_npc.xml" : "default.xml"));
    }
    // Waits for both files, because either turn of a pair may come from the character's file or
    // from the defaults.
    ExchangeMirroredTurns(ANIMATION_CROUCH_TURN_LEFT, ANIMATION_CROUCH_TURN_RIGHT);
    ExchangeMirroredTurns(ANIMATION_STAND_TURN_LEFT, ANIMATION_STAND_TURN_RIGHT);

    // No 'anims' element was read, so the manager is empty, but the caller still gets one.
    if (!m_manager) m_manager = CreateObject<CAnimManager>();
    m_manager->SetModel(m_model);
    // Objects and NPCs are exempt, as they need not have an animation for each trick.
    if (!nameHas("_object") && !nameHas("_npc")) CheckTrickAnimations();
    return {m_model, m_manager};
}

void CAnimationLoader::CheckTrickAnimations() const {
    const CXmlDocumentScope scope(m_artPath + std::string(CMenuOptions::GetModelsFolder()) + "default.xml");
    for (const TrickInfo& trick : GetTricks()) {
        if (m_manager->HasAnimation(trick.animation)) continue;
        const std::string_view animation = GetAnimationIdName(trick.animation);
        // The names are string views, which need not end in a null character, so their lengths are
        // passed along.
        ReportXmlFault(Format("the trick \"%.*s\" has no animation \"%.*s\" here.", static_cast<int>(trick.name.size()),
                              trick.name.data(), static_cast<int>(animation.size()), animation.data()));
    }
}

void CAnimationLoader::OnElement(const CXmlTag& tag) {
    if (tag.Is("basepath")) {
        m_basePath = tag.GetText("value");
    } else if (tag.Is("basepath_anim")) {
        m_animationPath = tag.GetText("value");
    } else if (tag.Is("basepath_sound")) {
        m_soundPath = tag.GetText("value");
    } else if (tag.Is("clump")) {
        GetSystemPtr<CCore>()->SetImagePath(
            NormalizePathSeparators(AppendPath(m_artPath + m_basePath, tag.GetText("texturePath"))));
    } else if (tag.Is("anims")) {
        ReadManager(tag);
    } else if (tag.Is("anim") || tag.Is("animchannelset") || tag.Is("animposelist")) {
        // May leave m_channelSet or m_poseList null when the id is already taken.
        ReadDefinition(tag);
    } else if (tag.Is("animchannel") && m_channelSet) {
        // A set that was passed over left m_channelSet null, so its entries are skipped with it
        // instead of joining the set that has the id.
        ReadChannel(tag);
    } else if (tag.Is("animpose") && m_poseList) {
        ReadPose(tag);
    }
}

void CAnimationLoader::EndElement(std::string_view name) {
    if (name == "animchannelset") {
        // Without this, the entries of a later set that is passed over would be added to this one.
        m_channelSet = nullptr;
    } else if (name == "animposelist") {
        m_poseList = nullptr;
    }
}

void CAnimationLoader::ReadManager(const CXmlTag& tag) {
    // The first 'anims' element counts for both files: "default" in the shared defaults then takes
    // the values of the character's own file.
    if (m_manager) return;
    m_manager = CreateObject<CAnimManager>();
    m_manager->SetDefaults(tag.GetFloat("defaultBlendToTime", kBlendTimes),
                           tag.GetFloat("defaultPlaybackRate", kPlaybackRates));
}

void CAnimationLoader::ReadDefinition(const CXmlTag& tag) {
    // The timing below asks the manager for its defaults, so there must be one by now.
    if (!m_manager) tag.Fail("comes before the first 'anims'");
    const int32_t id = CDataLoader::GetAnimationId(tag.GetText("value"));
    // Checked before anything is loaded, so an overridden default costs no file access. Within one
    // file, too, the first of two equal ids stays.
    if (m_manager->HasAnimation(id)) return;

    AnimationSettings settings = ReadTiming(tag);
    if (tag.Is("animposelist")) {
        // The list has no sequence or sound of its own; its animpose elements bring them, and come
        // after this returns.
        m_poseList = m_manager->AddPoseAnimation(id, settings,
                                                 {.hasFlip = tag.GetBool("hasFlip"),
                                                  .time = tag.GetFloat("time", kPoseTimes),
                                                  .random = tag.GetBool("random")});
        return;
    }
    const OrmoPtr<CRWAnimSeq> sequence = LoadSequence(tag, IsTrue(tag, "hasFlip"));
    settings.sound = ReadSound(tag, id);
    if (tag.Is("animchannelset")) {
        // Kept open for the animchannel elements inside, until EndElement.
        m_channelSet = m_manager->AddChannelAnimation(id, sequence, settings);
        return;
    }
    settings.hideBoard = IsTrue(tag, "hideBoard");
    m_manager->AddNormalAnimation(id, sequence, settings);
    // The manager holds this same sequence, so an exchange made through this map shows in what it
    // plays.
    m_plainSequences[id] = sequence;
}

void CAnimationLoader::ReadChannel(const CXmlTag& tag) {
    const OrmoPtr<CRWAnimSeq> sequence = LoadSequence(tag, IsTrue(tag, "hasFlip"));
    // The entry receives the two animations themselves rather than the sequence around them.
    m_channelSet->AddEntry(sequence->Get(0), sequence->Get(kMirroredEntry));
}

void CAnimationLoader::ReadPose(const CXmlTag& tag) {
    const int32_t id = CDataLoader::GetAnimationId(tag.GetText("value"));
    // The list decides on mirrored copies for all its poses; a pose has no say of its own.
    m_poseList->AddPose(id, LoadSequence(tag, m_poseList->HasFlip()), ReadSound(tag, id));
}

AnimationSettings CAnimationLoader::ReadTiming(const CXmlTag& tag) const {
    return {.blendTo = tag.GetBool("blendTo"),
            .blendToTime = GetFloatOr(tag, "blendToTime", m_manager->GetDefaultBlendToTime(), kBlendTimes),
            .playbackRate = GetFloatOr(tag, "playbackRate", m_manager->GetDefaultPlaybackRate(), kPlaybackRates)};
}

OrmoPtr<CSoundData> CAnimationLoader::ReadSound(const CXmlTag& tag, int32_t id) const {
    const std::string_view file = tag.GetText("sound");
    // Without a sound manager the animations load all the same and are silent.
    if (!m_sounds) return nullptr;
    if (file == kDefault) return m_sounds->FindSoundById(id);
    // A pose's sound never loops, and soundLoop isn't even asked for on an animpose element.
    return m_sounds->LoadSoundFile(m_soundPath + std::string(file), !tag.Is("animpose") && tag.GetBool("soundLoop"));
}

OrmoPtr<CRWAnimSeq> CAnimationLoader::LoadSequence(const CXmlTag& tag, bool withMirroredCopy) const {
    const std::string path = AppendPath(m_artPath + m_animationPath, tag.GetText("file"));
    // The report names the animation by its "value", or by its file where the element has none.
    if (!DataFileExists(path)) ReportMissingFile("animation", tag.Find("value").value_or(tag.GetText("file")), path);
    const auto data = LoadTyped<IAnimationData>(path, "an IAnimationData");
    OrmoPtr<IHierarchicalAnimation> mirrored;
    if (withMirroredCopy) {
        mirrored = CreateStarted(tag, data);
        // Mirroring is worked out against the model's reference pose, so the loader needs its
        // model before it reads a file.
        mirrored->SetRemapped(true, m_model->GetReferencePose().get());
    }
    // Both animations are made from the same data, but each is an object of its own, so remapping
    // one leaves the other plain.
    return MakeAnimSeq(CreateStarted(tag, data), mirrored);
}

/// The mirror image of a turn to the left is a turn to the right.
void CAnimationLoader::ExchangeMirroredTurns(AnimationId left, AnimationId right) {
    const OrmoPtr<CRWAnimSeq> first = m_plainSequences[left];
    const OrmoPtr<CRWAnimSeq> second = m_plainSequences[right];
    // Either both copies are exchanged or neither, so a pair with a missing turn or copy stays as
    // it was loaded.
    if (!first || !second || !first->Get(kMirroredEntry) || !second->Get(kMirroredEntry)) return;
    // Afterwards the left turn's sequence holds its own animation and the mirrored right turn,
    // which also goes left. The id thus keeps its direction in both stances.
    std::swap(first->Items()[kMirroredEntry], second->Items()[kMirroredEntry]);
}

AnimationSet LoadAnimationSet(std::string_view fileName, int32_t character) {
    CCustomSkaterManager& skaters = Env().Get<CCustomSkaterManager>();
    // -1 stands for the current skater. It is resolved first, since both building and dressing the
    // model need the real index.
    if (character == -1) character = skaters.SyncCurrentSkater(0);
    const OrmoPtr<IClump> model = skaters.BuildSkaterModel(character);
    skaters.DressSkaterModel(*model, character);
    // Find may give no sound manager, which ReadSound allows for. The loader is a temporary that
    // lasts until Load has returned the model and the manager.
    return CreateObject<CAnimationLoader>(model, Env().GetPaths().m_strArtPath, Env().Find<CSoundManager>())
        ->Load(fileName);
}

}  // namespace zb_skateboarding
