/*
 * Bakes motion clips into .anm files and lists the skaters' clips in XML that ties an id to its
 * file. One tree grows in stages and is written twice: first with the moves that both lists share,
 * then with lip tricks and skitches added. Adding those earlier would put them into both lists.
 * Character clips get files but no entry in either list.
 */
#include "tools/datagen/skater/animations.h"

#include <map>

#include "engine/core/io/text.h"
#include "tools/datagen/formats/xml.h"
#include "tools/datagen/skater/motion/moves.h"

namespace datagen {
namespace {

using namespace motion;

constexpr const char* kSkaterFolder = "models/anims/";
constexpr const char* kCharacterFolder = "models/NPC/";
constexpr const char* kHoldSuffixes[] = {"_hold", "_hold_left", "_hold_right"};
constexpr std::string_view kIdPrefix = "ANIMATION_";
constexpr float kIdleBlend = 0.3f;  // seconds

std::string_view GetIdName(AnimationId id) {
#define ZB_NAME_ENTRY(name, number) {name, #name},
    // The table is built from the id list on the first call; an id that isn't in it makes at()
    // throw.
    static const std::map<AnimationId, std::string_view> names{ZB_ANIMATION_IDS(ZB_NAME_ENTRY)};
#undef ZB_NAME_ENTRY
    return names.at(id);
}

/// Answers the file's name.
std::string WriteClip(COutput& output, const char* folder, const std::string& name, const Clip& clip) {
    const std::string file = name + ".anm";
    output.Write(folder + file, EncodeAnm(clip.Bake()));
    return file;
}

// A blend equal to kUsualBlend is written as "default", which refers to the defaultBlendToTime
// that the list's element sets from the same constant.
Attributes Describe(AnimationId id, float blendSeconds, const Attributes& more) {
    Attributes attributes{{"value", GetIdName(id)},
                          {"hasFlip", "true"},
                          {"blendTo", "true"},
                          {"blendToTime", blendSeconds == kUsualBlend ? CValue("default") : CValue(blendSeconds)},
                          {"playbackRate", "default"}};
    attributes.insert(attributes.end(), more.begin(), more.end());
    return attributes;
}

void AddMoves(COutput& output, XmlElement& list, const Moves& moves) {
    for (const auto& [id, clip, blendSeconds, holds] : moves) {
        // Only the prefix's length counts here: the first ten characters go, so ANIMATION_IDLE
        // would become "idle".
        const std::string name = ormo::ToLower(GetIdName(id).substr(kIdPrefix.size()));
        const std::string file = WriteClip(output, kSkaterFolder, name, clip);
        XmlElement& element = list.Add(holds.empty() ? "anim" : "animchannelset",
                                       Describe(id, blendSeconds, {{"file", file}, {"sound", "default"}}));
        // A move may have at most three holds, one for each suffix. Their files become channels
        // below the move's own element, which names the main clip.
        for (size_t i = 0; i < holds.size(); ++i) {
            element.Add("animchannel", {{"file", WriteClip(output, kSkaterFolder, name + kHoldSuffixes[i], holds[i])},
                                        {"hasFlip", "true"}});
        }
    }
}

/// Each pastime is listed under its own id, for cut scenes, and as one of the idle poses.
void AddIdles(COutput& output, XmlElement& list) {
    // This reference is still used while the loop adds to the list, so elements have to stay in
    // place as their parent grows.
    XmlElement& poses =
        list.Add("animposelist", Describe(ANIMATION_POSE_IDLES, kIdleBlend, {{"time", 0}, {"random", "true"}}));
    for (const auto& [name, clip, id] : MakeIdleClips()) {
        const std::string file = WriteClip(output, kSkaterFolder, name, clip);
        // A clip without an id gets its file but no entry; ANIMATION_IDLE gets an entry but isn't
        // one of the random poses.
        if (id == kNoAnimation) continue;
        list.Add("anim", Describe(id, kIdleBlend, {{"file", file}, {"sound", "default"}}));
        if (id != ANIMATION_IDLE)
            poses.Add("animpose", {{"value", GetIdName(id)}, {"file", file}, {"sound", "default"}});
    }
}

}  // namespace

void GenerateSkaterAnimations(COutput& output) {
    XmlElement root{"skater"};
    root.Add("basepath_anim", {{"value", kSkaterFolder}});
    XmlElement& list = root.Add("anims", {{"defaultBlendToTime", kUsualBlend}, {"defaultPlaybackRate", 1}});

    AddIdles(output, list);
    for (const auto make : {MakeRidingMoves, MakeFlips, MakeGrabs, MakeManuals, MakeGrinds})
        AddMoves(output, list, make());
    output.Write("models/default_npc.xml", EncodeXml(root));

    // Computer skaters neither stall on a lip nor skitch.
    for (const auto make : {MakeLipTricks, MakeSkitches}) AddMoves(output, list, make());
    output.Write("models/default.xml", EncodeXml(root));

    for (const NamedClip& character : MakeCharacterClips())
        WriteClip(output, kCharacterFolder, character.name, character.clip);
}

}  // namespace datagen
