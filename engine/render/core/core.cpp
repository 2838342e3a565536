/*
 * Makes the engine's render objects and keeps the settings and shared managers that go with them.
 * Render classes known here are built directly, while the collision manager, splines and animation
 * objects come from makers in the table of kinds, so this code does not depend on their classes.
 * Some calls shape later ones: the render-to-texture switch decides which raster type
 * CreateTexture asks for, and the managers are made at the first request and shared from then on.
 */
#include "engine/render/core/core.h"

#include <utility>

#include "engine/render/core/camera.h"
#include "engine/render/core/create_initialised.h"
#include "engine/render/core/render_kinds.h"
#include "engine/render/device/render_target.h"
#include "engine/render/model/atomic.h"
#include "engine/render/model/clump.h"
#include "engine/render/model/geometry_bucket.h"
#include "engine/render/terrain/terrain.h"
#include "engine/render/texture/texture.h"
#include "engine/render/texture/texture_dict.h"
#include "engine/render/utility/render_utility_mgr.h"
#include "engine/render/world/light.h"
#include "engine/render/world/world.h"
#include "engine/resource/skeleton_attachment.h"
#include "platform/kit/clump.h"
#include "platform/kit/image.h"
#include "platform/kit/raster.h"
#include "platform/window/window.h"

namespace ormo {
namespace {

uint32_t ToRasterFormat(PixelFormat format) {
    // The two formats with eight bits per colour and no alpha share one raster format. A format
    // without a case of its own, kFormatR5G6B5 among them, becomes 565.
    switch (format) {
        case kFormatL8: return kit::kRasterLuminance8;
        case kFormatX1R5G5B5: return kit::kRaster555;
        case kFormatA1R5G5B5: return kit::kRaster1555;
        case kFormatR8G8B8:
        case kFormatX8R8G8B8: return kit::kRaster888;
        case kFormatA8R8G8B8: return kit::kRaster8888;
        case kFormatA4R4G4B4: return kit::kRaster4444;
        default: return kit::kRaster565;
    }
}

/// Every chain of fallbacks ends at kFormatR5G6B5.
PixelFormat GetFallbackFormat(PixelFormat refused, AlphaMode alphaMode) {
    // A refused kFormatA8R8G8B8 falls to kFormatA1R5G5B5 for one-bit alpha, to kFormatA4R4G4B4 for
    // other alpha, and straight to kFormatR5G6B5 for none. This test catches the two middle
    // formats, so a chain started by CreateTexture takes at most two steps.
    if (refused == kFormatA4R4G4B4 || refused == kFormatA1R5G5B5 || alphaMode == kAlphaNone) return kFormatR5G6B5;
    return alphaMode == kAlphaOneBit ? kFormatA1R5G5B5 : kFormatA4R4G4B4;
}

}  // namespace

void CCore::SetImagePath(std::string_view folders) {
    kit::SetImagePath(folders);
}

std::string CCore::GetImagePath() const {
    return kit::GetImagePath();
}

void CCore::SetTexturePath(std::string_view path) {
    m_strTexturePath = path;
}

const std::string& CCore::GetTexturePath() const {
    return m_strTexturePath;
}

void CCore::SetModelVariantNames(const ModelVariantNames& names) {
    m_modelVariantNames = names;
}

const char* CCore::GetModelVariantName(uint32_t index) const {
    // An index at or past kModelVariantCount gives null instead of reading beyond the table.
    return index < kModelVariantCount ? m_modelVariantNames[index] : nullptr;
}

void CCore::SetCoreFlag(bool flag) {
    m_bCoreFlag = flag;
}

bool CCore::GetCoreFlag() const {
    return m_bCoreFlag;
}

void CCore::SetCurrentTextureDict(ITextureDict* dictionary) {
    // The core holds the engine's dictionary and the kit receives the one inside it, so both work
    // with the same current dictionary; null clears both.
    m_textureDict = dictionary;
    kit::SetCurrentTextureDictionary(dictionary ? dictionary->GetDictionary() : nullptr);
}

OrmoPtr<ITextureDict> CCore::GetCurrentTextureDict() const {
    return m_textureDict;
}

void CCore::SetSquareTexturesOnly(bool squareOnly) {
    m_bSquareTexturesOnly = squareOnly;
}

bool CCore::IsSquareTexturesOnly() const {
    return m_bSquareTexturesOnly;
}

void CCore::SetRenderToTexture(bool enabled) {
    m_bRenderToTexture = enabled;
}

bool CCore::GetRenderToTexture() const {
    return m_bRenderToTexture;
}

OrmoPtr<ICollisionMgr> CCore::GetCollisionMgr() {
    // If the maker returns nothing, the pointer stays null and the next call tries again.
    if (!m_collisionMgr) m_collisionMgr = CallRegistered(m_kinds.collisionMgr, "the collision manager");
    return m_collisionMgr;
}

OrmoPtr<IRenderUtilityMgr> CCore::GetRenderUtilityMgr() {
    // Made on first use like the collision manager, but without the table of kinds, because its
    // class is known here.
    if (!m_renderUtilityMgr) m_renderUtilityMgr = CreateObject<CRenderUtilityMgr>();
    return m_renderUtilityMgr;
}

OrmoPtr<IRenderTarget> CCore::CreateRenderTarget(const VideoMode& videoMode, int32_t mode) {
    const OrmoPtr<IRenderTarget> target = CreateInitialised<CRenderTargetRW>(videoMode, mode);
    // A failed creation leaves the previous target in place. A successful one replaces it, and the
    // core's reference keeps the new target alive after the caller lets go.
    if (target) m_renderTarget = target;
    return target;
}

OrmoPtr<IRenderTarget> CCore::CreateRenderTargetForWindow(const VideoMode& videoMode,
                                                          std::unique_ptr<platform::CWindow> window) {
    // The window is moved along, so its ownership leaves this call. Unlike CreateRenderTarget,
    // this method does not store the result in m_renderTarget.
    return CreateAndRun(&CRenderTargetRW::InitForWindow, videoMode, std::move(window));
}

OrmoPtr<ICamera> CCore::CreateCamera() {
    return CreateAndRun(&CCamera::InitWithNewFrame);
}

OrmoPtr<ICamera> CCore::CreateCameraOnFrame(IFrame* frame) {
    return CreateInitialised<CCamera>(frame);
}

OrmoPtr<ICamera> CCore::CreateTextureCamera(ITexture* texture) {
    return CreateAndRun(&CCamera::InitForTexture, texture);
}

OrmoPtr<IBox> CCore::CreateBox() {
    return CreateObject<CBox>();
}

OrmoPtr<ISphere> CCore::CreateSphere() {
    return CreateObject<CSphere>();
}

OrmoPtr<IWorld> CCore::CreateWorld(IBox* bounds) {
    return CreateInitialised<CWorld>(bounds);
}

OrmoPtr<ILight> CCore::CreateLight(int32_t type) {
    return CreateInitialised<CLight>(type);
}

OrmoPtr<IClump> CCore::CreateClump() {
    return CreateInitialised<CClump>();
}

OrmoPtr<IAtomic> CCore::CreateAtomic(uint32_t geometryFormat) {
    return CreateInitialised<CAtomic>(geometryFormat);
}

OrmoPtr<ITerrain> CCore::CreateTerrain() {
    // The terrain is handed this core when it is initialised.
    return CreateInitialised<CTerrain>(this);
}

OrmoPtr<IGeometryBucket> CCore::CreateGeometryBucket(uint32_t vertexCount, uint32_t triangleCount, uint32_t format,
                                                     const Material& material) {
    return CreateInitialised<CGeometryBucket>(vertexCount, triangleCount, format, material);
}

OrmoPtr<IDffSeq> CCore::CreateDffSeq() {
    return CreateObject<CDffSeq>();
}

OrmoPtr<IDff> CCore::MergeDffs(IDffSeq* models) {
    // The first model is the body and is also the result, changed in place and not copied. A null
    // list gives null, and a body without a clump comes back untouched.
    const OrmoPtr<IDff> body = models ? models->Get(0) : nullptr;
    if (!body || !body->GetClump()) return body;
    // Skipping one item needs a list that is not empty, which the body found at index 0 has
    // already shown.
    for (const OrmoPtr<IDff>& part : models->Items().subspan(1)) {
        // A part that shares the body's clump is passed over, since its atomics are already there.
        if (!part || !part->GetClump() || part->GetClump() == body->GetClump()) continue;
        // A part without its bone in the body stays off it.
        for (const auto& atomic : part->GetClump()->GetAtomics())
            (void)AttachAtomicToSkeleton(*atomic, *body->GetClump());
    }
    return body;
}

OrmoPtr<ITextureDict> CCore::CreateTextureDict() {
    return CreateAndRun(&CTextureDict::Create);
}

OrmoPtr<ITexture> CCore::CreateTexture(uint32_t width, uint32_t height, PixelFormat format, AlphaMode alphaMode,
                                       const Color& color, bool renderTarget) {
    // Both sides go through NextPowerOfTwo, so a request for 300 by 200 makes a raster of 512 by
    // 256. The wish for a render target counts only while SetRenderToTexture is on; otherwise an
    // ordinary texture raster is made.
    const auto raster = kit::CRaster::Create({
        .width = static_cast<int>(NextPowerOfTwo(width)),
        .height = static_cast<int>(NextPowerOfTwo(height)),
        .type = renderTarget && m_bRenderToTexture ? kit::RasterType::kCameraTexture : kit::RasterType::kTexture,
        .format = ToRasterFormat(format),
    });
    if (!raster) {
        if (format == kFormatR5G6B5) return nullptr;
        // Tries again with the size first asked for and a simpler format, so the texture may hold
        // fewer colour or alpha bits than requested. The recursion ends with null once
        // kFormatR5G6B5 is refused too.
        return CreateTexture(width, height, GetFallbackFormat(format, alphaMode), alphaMode, color, renderTarget);
    }
    // Fills the whole raster. Channels are truncated, not rounded: 0.5 * 255 = 127.5 becomes 127.
    raster->Clear(ToBytes(color));
    return CTexture::FromRaster("", raster);
}

OrmoPtr<ISpline> CCore::CreateSpline() {
    // The maker is looked up in the table at each call, and the text names in words what was
    // wanted.
    return CallRegistered(m_kinds.animations.spline, "splines");
}

OrmoPtr<IIkModifier> CCore::CreateIkModifier(int32_t rootNode, int32_t middleNode, int32_t endNode, uint32_t flags,
                                             CMatrix* target) {
    // The target matrix goes on as a plain pointer; this method neither copies it nor holds on to
    // it.
    return CallRegistered(m_kinds.animations.ikModifier, "IK modifiers", rootNode, middleNode, endNode, flags, target);
}

OrmoPtr<IBoneTransformModifier> CCore::CreateBoneTransformModifier(int32_t node, uint32_t flags,
                                                                   const CMatrix* source) {
    return CallRegistered(m_kinds.animations.boneTransformModifier, "bone transform modifiers", node, flags, source);
}

OrmoPtr<IAnimation> CCore::CreateAnimation(IAnimationData* data) {
    return CallRegistered(m_kinds.animations.animation, "animations", data);
}

OrmoPtr<IHierarchicalAnimationBlend> CCore::CreateAnimationBlend(IClump* clump) {
    // The clump is not tested here, so what null means is up to the maker.
    return CallRegistered(m_kinds.animations.animationBlend, "animation blends", clump);
}

OrmoPtr<IHierarchicalAnimationSub> CCore::CreateAnimationSub(IClump* clump) {
    return CallRegistered(m_kinds.animations.animationSub, "animation subs", clump);
}

OrmoPtr<IExpressionController> CCore::CreateExpressionController() {
    return CallRegistered(m_kinds.animations.expressionController, "expression controllers");
}

}  // namespace ormo
