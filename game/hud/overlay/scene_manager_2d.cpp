/*
 * Loads the overlay layers, moves their elements on and draws them in a frame of a parallel
 * camera. Init has to succeed first, since the other methods use the camera or the layers that it
 * makes. Update advances the manipulators, and Render gives each layer a placement in pixels and
 * draws the layers in index order. Scenes are laid out in units, which GetPixelsPerUnit ties to
 * the height of the camera's viewport.
 */
#include "game/hud/overlay/scene_manager_2d.h"

#include "engine/render/core/icamera.h"
#include "engine/render/core/icore.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object/igame_object.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/game_env.h"
#include "game/base/input/input_mgr.h"
#include "game/base/util/resources.h"
#include "game/skater/camera/game_camera.h"

namespace zb_skateboarding {
namespace {

constexpr float kScreenHeightInUnits = 480;

// Indexed by OverlayLayer, so both orders must match. The two players share the scene "player",
// but each layer builds its own tree of elements from it.
constexpr std::array<std::string_view, kLayerCount> kLayerScenes{
    "player", "player", "goals", "notices", "subtitles", "challenge", "intro", "pointer", "stamps",
};

/// The scene's root object has the scene's name.
std::unique_ptr<COverlayElement> LoadLayer(const std::string& folder, std::string_view name,
                                           const CSpriteSheet& sprites) {
    const std::string path = folder + "layer_" + std::string(name) + ".osf";
    const auto scene = LoadTyped<IObjectSceneFile>(path, "an IObjectSceneFile");
    const OrmoPtr<IGameObject> root = scene->FindObject(name);
    if (!root) FatalError("Error: %s has no object named '%s'.", path.c_str(), std::string(name).c_str());
    return std::make_unique<COverlayElement>(*root, sprites);
}

}  // namespace

bool C2DSceneManager::Init() {
    IGameEnv& env = Env();
    m_camera = env.GetRenderTarget() ? env.GetCore()->CreateCamera() : nullptr;
    if (!m_camera) return false;
    m_camera->SetRenderTarget(env.GetRenderTarget());
    m_camera->SetParallel(true);

    const std::string folder = env.GetPaths().m_strArtPath + "HUD/";
    m_sprites.Load(folder + "hud_sprites.txa");
    for (uint32_t layer = 0; layer < kLayerCount; ++layer) {
        m_layers[layer] = LoadLayer(folder, kLayerScenes[layer], m_sprites);
    }
    return true;
}

void C2DSceneManager::Update(float seconds) {
    for (const auto& layer : m_layers) layer->Update(seconds);
}

void C2DSceneManager::Render() {
    Env().SetFrameBegun(m_camera->BeginRender(kClearNothing));
    if (!Env().HasFrameBegun()) return;

    const float unit = GetPixelsPerUnit();
    COverlayPainter painter;
    for (uint32_t layer = 0; layer < kLayerCount; ++layer) {
        // The first layers' numbers double as player numbers. A player without a camera gets the
        // viewport of the overlay camera instead.
        const CCamera* playerCamera = layer < kMaxPlayers ? Env().Find<CCamera>(layer) : nullptr;
        const Viewport& view = (playerCamera ? playerCamera->GetEngineCamera() : m_camera.Get())->GetViewport();
        // The unit comes from the overlay camera and not from the player's view, so elements keep
        // their size in a split view, which merely holds fewer units. With 1080 pixels of height a
        // unit is 2.25 pixels, and a view 540 high has 240 units.
        const Placement placement{kit::Vec2(unit, 0), kit::Vec2(0, unit), kit::Vec2(view.x, view.y)};
        m_layers[layer]->Render(painter, placement, kit::Vec2(view.width, view.height) / unit);
    }
    (void)m_camera->EndRender();  // false when the layers weren't begun, and drew nothing
}

void C2DSceneManager::SetElementScreenPos(OverlayLayer layer, std::string_view name, float x, float y) {
    if (COverlayElement* element = GetLayer(layer).Find(name))
        element->SetPosition(kit::Vec2(x, y) / GetPixelsPerUnit());
}

float C2DSceneManager::GetPixelsPerUnit() const {
    // A height of at least 1 keeps the result above zero, because callers divide by it.
    return static_cast<float>(std::max(m_camera->GetViewport().height, 1)) / kScreenHeightInUnits;
}

void UpdateMouseCursorOverlay(C2DSceneManager& overlays) {
    IGameEnv& env = Env();
    const CInputMgr& input = *env.GetInputMgr();
    const bool steering = input.IsMouseActive() && !env.GetFlags().paused;
    // The lookup by operator[] makes a missing pointer element fatal, even while it would be
    // hidden.
    overlays.GetLayer(kLayerPointer)[kMouseElement].SetVisible(steering);
    if (steering) {
        const CVector3 pointer = input.GetMousePosition();
        overlays.SetElementScreenPos(kLayerPointer, kMouseElement, pointer.x, pointer.y);
    }
}

}  // namespace zb_skateboarding
