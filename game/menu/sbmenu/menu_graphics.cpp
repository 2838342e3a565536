/*
 * Scenes are kept as shared records in two lists, the visible ones in drawing order and the hidden
 * ones, and are named outside by handles. LoadScene fills a record and files it by whether menus
 * are cached; ShowScene and RetireCurrent then move records between the lists, and UnloadScene
 * drops them. Update advances the visible scenes, and Render draws them from first to last, each
 * over the ones before. A handle that is in neither list is harmless, since lookups return null
 * and the callers test for it.
 */
#include "game/menu/sbmenu/menu_graphics.h"

#include <algorithm>

#include "engine/components/render/icamera_component.h"
#include "engine/render/core/core.h"
#include "engine/render/core/iframe.h"
#include "engine/render/device/irender_target.h"
#include "engine/render/world/ilight.h"
#include "engine/render/world/iworld.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/util/resources.h"
#include "game/menu/sbmenu/menu_subsys.h"

namespace sbmenu {
namespace {

constexpr Color kAmbientColor{0.75f, 0.75f, 0.75f, 0};

// The order of the names is the order of preference: the first one that the scene has wins.
OrmoPtr<IGameObject> FindFirst(const IObjectSceneFile& scene, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        if (OrmoPtr<IGameObject> object = scene.FindObject(name)) return object;
    }
    return nullptr;
}

OrmoPtr<ICamera> RequireCamera(const IObjectSceneFile& scene, std::string_view path) {
    const OrmoPtr<IGameObject> object = FindFirst(scene, {"menuCamera", "MenuCamera", "Menu_Camera"});
    const auto component = object ? object->GetComponent<ICameraComponent>() : nullptr;
    // The path is copied into a string because %s needs a terminating zero, which a string_view
    // doesn't promise.
    if (!component) zb_skateboarding::FatalError("Error: menu scene %s has no camera.", std::string(path).c_str());
    return component->GetCamera();
}

// Flat scenes get an ambient light besides the directional one; 3D scenes get only the directional
// one from here.
void AddLights(IWorld& world, bool is3D) {
    const OrmoPtr<ICore> core = GetSystemPtr<CCore>();
    if (!is3D) {
        const OrmoPtr<ILight> ambient = core->CreateLight(kLightAmbient);
        ambient->SetColor(kAmbientColor);
        (void)world.AddElement(ambient);  // always takes a light
    }
    const OrmoPtr<ILight> sun = core->CreateLight(kLightDirectional);
    // The first turn replaces the light's rotation and the second is added to it, so their order
    // matters. The turn about x is 90 degrees for 3D scenes and 30 for flat ones, followed by 30
    // about y for both.
    sun->GetFrame()->Rotate(kAxisX, is3D ? kPi / 2 : kPi / 6, kCombineReplace);
    sun->GetFrame()->Rotate(kAxisY, kPi / 6, kCombineAfter);
    (void)world.AddElement(sun);  // always takes a light
}

}  // namespace

/// Shared, so that a scene which is unloaded from inside its own update lasts until that returns.
struct CMenuGraphics::SceneRecord {
    // The world is emptied while the scene, world and camera are still held, since members are
    // released only after this body.
    ~SceneRecord() {
        if (world) world->RemoveAllElements();
    }

    SceneHandle handle = kNoScene;
    int32_t drawPosition = kDrawLast;
    OrmoPtr<IObjectSceneFile> scene;
    OrmoPtr<IWorld> world;
    OrmoPtr<ICamera> camera;
};

CMenuGraphics::CMenuGraphics(const CMenuSubsys& subsys) : m_subsys(subsys) {}

CMenuGraphics::~CMenuGraphics() = default;

// Only cameras of scenes loaded from now on get the new target; LoadScene hands it over once, and
// loaded scenes keep the one they had.
void CMenuGraphics::SetRenderTarget(IRenderTarget* target) {
    m_renderTarget = target;
}

// Handles count up and aren't reused, so a stale one can't name a newer scene. `drawPosition` is
// only stored here and takes effect when ShowScene inserts the record; a scene that is visible at
// once goes to the end of the list.
SceneHandle CMenuGraphics::LoadScene(std::string_view path, int32_t drawPosition, bool is3D, bool asScreen) {
    const auto record = std::make_shared<SceneRecord>();
    record->handle = m_nextHandle++;
    record->drawPosition = drawPosition;
    record->scene = zb_skateboarding::LoadTyped<IObjectSceneFile>(path, "an IObjectSceneFile");
    if (const auto root = FindFirst(*record->scene, {"World_Node", "World Node"})) root->Run();

    record->camera = RequireCamera(*record->scene, path);
    record->camera->SetRenderTarget(m_renderTarget);
    if (is3D) {
        record->scene->SetUseRenderLists(true);  // a sky is drawn before the world that it hangs below
        record->camera->SetNearClip(kSceneNearClip);
        record->camera->SetFarClip(kSceneFarClip);
    }
    record->world = record->scene->GetWorld();
    if (record->world) AddLights(*record->world, is3D);

    const bool caching = m_subsys.CachesMenus();
    (caching ? m_hidden : m_visible).push_back(record);
    // Without caching, the old screen's scene goes as soon as the new one is loaded.
    // m_currentScreen keeps the old handle until RetireCurrent replaces it, which then finds
    // nothing to take.
    if (!caching && asScreen) UnloadScene(m_currentScreen);
    return record->handle;
}

