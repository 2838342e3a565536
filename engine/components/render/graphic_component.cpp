/*
 * Hangs one display object, a clump, billboard or bucket, on the owner's frame and has it drawn by
 * the world or by Render. Show is the one place that swaps the object, and it leaves the world and
 * the frame before the typed pointers change. LoadGraphic fills the present object from a file and
 * records its states, which SetCurrentState and CGraphicState then refer to by index. m_bInWorld
 * records whether the world holds the object, so AddToWorld and RemoveFromWorld can be called
 * repeatedly.
 */
#include "engine/components/render/graphic_component.h"

#include <algorithm>
#include <utility>

#include "engine/core/system/log.h"
#include "engine/render/core/core.h"
#include "engine/render/core/icamera.h"
#include "engine/render/core/iframe.h"
#include "engine/render/effects/ibillboard.h"
#include "engine/render/model/clump_materials.h"
#include "engine/render/model/iatomic.h"
#include "engine/render/model/iclump.h"
#include "engine/render/model/idff.h"
#include "engine/render/model/igeometry_bucket.h"
#include "engine/render/texture/itexture_anim.h"
#include "engine/render/world/ibsp.h"
#include "engine/render/world/iworld.h"
#include "engine/resource/resource_manager.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object/igame_object.h"

namespace ormo {
namespace {

uint32_t GetBillboardFormat(int32_t lightingMethod) {
    switch (lightingMethod) {
        case kLightingDynamic: return kBucketTextured | kBucketLit | kBucketNormals;
        case kLightingPrelit:
        case kLightingNone: return kBucketTextured | kBucketPrelit;
        default: return kBucketTextured;
    }
}

}  // namespace

void CGraphicState::SetTransform(const CMatrix& transform) {
    m_transform = transform;
    // The component owns its states, so the link back is weak: a strong one would form a cycle,
    // and a state can outlive its component.
    const OrmoPtr<IGraphicComponent> component = m_component.Lock();
    // The matrix is already stored by now. With state 0 current, a call on state 2 ends here and
    // leaves the frame alone.
    if (!component || component->GetState(component->GetCurrentState()).Get() != this) return;
    if (const OrmoPtr<IFrame> frame = component->GetFrame()) frame->SetMatrix(transform, kCombineReplace);
}

void CGraphicComponent::DeclareProperties(CPropertyDeclarer<CGraphicComponent>& table) {
    using C = CGraphicComponent;
    // Properties carry a channel as a float while m_color keeps a byte. The inner lambdas capture
    // by value because they outlive this function.
    const auto addChannel = [&](std::string_view name, uint8_t kit::Color::*channel) {
        table.Add<float>(
            name, [=](const C& component) { return ChannelFromByte(component.m_color.*channel); },
            [=](C& component, float value) {
                component.m_color.*channel = RoundChannel(value);
                component.ApplyColor();
            });
    };
    // A change of either method drops the loaded path and states, so both come before
    // resourcePath. currentState follows it, since an index is ignored until loading has created
    // the states.
    table.Add<uint32_t>("renderMethod", &C::GetRenderMethod, &C::SetRenderMethod)
        .Limit(kRenderMethodModel, kRenderMethodBucket);
    table.Add<uint32_t>("lightingMethod", &C::GetLightingMethod, &C::SetLightingMethod)
        .Limit(kLightingDynamic, kLightingNone);
    table.Add<std::string>("resourcePath", &C::GetResourcePath, &C::LoadGraphic);
    table.Add<uint32_t>("currentState", &C::GetCurrentState, &C::SetCurrentState);
    table.Add<uint32_t>("sortAlphaAtomics", &C::GetSortAlphaAtomics, &C::SetSortAlphaAtomics);
    table.Add<uint32_t>("orientType", &C::GetOrientType, &C::SetOrientType);
    addChannel("materialR", &kit::Color::r);
    addChannel("materialG", &kit::Color::g);
    addChannel("materialB", &kit::Color::b);
    table.Add<float>("opacity", &C::GetOpacity, &C::SetOpacity);
}

CGraphicComponent::~CGraphicComponent() {
    RemoveFromWorld();
    // GetFrame reads the display object, so this has to happen while m_graphic is still held.
    DetachFromOwnerFrame(GetFrame());
    // A clump supplied through SetGraphic while no path is set keeps its model.
    if (m_pClump && !m_strResourcePath.empty()) m_pClump->SetDff(nullptr);
}

bool CGraphicComponent::Init(IGameObject* owner, bool detached) {
    // Later code uses both systems without a null check, so a component must not come into use
    // when either is lacking.
    if (!CGameComponent::Init(owner, detached) || !GetSystemPtr<CCore>() || !GetSystemPtr<CResourceManager>())
        return false;
    // A detached component gets no world, which makes AddToWorld return early, and it hears no
    // owner events.
    if (!detached) {
        if (const OrmoPtr<IObjectSceneFile> scene = GetOwnerSceneFile()) m_world = scene->GetWorld();
        ListenToOwner();
    }
    // The member starts as kRenderMethodNone, so this counts as a change and creates the first,
    // empty clump.
    SetRenderMethod(kRenderMethodModel);
    return true;
}

OrmoPtr<IComponent> CGraphicComponent::CopyProperties(IGameObject* owner, bool detached) {
    const OrmoPtr<IComponent> copy = CGameComponent::CopyProperties(owner, detached);
    // LoadGraphic reads only models and billboard images, so a bucket can't be had again from a
    // path and is cloned instead. A failed clone yields null rather than a copy without its
    // bucket.
    if (!copy || !m_pBucket) return copy;
    const OrmoPtr<IGeometryBucket> bucket = m_pBucket->Clone(kCloneShared);
    if (!bucket) return nullptr;
    QueryPtr<IGraphicComponent>(copy)->SetGraphic(bucket);
    return copy;
}

OrmoPtr<IFrame> CGraphicComponent::GetFrame() {
    if (m_pClump) return m_pClump->GetFrame();
    if (m_pBillboard) return m_pBillboard->GetFrame();
    return m_pBucket ? m_pBucket->GetFrame() : nullptr;
}

// Goes by the object really shown, so a billboard or bucket gives null even when the render method
// says model.
OrmoPtr<IClump> CGraphicComponent::GetShownModel() const {
    return QueryPtr<IClump>(GetGraphic());
}

OrmoPtr<IBox> CGraphicComponent::GetBoundingBox(uint32_t flags) {
    if (m_pClump) return m_pClump->GetBoundingBox(flags);
    if (m_pBillboard) return m_pBillboard->GetBoundingBox(flags);
    return m_pBucket ? m_pBucket->GetBoundingBox(flags) : nullptr;
}

// A clump may hold many atomics, a billboard or bucket has one; a null atomic never matches.
bool CGraphicComponent::ContainsObject(uint32_t identity) {
    const auto matches = [identity](const OrmoPtr<IAtomic>& atomic) {
        return atomic && atomic->GetIdentity() == identity;
    };
    if (m_pClump) return std::ranges::any_of(m_pClump->GetAtomics()->Items(), matches);
    if (m_pBillboard) return matches(m_pBillboard->GetAtomic());
    return m_pBucket && matches(m_pBucket->GetAtomic());
}

void CGraphicComponent::Render(ICamera* camera) {
    if (camera && (m_nOrientType == kOrientToCamera || m_nOrientType == kOrientToCameraUpright)) FaceCamera(*camera);
    // The world draws a clump that is in it. A billboard knows that for itself, and must still turn.
    if (m_graphic && !(m_pClump && m_bInWorld)) m_graphic->Render(camera);
}

// Turns the owner's frame, not just the display object, so whatever else hangs on that frame turns
// too.
void CGraphicComponent::FaceCamera(const ICamera& camera) const {
    const OrmoPtr<IFrame> frame = GetOwnerFrame();
    if (!frame) return;
    const CVector3 position = frame->GetMatrix().GetPos();
    CVector3 target = camera.GetFrame()->GetMatrix().GetPos();
    // Levels the view. With the object at (0, 2, 0) and the camera at (10, 12, 0), the target
    // becomes (10, 2, 0), so the object turns without tilting upward.
    if (m_nOrientType == kOrientToCameraUpright) target.y = position.y;
    frame->LookAt(position, target, kAxisY);
}

void CGraphicComponent::Update(float seconds) {
    // Held, since a listener that hears the animation end may replace the display object.
    if (const OrmoPtr<ISceneElement> graphic = m_graphic) graphic->Advance(seconds);
    // Read after Advance, so that a clump put in place by a listener is the one updated.
    if (!m_pClump) return;
    m_pClump->UpdateAttached();
    m_pClump->UpdateSkeletonAndLinks();
}

void CGraphicComponent::AddToWorld() {
    const OrmoPtr<IGameObject> owner = GetOwner();
    const OrmoPtr<IWorld> world = m_world.Lock();
    // An empty section name means no level is loaded. The component then stays out, and a later
    // call may try again.
    if (m_bInWorld || !owner || !owner->GetAddToWorld() || !world || world->GetBsp()->GetName().empty()) return;
    (void)world->AddElement(m_graphic);  // Always true.
    m_bInWorld = true;
}

void CGraphicComponent::RemoveFromWorld() {
    // The flag is cleared even if the world is already gone. Call this while m_graphic is still
    // the object that was added.
    if (!std::exchange(m_bInWorld, false)) return;
    if (const OrmoPtr<IWorld> world = m_world.Lock()) (void)world->RemoveElement(m_graphic);  // Always true.
}

int32_t CGraphicComponent::OnEvent(const Event& event) {
    // Acts on changes only: m_bShown starts true, so an OBJECT_SHOW with no OBJECT_HIDE before it
    // adds nothing.
    if (event.Is(CLASS_OBJECT, OBJECT_SHOW) && !std::exchange(m_bShown, true)) AddToWorld();
    if (event.Is(CLASS_OBJECT, OBJECT_HIDE) && std::exchange(m_bShown, false)) RemoveFromWorld();
    if (event.Is(CLASS_OBJECT, OBJECT_SET_GRAPHIC_STATE)) SetCurrentState(event.elementID);
    return kEventPassed;
}

// The typed pointers own nothing and live off m_graphic, so all four must change together. Joining
// the world is left to the caller.
void CGraphicComponent::Show(OrmoPtr<IRenderElement> graphic) {
    RemoveFromWorld();
    DetachFromOwnerFrame(GetFrame());
    m_pClump = QueryPtr<IClump>(graphic);
    m_pBillboard = QueryPtr<IBillboard>(graphic);
    m_pBucket = QueryPtr<IGeometryBucket>(graphic);
    // Moved last, because the queries above still need `graphic`.
    m_graphic = std::move(graphic);
    AttachToOwnerFrame(GetFrame());
}

void CGraphicComponent::ShowNewGraphic() {
    const OrmoPtr<ICore> core = GetSystemPtr<CCore>();
    switch (m_nRenderMethod) {
        case kRenderMethodModel: Show(core->CreateClump()); break;
        case kRenderMethodBillboard: Show(core->CreateBillboard(GetBillboardFormat(m_nLightingMethod), 1)); break;
        default: Show(nullptr); break;
    }
}

void CGraphicComponent::SetGraphic(IObject* graphic) {
    const bool joinsWorld = QueryPtr<IClump>(graphic) || QueryPtr<IBillboard>(graphic);
    // Null passes this test and clears the display. A bucket passes too but isn't added to the
    // world here, so Render draws it.
    if (graphic && !joinsWorld && !QueryPtr<IGeometryBucket>(graphic)) return;
    Show(QueryPtr<IRenderElement>(graphic));
    if (joinsWorld) AddToWorld();
}

void CGraphicComponent::SetRenderMethod(int32_t method) {
    if (std::exchange(m_nRenderMethod, method) == method) return;
    // Forgetting the path also lets the same file be loaded again, which LoadGraphic would
    // otherwise skip as already set.
    ForgetResource();
    ShowNewGraphic();
}

void CGraphicComponent::SetLightingMethod(int32_t method) {
    // The exchange comes first, so the value is kept even for a model and shapes the billboard if
    // the render method changes later.
    if (std::exchange(m_nLightingMethod, method) == method || m_nRenderMethod != kRenderMethodBillboard) return;
    ForgetResource();
    ShowNewGraphic();
    AddToWorld();
}

// A state still held elsewhere is no longer found by GetState, so its SetTransform then only
// stores the matrix.
void CGraphicComponent::ForgetResource() {
    m_strResourcePath.clear();
    m_states.clear();
    m_uCurrentState = 0;
}

void CGraphicComponent::LoadGraphic(std::string_view path) {
    // The path stays set after a failed load, so repeating it does not try the file again.
    if (path == m_strResourcePath) return;
    std::string newPath(path);  // `path` may be the name of something that is about to go
    ForgetResource();
    if (m_nRenderMethod != kRenderMethodModel && m_nRenderMethod != kRenderMethodBillboard) return;
    m_strResourcePath = std::move(newPath);

    // SetGraphic may have left something that can't show this kind of file.
    const bool isModel = m_nRenderMethod == kRenderMethodModel;
    if (isModel ? !m_pClump : !m_pBillboard) ShowNewGraphic();
    RemoveFromWorld();
    // Detaches the frame from before the load; the attach at the end asks again, as loading may
    // have changed it.
    DetachFromOwnerFrame(GetFrame());
    if (m_pClump) LoadModel();
    if (m_pBillboard) LoadBillboardImage();
    AttachToOwnerFrame(GetFrame());
}

void CGraphicComponent::LoadModel() {
    const OrmoPtr<IDff> model =
        m_strResourcePath.empty() ? nullptr : GetSystemPtr<CResourceManager>()->LoadAs<IDff>(m_strResourcePath);
    // Copied before SetDff and written back afterwards, so that a new model stays where the old
    // one was placed.
    const CMatrix placement = GetFrame() ? GetFrame()->GetMatrix() : CMatrix();
    m_pClump->SetDff(model);
    // The old model is gone by now, and the clump stays out of the world, from which LoadGraphic
    // took it. An empty path is a plain unload and logs nothing.
    if (!model) {
        if (!m_strResourcePath.empty()) ReportLoadFailure();
        return;
    }
    if (const OrmoPtr<IFrame> frame = GetFrame()) frame->SetMatrix(placement, kCombineReplace);
    AddState();
    AddToWorld();
}

void CGraphicComponent::LoadBillboardImage() {
    if (m_strResourcePath.empty()) return;
    const OrmoPtr<IResource> resource = GetSystemPtr<CResourceManager>()->Load(m_strResourcePath);
    if (!resource) {
        ReportLoadFailure();
        return;
    }
    if (const auto texture = QueryPtr<ITexture>(resource)) {
        // A texture and a quad it has: only a failed allocation refuses, and then the billboard shows nothing.
        (void)m_pBillboard->SetTexture(texture);
        AddState();
    } else if (const auto animation = QueryPtr<ITextureAnim>(resource)) {
        m_pBillboard->SetTextureAnim(animation);
        // One state per frame, in order, keeps state and frame indices equal: four frames give
        // states 0 to 3, and SetCurrentState(4) is ignored.
        for (const OrmoPtr<ITextureFrame>& frame : animation->GetFrames()->Items())
            AddState(frame->GetTransform(), frame->GetName());
    }
    AddToWorld();
}

void CGraphicComponent::ReportLoadFailure() const {
    LogError("Unable to load graphic file '%s'!\n", m_strResourcePath.c_str());
}

void CGraphicComponent::AddState(const CMatrix& transform, std::string_view name) {
    m_states.push_back(CreateObject<CGraphicState>(this, transform, name));
}

uint32_t CGraphicComponent::GetStateCount() const {
    return static_cast<uint32_t>(m_states.size());
}

OrmoPtr<IGraphicState> CGraphicComponent::GetState(uint32_t index) const {
    return index < m_states.size() ? m_states[index] : nullptr;
}

void CGraphicComponent::SetCurrentState(uint32_t index) {
    if (!m_pBillboard || index >= m_states.size()) return;
    m_uCurrentState = index;
    m_pBillboard->SelectFrame(index);
}

// The mode lives in the clump. Without one the call is lost, and a replacement clump brings its
// own mode.
void CGraphicComponent::SetSortAlphaAtomics(int32_t mode) {
    if (m_pClump) m_pClump->SetSortAlphaAtomics(mode);
}

int32_t CGraphicComponent::GetSortAlphaAtomics() const {
    return m_pClump ? m_pClump->GetSortAlphaAtomics() : kAlphaSortOff;
}

void CGraphicComponent::SetMaterialColor(kit::Color color) {
    if (std::exchange(m_color, color) != color) ApplyColor();
}

void CGraphicComponent::SetOpacity(float opacity) {
    // Opacity is the colour's alpha, so two values that round to the same byte cause no second
    // tinting.
    SetMaterialColor({m_color.r, m_color.g, m_color.b, RoundChannel(opacity)});
}

float CGraphicComponent::GetOpacity() const {
    return ChannelFromByte(m_color.a);
}

void CGraphicComponent::ApplyColor() const {
    if (m_pBillboard) m_pBillboard->SetColor(m_color);
    if (m_pBucket) TintClump(*m_pBucket->GetKitClump(), m_color);
    // An empty clump has no model to tint; the colour is then just remembered in m_color.
    const OrmoPtr<IDff> model = m_pClump ? m_pClump->GetDff() : nullptr;
    if (model && model->GetClump()) TintClump(*model->GetClump(), m_color);
}

}  // namespace ormo
