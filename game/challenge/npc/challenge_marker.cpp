/*
 * Loads three hidden objects for each marker, a coloured halo, a grey halo and an icon, and
 * afterwards only switches their visibility and turns the icon. The challenge's name picks a
 * style, whose level word goes into the object names and the halo's file names. Nothing shows
 * until the first Update, which sets all three afresh from the state it is given.
 */
#include "game/challenge/npc/challenge_marker.h"

#include "engine/render/core/iframe.h"
#include "engine/render/model/iclump.h"
#include "game/world/level_access.h"

namespace zb_skateboarding {
namespace {

constexpr float kIconHeight = 200;
// A full turn takes three seconds, so an update of 1/60 s turns the icon by 2 degrees.
constexpr float kIconSpin = 2 * kPi / 3;  // radians a second

struct MarkerStyle {
    std::string_view mark;
    std::string_view level;
    std::string_view iconFile;
};

constexpr MarkerStyle kStyles[] = {
    {"_R_", "rookie", "powerup_items\\challengeRook_icon.dff"},
    {"_P_", "pro", "powerup_items\\challengePro_icon.dff"},
    {"_B_", "boss", "powerup_items\\challengeBoss_icon.dff"},
    {"_L_", "boss", "powerup_items\\challengeBoss_icon.dff"},
};

// The first mark found in table order wins, so "BOA_P_3" gets the pro style. A name without a
// mark, even an empty one, falls back to the rookie style.
const MarkerStyle& FindStyle(std::string_view challengeName) {
    for (const MarkerStyle& style : kStyles) {
        if (challengeName.find(style.mark) != std::string_view::npos) return style;
    }
    return kStyles[0];
}

OrmoPtr<CWorldObject> LoadHidden(std::string_view name, std::string_view file, const CVector3& position) {
    const OrmoPtr<CWorldObject> object = CreateObject<CWorldObject>();
    // Markers are made only in a loaded level, which has its scene.
    (void)object->LoadModel(name, file, position);
    object->SetShown(false);
    return object;
}

// `look` picks both files: "pro" loads challenge_pro_halo.dff and plays challenge_pro_halo.anm on
// it in an endless loop.
OrmoPtr<CWorldObject> LoadHalo(std::string_view name, std::string_view look, const CVector3& position) {
    const std::string stem = "worlds\\common\\challenge_" + std::string(look) + "_halo";
    const OrmoPtr<CWorldObject> halo = LoadHidden(name, stem + ".dff", position);
    halo->PlayTempAnimation(LoadAnimationData(GetArtPath(stem + ".anm")));
    halo->GetModel()->SetSortAlphaAtomics(kAlphaSortByDistance);
    halo->GetModel()->SetLoopCount(kLoopForever);
    return halo;
}

}  // namespace

CNPCChallengeMarker::CNPCChallengeMarker(std::string_view challengeName, const CVector3& position) {
    const MarkerStyle& style = FindStyle(challengeName);
    const std::string level(style.level);
    m_halo = LoadHalo(level + "_halo", level, position);
    m_greyHalo = LoadHalo("grey_halo", "locked", position);
    m_icon = LoadHidden(level + "_arrow", style.iconFile, position + kAxisY * kIconHeight);
}

void CNPCChallengeMarker::Update(float seconds, LockState state, bool touched) {
    // Any state other than the two tested here hides all three objects.
    m_halo->SetShown(state == kLockSelectable);
    m_greyHalo->SetShown(state == kLockNotSelectable);
    m_icon->SetShown(state == kLockSelectable && touched);
    if (m_icon->IsShown()) m_icon->GetModel()->GetFrame()->Rotate(kAxisY, kIconSpin * seconds, kCombineBefore);
}

}  // namespace zb_skateboarding
