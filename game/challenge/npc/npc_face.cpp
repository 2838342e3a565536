/*
 * Finds whose model it has been given, then runs that character's mouth and eyes through one
 * expression controller. The constructor loads the flip-books, recolours them for a custom kid,
 * puts the first frames on the model where needed and starts the controller. From then on Update
 * must be called each frame: it decides when to blink and moves the controller on. Stop halts
 * everything, and Wake starts the controller again with the mouth ready for speech. Either
 * flip-book may be missing, and then that half of the face stays still.
 */
#include "game/challenge/npc/npc_face.h"

#include "engine/core/event/ievent_stream.h"
#include "engine/core/io/text.h"
#include "engine/core/system/random.h"
#include "engine/render/animation/iexpression_anim.h"
#include "engine/render/core/icore.h"
#include "engine/render/model/iclump.h"
#include "engine/render/texture/itexture_anim.h"
#include "engine/resource/iresource_manager.h"
#include "game/base/game_env.h"
#include "game/base/options/display_options.h"
#include "game/base/util/game_util.h"
#include "game/base/util/resources.h"
#include "game/save/custom/custom_skater_manager.h"
#include "game/speech/face_expression.h"
#include "game/world/level_access.h"

namespace zb_skateboarding {
namespace {

constexpr float kShortestBlinkPause = 1;  // seconds
constexpr float kLongestBlinkPause = 5;
constexpr uint32_t kBlinkOdds = 10;  // one frame in so many, between the two

/// This skater, when he stands in a level, is the other character.
constexpr int32_t kSkaterWithDouble = 7;
constexpr int32_t kDouble = 31;

/// One of the first half of the custom kid's colours, which are the natural ones. Null when there are none.
const CPartItem* DrawColour(const CCustomSkaterManager& parts, PartSlotId slot, SkaterSelections& record) {
    // With 12 colours this draws NextInt(6), so the later six never come up. The index is also
    // written to the record, because the recolouring calls in ColourKid are given the record along
    // with the colour.
    record[slot] = static_cast<int32_t>(GetRandom().NextInt(parts.GetItemCount(kCustomSkater, slot) / 2));
    return parts.GetItemAt(kCustomSkater, slot, record[slot]);
}

}  // namespace

int32_t CNPCFace::IdentifyCharacter(const IClump& model) {
    for (uint32_t part = 0; part < model.GetTextureCount(); ++part) {
        for (int32_t character = 0; character < kCharacterCount; ++character) {
            if (!EqualsNoCase(model.GetTextureName(part), GetMouthPartName(character))) continue;
            // The result for character 7 is 31, which IsFixedCharacter accepts, so he gets his
            // eyes at low detail and the first frames on his model.
            return character == kSkaterWithDouble ? kDouble : character;
        }
    }
    return kNoCharacter;
}

CNPCFace::CNPCFace(IClump& model, int32_t character)
    : m_model(&model), m_character(character), m_pFace(Env().GetCore()->CreateExpressionController()) {
    // Only plain kids share their flip-books; all others are recoloured or renamed.
    const bool isKid = character == kCustomSkater;
    const bool lowDetail = DisplayOptions().GetModelDetail() == kDetailLow;
    {
        std::optional<CUncachedLoads> uncached;
        // Recolouring changes the loaded textures themselves, so a shared copy would change every
        // character that uses it. The guard ends with this block, so the blink stream below is
        // loaded outside it.
        if (!(isKid && lowDetail)) uncached.emplace();
        LoadFlipBooks();
        // This needs the flip-books already loaded, and must come before ApplyFaceTextures puts
        // their frames on the model.
        if (isKid && !lowDetail) ColourKid();
    }
    // With the level, so that no blink reads a file during play.
    if (m_pEyesAnim && !m_pBlinkStream) m_pBlinkStream = LoadBlinkStream();
    if (isKid || IsFixedCharacter(character)) ApplyFaceTextures();
    m_pFace->SetClump(&model);
    Wake();
}

void CNPCFace::LoadFlipBooks() {
    const uint32_t detail = DisplayOptions().GetModelDetail();
    const std::string folder = GetArtPath(detail == kDetailHigh ? "models/NPC/textures/" : "models/NPC/textures1/");
    IResourceManager& resources = *Env().GetResourceManager();
    m_pMouthAnim = resources.LoadAs<ITextureAnim>(folder + GetMouthTextureName(m_character));
    // At low detail just the custom kid and the two fixed characters get eyes. For the others
    // m_pEyesAnim stays null, which makes Blink do nothing.
    if (detail != kDetailLow || m_character == kCustomSkater || IsFixedCharacter(m_character)) {
        m_pEyesAnim = resources.LoadAs<ITextureAnim>(folder + GetEyesTextureName(m_character));
    }
}

void CNPCFace::ColourKid() const {
    const CCustomSkaterManager* parts = Env().Find<CCustomSkaterManager>();
    if (!parts) return;
    SkaterSelections record{};
    const CPartItem* skin = DrawColour(*parts, eSEL_SKINCOLOR, record);
    const CPartItem* hair = DrawColour(*parts, eSEL_HAIRCOLOR, record);
    // Both colours are drawn before anything is changed, so a kid is never left with new skin and
    // old hair.
    if (!skin || !hair) return;

    if (m_pMouthAnim) parts->ColorizeKidTextures(*m_pMouthAnim, "kidta_mouth", skin->color, &record);
    parts->RecolorMaterialTexture(*m_model, "ck_skin", std::nullopt, skin->color, &record);
    if (const CPartItem* face = m_pEyesAnim ? parts->GetItemAt(kCustomSkater, eSEL_FACE, 0) : nullptr) {
        // The name goes in without its extension: "face.png" would give "face". Without a dot,
        // find returns npos and substr keeps the whole name.
        parts->ColorizeKidTextures(*m_pEyesAnim, face->file.substr(0, face->file.find('.')), skin->color, &record);
    }
    parts->RecolorMaterialTexture(*m_model, "ck_hair", std::nullopt, hair->color, &record);
}

void CNPCFace::ApplyFaceTextures() const {
    CCustomSkaterManager::ApplyFaceFrames(*m_model, m_character, {.eyes = m_pEyesAnim, .mouth = m_pMouthAnim});
}

OrmoPtr<IExpressionController> CNPCFace::Wake() {
    if (m_pMouthAnim)
        ProvideExpression(*m_pFace, m_pTalkie, "talkie", GetMouthPartName(m_character), m_pMouthAnim,
                          EXPR_CHANGE_MOUTH);
    // The controller runs even without a mouth, since blinks depend on it too.
    m_pFace->Run();
    return m_pFace;
}

void CNPCFace::Stop() {
    for (const std::string_view name : {"talkie", "eye"}) {
        // An expression is missing until its first use: "eye" until the first blink, "talkie" if
        // there is no mouth.
        if (const OrmoPtr<IExpressionAnim> expression = m_pFace->FindExpression(name)) expression->Stop();
    }
    m_pFace->Stop();
}

void CNPCFace::Update(float seconds, bool mayBlink) {
    // While blinking is not allowed the timer stands still, but the controller still advances, so
    // a blink already begun can finish.
    if (mayBlink && IsBlinkDue(seconds)) Blink();
    m_pFace->Advance(seconds);
}

bool CNPCFace::IsBlinkDue(float seconds) {
    m_fBlinkTimer += seconds;
    if (m_fBlinkTimer <= kShortestBlinkPause) return false;
    // The draw is made per call, not per second. At 0.02 s a frame it takes ten frames on average,
    // so a typical pause is about 1.2 s. Past five seconds the draw is skipped and the blink is
    // certain.
    if (m_fBlinkTimer <= kLongestBlinkPause && GetRandom().NextInt(kBlinkOdds) != 0) return false;
    m_fBlinkTimer = 0;
    return true;
}

void CNPCFace::Blink() {
    if (!m_pEyesAnim) return;
    const auto eye =
        ProvideExpression(*m_pFace, m_pEye, "eye", GetEyesPartName(m_character), m_pEyesAnim, EXPR_CHANGE_EYE);
    // The expression is reused, so a blink that is still running is ended before the stream is set
    // and run again.
    eye->Stop();
    eye->SetEventStream(m_pBlinkStream);
    eye->Run();
}

}  // namespace zb_skateboarding
