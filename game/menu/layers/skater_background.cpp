/*
 * Shows the skater with its own two lights and a backdrop placed by the camera's line of sight.
 * The constructor makes the lights, and Enter puts them into the scene's world, measures the
 * backdrop and makes the skater object. ShowSkater then decides what is seen and places the
 * backdrop from that measured height. Enter has to come before Update and ShowSkater, as both use
 * the skater object without a test.
 */
#include "game/menu/layers/skater_background.h"

#include "engine/components/render/igraphic_component.h"
#include "engine/render/core/bounds.h"
#include "engine/render/core/icore.h"
#include "engine/render/core/iframe.h"
#include "engine/render/world/ilight.h"
#include "engine/render/world/iworld.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "game/base/game_env.h"
#include "game/skater/custom/custom_skater_object.h"

namespace menus {
namespace {

constexpr std::string_view kBody = "body";
constexpr std::string_view kBackdrop = "SkaterBG";

constexpr CVector3 kBackdropScale{1.25f, 1.4f, 1};
/// The backdrop's place, in multiples of the way from the camera to the skater.
constexpr float kBackdropDistance = 1.1f;
constexpr CVector3 kBackdropOffset{-40, -40, 0};
constexpr CVector3 kSideBackdropOffset{60, -40, 0};

}  // namespace

CBackground3dSkater::CBackground3dSkater()
    : CMenuLayer("3DSkaterMenu", "menus/BaseMenu/baseMenu3dSkater.osf", kDrawSkater, true),
      m_ambientLight(Env().GetCore()->CreateLight(kLightAmbient)),
      m_directionalLight(Env().GetCore()->CreateLight(kLightDirectional)) {
    ResetLights();
    // The first turn, 120 degrees about x, replaces any rotation, and the second adds 90 degrees
    // about z. Turns about different axes do not commute, so swapping them would aim the light
    // elsewhere.
    m_directionalLight->GetFrame()->Rotate(kAxisX, 2 * kPi / 3, kCombineReplace);
    m_directionalLight->GetFrame()->Rotate(kAxisZ, kPi / 2, kCombineAfter);
}

void CBackground3dSkater::Enter(bool asScreen) {
    CMenuLayer::Enter(asScreen);
    if (const OrmoPtr<IWorld> world = GetScene()->GetWorld()) {
        // The sun that every menu scene gets would light a locked skater's silhouette as brightly as the others.
        world->DetachLightsOfType(kLightDirectional);
        // A world always takes a light.
        (void)world->AddElement(m_ambientLight);
        (void)world->AddElement(m_directionalLight);
    }
    ResetBackdrop();
    m_skater = CreateObject<CCustomSkaterObject>();
    m_skater->SetGameObject(FindElement(kBody));
    // Needs the skater object made above, and leaves the world node hidden until a screen asks for
    // the skater.
    ShowSkater(false, false, false);
}

void CBackground3dSkater::Update(float seconds) {
    CMenuLayer::Update(seconds);
    m_skater->Update(seconds);
}

void CBackground3dSkater::ShowSkater(bool show, bool side, bool backdropOnly) {
    m_skater->Show(show, !side);
    // Placed only on showing; a call that hides leaves the backdrop where it was.
    if (show) PlaceBackdrop(side);
    // World_Node is not touched in this case, so it stays as shown or hidden as an earlier call
    // left it.
    if (backdropOnly) {
        ShowElement(kBody, false);
        ShowElement(kBackdrop, true);
    } else {
        ShowElement("World_Node", show);
    }
    // Comes last so that it wins over the backdrop shown above when both `side` and `backdropOnly`
    // are set.
    if (side) ShowElement(kBackdrop, false);
}

void CBackground3dSkater::ResetLights() {
    m_ambientLight->SetColor({0.75f, 0.75f, 0.75f, 0});
    m_directionalLight->SetColor({1, 1, 1, 0});
}

void CBackground3dSkater::SetLightColour(float red, float green, float blue) {
    // Both lights take the same colour here, while ResetLights keeps the ambient one at three
    // quarters of the directional one.
    m_ambientLight->SetColor({red, green, blue, 0});
    m_directionalLight->SetColor({red, green, blue, 0});
}

void CBackground3dSkater::ResetBackdrop() {
    const auto graphic = FindComponent<IGraphicComponent>(kBackdrop);
    if (!graphic) return;
    // Replaces the scale instead of multiplying it, so entering again does not make the backdrop
    // grow.
    FindElement(kBackdrop)->GetFrame()->Scale(kBackdropScale, kCombineReplace);
    if (const OrmoPtr<IBox> box = graphic->GetBoundingBox(0)) m_backdropHeight = box->GetMax().y - box->GetMin().y;
}

void CBackground3dSkater::PlaceBackdrop(bool side) {
    const OrmoPtr<IGameObject> backdrop = FindElement(kBackdrop);
    const OrmoPtr<ICamera> camera = GetCamera();
    if (!backdrop || !camera || !FindElement(kBody)) return;
    const CVector3 sight = GetElementPosition(kBody) - camera->GetFrame()->GetMatrix().GetPos();
    // Half the measured height goes onto y: a height of 100 adds 50, which with the offset's -40
    // comes to 10.
    const CVector3 place =
        sight * kBackdropDistance + (side ? kSideBackdropOffset : kBackdropOffset) + kAxisY * (m_backdropHeight / 2);
    // The move is the target less the present position, so repeated calls do not add up.
    backdrop->GetFrame()->Translate(place - GetElementPosition(kBackdrop), kCombineAfter);
}

}  // namespace menus