// Does nothing for a scene that is already visible, so it can't be inserted twice.
void CMenuGraphics::ShowScene(SceneHandle handle) {
    if (auto record = Take(m_hidden, handle)) Insert(std::move(record));
}

void CMenuGraphics::Insert(std::shared_ptr<SceneRecord> record) {
    const int32_t position = record->drawPosition;
    // Positions from 0 up to the number of visible scenes fit. With three visible, position 1
    // makes the scene second and 3 puts it last; 5 or a negative one also puts it last.
    const bool fits = position >= 0 && position <= std::ssize(m_visible);
    m_visible.insert(fits ? m_visible.begin() + position : m_visible.end(), std::move(record));
}

// Without caching, the record taken out of the list is released at the end of this method. When
// `next` already is the current screen, nothing moves.
void CMenuGraphics::RetireCurrent(SceneHandle next) {
    const SceneHandle current = std::exchange(m_currentScreen, next);
    auto record = current == next ? nullptr : Take(m_visible, current);
    if (record && m_subsys.CachesMenus()) m_hidden.push_back(std::move(record));
}

void CMenuGraphics::UnloadScene(SceneHandle handle) {
    // The record that Take returns is discarded, and that frees the scene unless Update still
    // holds it.
    if (!Take(m_visible, handle)) Take(m_hidden, handle);
}

void CMenuGraphics::ClearHidden() {
    m_hidden.clear();
}

// Only the ambient light goes, so a scene lit by AddLights keeps its directional light while
// suspended. A hidden scene isn't touched.
void CMenuGraphics::SuspendScene(SceneHandle handle) {
    const auto record = Find(m_visible, handle);
    if (record && record->world) record->world->DetachLightsOfType(kLightAmbient);
}

void CMenuGraphics::ResumeScene(SceneHandle handle) {
    const auto record = Find(m_visible, handle);
    if (record && record->world) record->world->AttachLightsOfType(kLightAmbient);
}

// Hidden scenes are searched too, so that a menu can set up its elements before ShowScene.
OrmoPtr<IObjectSceneFile> CMenuGraphics::GetScene(SceneHandle handle) const {
    auto record = Find(m_visible, handle);
    if (!record) record = Find(m_hidden, handle);
    return record ? record->scene : nullptr;
}

OrmoPtr<ICamera> CMenuGraphics::GetCamera(SceneHandle handle) const {
    const auto record = Find(m_visible, handle);
    return record ? record->camera : nullptr;
}

std::shared_ptr<CMenuGraphics::SceneRecord> CMenuGraphics::Find(const SceneList& list, SceneHandle handle) {
    const auto found = std::ranges::find(list, handle, &SceneRecord::handle);
    return found == list.end() ? nullptr : *found;
}

// When nothing is found, `record` is null and the erase removes nothing, since the lists hold no
// null records.
std::shared_ptr<CMenuGraphics::SceneRecord> CMenuGraphics::Take(SceneList& list, SceneHandle handle) {
    auto record = Find(list, handle);
    std::erase(list, record);
    return record;
}

void CMenuGraphics::Update(float seconds) {
    // By index, since a scene's events reach menus that load and unload others.
    for (size_t i = 0; i < m_visible.size(); ++i) {
        // The copy holds the record even if the scene's own events unload it during Advance.
        const std::shared_ptr<SceneRecord> record = m_visible[i];
        record->scene->Advance(seconds);
    }
}

void CMenuGraphics::Render() {
    if (m_renderSuppressed) return;
    if (m_visible.empty() && m_clearScreen) ClearScreen();
    // Only the first scene may clear the colours. The later ones clear just the depth, so that
    // they cover what is drawn without being hidden by it. With m_clearScreen off, the first does
    // the same.
    for (const auto& record : m_visible)
        Draw(*record, m_clearScreen && record == m_visible.front() ? kClearAll : kClearDepth);
}

bool CMenuGraphics::RenderAlone(SceneHandle handle) {
    const auto record = Find(m_visible, handle);
    return record && Draw(*record, kClearAll);
}

bool CMenuGraphics::Draw(const SceneRecord& record, uint32_t clearFlags) const {
    ICamera& camera = *record.camera;
    if (camera.IsParallel()) {
        // Each time, since a camera forgets this when its window changes size.
        const sbcore::ScreenSize size = m_subsys.GetScreenSize();
        // A screen of 640 by 480 gives a view window of 320 by 240.
        camera.SetViewWindow(size.width / 2.0f, size.height / 2.0f);
    }
    // EndRender must follow only a BeginRender that succeeded, hence the early return.
    if (!camera.BeginRender(clearFlags)) return false;
    record.scene->Render(&camera);
    return camera.EndRender();
}

// With no scene visible there is no scene camera to clear with, so a temporary one begins and ends
// an empty frame.
void CMenuGraphics::ClearScreen() const {
    const OrmoPtr<ICamera> camera = GetSystemPtr<CCore>()->CreateCamera();
    camera->SetRenderTarget(m_renderTarget);
    if (camera->BeginRender(kClearAll)) (void)camera->EndRender();  // begun, so it ends
}

}  // namespace sbmenu
