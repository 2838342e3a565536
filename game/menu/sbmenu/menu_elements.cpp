// What a menu does to the elements of its scene.

#include "engine/components/render/igraphic_component.h"
#include "engine/render/core/bounds.h"
#include "engine/render/core/iframe.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "game/menu/sbmenu/menu_base.h"
#include "game/menu/sbmenu/menu_graphics.h"

namespace sbmenu {
namespace {

// A menu without a scene gets null here, so the group setters below need one test for both a
// missing scene and a missing group.
OrmoPtr<IObjectGroup> FindGroup(const IObjectSceneFile* scene, std::string_view name) {
    return scene ? scene->FindGroup(name) : nullptr;
}

}  // namespace

// State and frame numbers travel in `value` as a float, which holds whole numbers exactly up to
// 16777216.
void SendObjectEvent(IGameObject& element, ObjectEventType type, uint32_t elementId, float value) {
    element.SendToListeners({.eventClass = CLASS_OBJECT, .eventType = type, .value = value, .elementID = elementId});
}

// An inactive element keeps the look it has, such as the disabled frame that SetElementEnabled may
// have given it.
void SetLookIfActive(IGameObject& element, GuiState state) {
    if (element.IsActive()) SendObjectEvent(element, OBJECT_SET_GRAPHIC_STATE, state);
}

// This also finds a scene that is loaded but hidden, while GetCamera below answers only for a
// visible one. A menu can therefore change its elements before it has a camera to pick with.
OrmoPtr<IObjectSceneFile> CMenuBase::GetScene() const {
    return m_sceneHandle == kNoScene ? nullptr : GetGraphics().GetScene(m_sceneHandle);
}

OrmoPtr<ICamera> CMenuBase::GetCamera() const {
    return m_sceneHandle == kNoScene ? nullptr : GetGraphics().GetCamera(m_sceneHandle);
}

OrmoPtr<IGameObject> CMenuBase::FindElement(std::string_view name) const {
    const OrmoPtr<IObjectSceneFile> scene = GetScene();
    return scene ? scene->FindObject(name) : nullptr;
}

void CMenuBase::SetElementCaption(std::string_view name, std::string_view text) {
    if (const auto gui = FindComponent<IGuiElementComponent>(name)) gui->SetCaption(text);
}

std::string CMenuBase::GetElementCaption(std::string_view name) const {
    const auto gui = FindComponent<IGuiElementComponent>(name);
    return gui ? gui->GetCaption() : std::string();
}

void CMenuBase::SetElementFont(std::string_view name, std::string_view font) {
    if (const auto gui = FindComponent<IGuiElementComponent>(name)) gui->SetCaptionFont(font);
}

// The two components are looked up separately, so an element that has both gets the opacity on
// both.
void CMenuBase::SetElementOpacity(std::string_view name, float opacity) {
    if (const auto graphic = FindComponent<IGraphicComponent>(name)) graphic->SetOpacity(opacity);
    if (const auto gui = FindComponent<IGuiElementComponent>(name)) gui->SetOpacity(opacity);
}

void CMenuBase::SetElementGraphic(std::string_view name, std::string_view path) {
    if (const auto graphic = FindComponent<IGraphicComponent>(name)) graphic->LoadGraphic(path);
}

void CMenuBase::ShowElement(std::string_view name, bool show) {
    if (const auto element = FindElement(name)) SendObjectEvent(*element, show ? OBJECT_SHOW : OBJECT_HIDE);
}

// Frames count from 0, so a graphic with two states takes 0 and 1, and a 2 is dropped without an
// event.
void CMenuBase::SetElementFrame(std::string_view name, uint32_t frame) {
    const auto graphic = FindComponent<IGraphicComponent>(name);
    if (graphic && frame < graphic->GetStateCount())
        SendObjectEvent(*FindElement(name), OBJECT_SET_GRAPHIC_STATE, frame);
}

// The frame is set after the activation event and without SetLookIfActive, which passes over
// inactive elements and so would skip the disabled frame.
void CMenuBase::SetElementEnabled(std::string_view name, bool enabled, bool setFrame) {
    if (const auto element = FindElement(name))
        SendObjectEvent(*element, enabled ? OBJECT_ACTIVATE : OBJECT_DEACTIVATE);
    if (setFrame) SetElementFrame(name, enabled ? kGuiNormal : kGuiDisabled);
}

bool CMenuBase::IsElementActive(std::string_view name) const {
    const auto element = FindElement(name);
    return element && element->IsActive();
}

CVector3 CMenuBase::GetElementPosition(std::string_view name) const {
    const auto element = FindElement(name);
    return element ? element->GetFrame()->GetMatrix().GetPos() : CVector3();
}

// Translate gets the distance still to go. An element at x 10, z 20 that is sent to x 15, z 50
// moves by (5, 0, 30); the y of `position` is ignored.
void CMenuBase::SetElementPositionXZ(std::string_view name, const CVector3& position) {
    const CVector3 move = position - GetElementPosition(name);
    if (const auto element = FindElement(name)) element->GetFrame()->Translate({move.x, 0, move.z}, kCombineAfter);
}

// The menu plane is x and z, so y is left out. Corner and size are cut to whole numbers
// separately: a box from x 10.6 to x 20.4 gives corner 10 and width 9. Without a graphic or a box
// the rectangle is value-initialized.
ElementRect CMenuBase::GetElementRect(std::string_view name) const {
    const auto graphic = FindComponent<IGraphicComponent>(name);
    const OrmoPtr<IBox> box = graphic ? graphic->GetBoundingBox(0) : nullptr;
    if (!box) return {};
    const CVector3 corner = box->GetMin();
    const CVector3 size = box->GetMax() - corner;
    return {static_cast<int32_t>(corner.x), static_cast<int32_t>(corner.z), static_cast<int32_t>(size.x),
            static_cast<int32_t>(size.z)};
}

// Needs a visible scene. For a hidden one there is no camera, and the result is a default vector
// that doesn't say so.
CVector3 CMenuBase::PickMenuPlane(const ScreenPoint& pixel) const {
    const OrmoPtr<ICamera> camera = GetCamera();
    return camera ? camera->PickAtHeight(pixel, 0) : CVector3();
}

void CMenuBase::SetGroupVisible(std::string_view group, bool visible) {
    if (const auto members = FindGroup(GetScene(), group)) members->SetVisible(visible);
}

// Unlike SetElementEnabled, this chooses no frame for the members; a caller that wants another
// look sets it itself.
void CMenuBase::SetGroupActive(std::string_view group, bool active) {
    if (const auto members = FindGroup(GetScene(), group)) members->SetActive(active);
}

}  // namespace sbmenu
