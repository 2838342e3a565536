/*
 * Assembles character models from meshes and paints the textures those meshes name. MakeWholeModel
 * gathers shoes, body, head and, on request, the board into parts tied to bones, then hands them
 * to MakeModel. That walks the materials of the parts and has PaintTexture paint a texture when
 * its name first turns up, in the colours of the given character's look.
 */
#include "tools/datagen/skater/model/outfit.h"

#include <algorithm>

#include "tools/datagen/skater/model/body.h"
#include "tools/datagen/skater/model/face_art.h"
#include "tools/datagen/skater/model/gear_art.h"
#include "tools/datagen/skater/model/head.h"
#include "tools/datagen/skater/model/headgear.h"
#include "tools/datagen/skater/model/loft.h"

namespace datagen::skater {
namespace {

CCanvas PaintTexture(std::string_view name, const Character& character) {
    const Look& look = character.look;
    if (name == kSkinTexture) return OverColor(look.skin, PaintSkinDetail());
    if (name == kHairTexture) return OverColor(look.hairColor, PaintHairDetail());
    if (name == kHelmetTexture) return PaintHelmet(look.GetHelmetDesign());
    if (name == kShirtTexture) return PaintShirt(look.design);
    if (name == kPantsTexture) return OverColor(look.pantsColor, PaintPantsDetail());
    if (name == kShoeTexture) return PaintShoe(look.design);
    if (name == kDeckTexture) return PaintDeck(look.design);
    if (name == kTapeTexture) return OverColor(kDefaultTapeColor, PaintTapeDetail());
    if (name == kWheelTexture) return OverColor(kDefaultWheelColor, PaintWheelDetail());
    // A model carries the face at rest, with the eyes open and the mouth shut.
    if (name == character.GetEyesTexture())
        return OverColor(look.skin, PaintEyes(look.face, kEyesOpen, Rgb(look.hairColor)));
    // The mouth is the last name tried, so a name that no branch knows ends up here. A new texture
    // needs a branch of its own above.
    Require(name == character.GetMouthTexture(), "no character has the texture '%s'", std::string(name).c_str());
    return OverColor(look.skin, PaintMouth(look.face, kMouthShut, Rgb(look.hairColor)));
}

}  // namespace

Part OnBody(const CMeshBuilder& mesh) {
    return {.mesh = mesh, .bone = rig::kPelvis};
}

Part OnHead(CMeshBuilder mesh) {
    return {.mesh = mesh.Translate(kHeadCentre).BindTo(rig::kHead), .bone = rig::kHead};
}

Part MakeBoardPart() {
    return {.mesh = MakeBoard(), .bone = rig::kBoard};
}

std::vector<Part> MakeShoeParts(Shoes style) {
    // Both shoes name the same texture, as the right one is the left one mirrored.
    const CMeshBuilder left = MakeLeftShoe(style);
    return {{.mesh = left, .bone = rig::kLeftFoot}, {.mesh = Mirror(left), .bone = rig::kRightFoot}};
}

Model MakeModel(std::vector<Part> parts, const Character& character) {
    Model model{.parts = std::move(parts), .skeleton = rig::GetSkeleton()};
    // Walks model.parts, since the argument has been moved from.
    for (const Part& part : model.parts) {
        for (const Material& material : part.mesh.materials) {
            const std::string& name = material.texture;
            // An empty name means a material of plain colour. A name already painted is skipped:
            // two shoes that both use ck_shoe add one texture, not two.
            if (name.empty() || std::ranges::count(model.textures, name, &Texture::name) > 0) continue;
            model.textures.push_back({name, PaintTexture(name, character).ToImage(), kClamped});
        }
    }
    return model;
}

Model MakeWholeModel(const Character& character, bool withBoard) {
    const Look& look = character.look;
    std::vector<Part> parts = MakeShoeParts(look.shoes);
    parts.push_back(
        OnBody(MakeNeckAndHands().Append(MakeShirt(look.shirt, look.build)).Append(MakePants(look.pants, look.build))));
    parts.push_back(OnHead(MakeHead(character).Append(MakeHair(look.hair)).Append(MakeHeadgear(look.headgear))));
    if (withBoard) parts.push_back(MakeBoardPart());
    return MakeModel(std::move(parts), character);
}

}  // namespace datagen::skater
