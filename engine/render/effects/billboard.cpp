/*
 * Builds flat quads in one geometry bucket and plays flip-books on them. A texture from outside
 * arrives as an ITextureAnim: SetTextureRect wraps a single one, Show resets the clock, ShowFrame
 * fits the quad to the frame and BuildFragments hangs child billboards under it. Advance turns
 * elapsed time into a frame index and joins the same path at SelectFrame. Vertices are edited
 * between a Lock of m_geometry and FinishEdit, which also refreshes the bounds.
 */
#include "engine/render/effects/billboard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/system/log.h"
#include "engine/render/core/bounds.h"
#include "engine/render/core/core.h"
#include "engine/render/core/icamera.h"
#include "engine/render/core/iframe.h"
#include "engine/render/model/clump_materials.h"
#include "engine/render/model/igeometry_bucket.h"
#include "engine/render/texture/texture.h"
#include "engine/render/texture/texture_anim.h"
#include "engine/resource/resource_manager.h"

namespace ormo {
namespace {

constexpr uint32_t kCornersPerQuad = 4;
constexpr kit::Vec2 kInitialSize{100.0f};

/// Corners run bottom left, top left, top right, bottom right.
void PlaceQuad(kit::CGeometry& geometry, uint32_t quad, kit::Vec2 centre, kit::Vec2 size) {
    const kit::Vec2 min = centre - size * 0.5f;
    const kit::Vec2 max = centre + size * 0.5f;
    const kit::Vec3 corners[] = {{min.x, min.y, 0}, {min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}};
    std::ranges::copy(corners, &geometry.GetPositions()[quad * kCornersPerQuad]);
}

void MapQuad(kit::CGeometry& geometry, uint32_t quad, kit::Vec2 min, kit::Vec2 max) {
    if (geometry.GetTexCoordSetCount() == 0) return;
    // Same corner order as in PlaceQuad. V runs down while y runs up, so the bottom left corner
    // takes the largest v.
    const kit::Vec2 corners[] = {{min.x, max.y}, min, {max.x, min.y}, max};
    std::ranges::copy(corners, &geometry.GetTexCoords()[quad * kCornersPerQuad]);
}

kit::Vec2 GetCorner(const kit::CGeometry& geometry, uint32_t quad, uint32_t corner) {
    return geometry.GetPositions()[quad * kCornersPerQuad + corner];
}

}  // namespace

CBillboard3D::~CBillboard3D() {
    // Takes the children's frames out of this billboard's frame. After a failed Init there are no
    // children, so GetFrame isn't called on a missing bucket.
    KeepChildren(0);
}

bool CBillboard3D::Init(uint32_t format, uint32_t quadCount) {
    const OrmoPtr<CCore> core = GetSystemPtr<CCore>();
    // At the limit, 16383 quads use 65532 vertices, so the last index, 65531, still fits the 16
    // bits that JoinQuads gives it.
    if (!core || quadCount == 0 || quadCount > kMaxQuads) return false;
    m_bucket = core->CreateGeometryBucket(quadCount * kCornersPerQuad, quadCount * 2, format, Material{});
    if (!m_bucket || !JoinQuads()) return false;
    m_bounds = core->CreateBox();

    m_geometry = GetKitClump()->GetAtomics().front()->GetGeometry();
    m_geometry->Lock();
    std::ranges::fill(m_geometry->GetNormals(), kit::Vec3(0, 0, 1));
    for (uint32_t quad = 0; quad < quadCount; ++quad) {
        PlaceQuad(*m_geometry, quad, {0, 0}, kInitialSize);
        MapQuad(*m_geometry, quad, {0, 0}, {1, 1});
    }
    FinishEdit();
    return true;
}

// The only lock of the bucket's polygons: its end resets the material, which would undo the texture and the tint.
bool CBillboard3D::JoinQuads() {
    if (!m_bucket->Lock(kBucketLockPolygons)) return false;
    const OrmoPtr<IIndexedTriangleSeq> triangles = m_bucket->GetTriangles();
    for (uint32_t quad = 0; quad < GetQuadCount(); ++quad) {
        const auto corner = [&](uint32_t index) { return static_cast<uint16_t>(quad * kCornersPerQuad + index); };
        // Both triangles run counter-clockwise as seen from +Z. Quad 1, for example, fills
        // triangles 2 and 3 with the vertices 4, 6, 5 and 4, 7, 6.
        triangles->Set(2 * quad, {{corner(0), corner(2), corner(1)}});
        triangles->Set(2 * quad + 1, {{corner(0), corner(3), corner(2)}});
    }
    return m_bucket->Unlock();
}

void CBillboard3D::FinishEdit() {
    m_geometry->UpdateBoundingSpheres();
    m_geometry->Unlock();
    // Called for its recompute flag, after the vertices are final; the returned box is dropped.
    m_bucket->GetBoundingBox(kBoundsRecompute);
}

OrmoPtr<IFrame> CBillboard3D::GetFrame() const {
    return m_bucket->GetFrame();
}

const std::shared_ptr<kit::CClump>& CBillboard3D::GetKitClump() const {
    return m_bucket->GetKitClump();
}

OrmoPtr<IDff> CBillboard3D::GetDff() const {
    return m_bucket->GetDff();
}

OrmoPtr<IAtomic> CBillboard3D::GetAtomic() const {
    return m_bucket->GetAtomic();
}

OrmoPtr<IBox> CBillboard3D::GetBoundingBox(uint32_t flags) {
    const OrmoPtr<IBox> own = m_bucket->GetBoundingBox(flags);
    if (m_children.empty()) return own;
    // Merging goes into a copy, so that the bucket's own box doesn't grow with the children.
    own->CopyTo(*m_bounds);
    for (const auto& child : m_children) m_bounds->Merge(*child->GetBoundingBox(flags));
    return m_bounds;
}

void CBillboard3D::SetColor(kit::Color color) {
    if (color == m_color) return;
    m_color = color;
    ApplyColor();
}

void CBillboard3D::SetOpacity(float opacity) {
    // Goes through SetColor, so the children fade along and an unchanged value costs nothing.
    SetColor({m_color.r, m_color.g, m_color.b, RoundChannel(opacity)});
}

float CBillboard3D::GetOpacity() const {
    return ChannelFromByte(m_color.a);
}

void CBillboard3D::ApplyColor() {
    TintClump(*GetKitClump(), m_color);
    for (const auto& child : m_children) child->SetColor(m_color);
}

uint32_t CBillboard3D::GetQuadCount() const {
    // Derived, not stored: 12 vertices make 3 quads.
    return m_bucket->GetVertexCount() / kCornersPerQuad;
}

void CBillboard3D::SetQuadCentre(uint32_t quad, float x, float y) {
    if (quad >= GetQuadCount()) return;
    m_geometry->Lock(kit::kLockPositions);
    // The size is read back from the quad's present corners, top right minus bottom left, before
    // PlaceQuad overwrites them.
    PlaceQuad(*m_geometry, quad, {x, y}, GetCorner(*m_geometry, quad, 2) - GetCorner(*m_geometry, quad, 0));
    FinishEdit();
}

bool CBillboard3D::SetQuads(std::span<const BillboardQuad> quads) {
    if (!m_geometry->GetMaterials().front()->texture || quads.size() > GetQuadCount()) return false;
    // Spare quads rest on a used one, where they add nothing to the bounds.
    const BillboardQuad spare{quads.empty() ? kit::Vec2(0.0f) : quads.front().centre, {0, 0}, {0, 0}};
    m_geometry->Lock(kit::kLockPositions | kit::kLockTexCoords);
    for (uint32_t i = 0; i < GetQuadCount(); ++i) {
        const BillboardQuad& quad = i < quads.size() ? quads[i] : spare;
        // A rectangle from 0.25 to 0.75 on a texture 256 wide becomes 128 units wide. A spare
        // quad's two uv corners are equal, so its size is 0.
        PlaceQuad(*m_geometry, i, quad.centre, (quad.uvMax - quad.uvMin) * m_textureSize);
        MapQuad(*m_geometry, i, quad.uvMin, quad.uvMax);
    }
    FinishEdit();
    return true;
}

// Refits one quad and gives the shared material its texture; the other quads keep their size and
// mapping. The quad grows or shrinks about its present centre, so a place set by SetQuadCentre
// survives a change of frame. `quad` isn't checked here: SetTextureRect has done so, and the other
// callers pass 0.
void CBillboard3D::FitQuadToTexture(uint32_t quad, const ITexture& texture, const CVector3& uvMin,
                                    const CVector3& uvMax) {
    const kit::Vec2 min{uvMin.x, uvMin.y};
    const kit::Vec2 max{uvMax.x, uvMax.y};
    const kit::Vec2 centre = (GetCorner(*m_geometry, quad, 0) + GetCorner(*m_geometry, quad, 2)) * 0.5f;
    m_textureSize = {texture.GetWidth(), texture.GetHeight()};

    m_geometry->Lock(kit::kLockPositions | kit::kLockTexCoords);
    PlaceQuad(*m_geometry, quad, centre, (max - min) * m_textureSize);
    MapQuad(*m_geometry, quad, min, max);
    m_geometry->GetMaterials().front()->texture = texture.GetTexture();
    FinishEdit();
}

bool CBillboard3D::LoadTexture(std::string_view path) {
    const OrmoPtr<CResourceManager> resources = GetSystemPtr<CResourceManager>();
    const OrmoPtr<ITexture> texture = resources ? resources->LoadAs<ITexture>(path) : nullptr;
    if (!texture) {
        LogError("Unable to load texture '%s'!\n", std::string(path).c_str());
        return false;
    }
    return SetTexture(texture);
}

bool CBillboard3D::SetTexture(ITexture* texture) {
    return SetTextureRect(texture, {0, 0, 0}, {1, 1, 0}, 0);
}

bool CBillboard3D::SetTextureRect(ITexture* texture, const CVector3& uvMin, const CVector3& uvMax, uint32_t quad) {
    // All checks come before Show, so a refused call leaves the current animation and picture
    // untouched.
    if (!texture || quad >= GetQuadCount()) return false;
    const OrmoPtr<CTextureAnim> animation = CreateObject<CTextureAnim>();
    if (!animation) return false;
    animation->AddTextureFrame(texture, uvMin, uvMax);
    Show(animation, quad);
    return true;
}

OrmoPtr<ITexture> CBillboard3D::GetTexture() const {
    return CTexture::Wrap("", m_geometry->GetMaterials().front()->texture);
}

void CBillboard3D::Show(ITextureAnim* animation, uint32_t quad) {
    m_animation = animation;
    m_fTime = 0;
    // Without this, ShowFrame would take frame 0 of the new animation for the one already shown
    // and skip it.
    m_nFrame = kNoFrame;
    ShowFrame(0, quad);
    if (!animation) KeepChildren(0);
}

uint32_t CBillboard3D::GetFrameCount() const {
    return m_animation ? m_animation->GetFrames()->GetSize() : 0;
}

void CBillboard3D::ShowFrame(uint32_t index, uint32_t quad) {
    // The second test spares the geometry a rewrite. It also protects a texture set on another
    // quad: playback of its single frame asks for frame 0 on quad 0, and stops here.
    if (index >= GetFrameCount() || static_cast<int32_t>(index) == m_nFrame) return;
    // Set first because BuildFragments reads it. A frame without a texture thus counts as current
    // too, and the earlier picture stays while it lasts.
    m_nFrame = static_cast<int32_t>(index);
    const TextureFrameInfo frame = m_animation->GetFrameAt(index);
    if (!frame.texture) return;

    FitQuadToTexture(quad, *frame.texture, frame.uvMin, frame.uvMax);
    // An animation without offsets leaves the billboard where its owner put it.
    if (const CVector3 offset = frame.transform.GetPos(); !offset.IsZero()) {
        GetFrame()->Translate(offset, kCombineReplace);
    }
    BuildFragments();
}

// Reuses the children of the previous frame and makes new ones only when they run out. With three
// children and two usable fragments, two are refitted and KeepChildren(2) drops the third.
void CBillboard3D::BuildFragments() {
    const OrmoPtr<ITextureFrameSeq> fragments = m_animation->GetFrames()->Get(m_nFrame)->GetFragments();
    size_t shown = 0;
    for (const OrmoPtr<ITextureFrame>& fragment : *fragments) {
        const OrmoPtr<ITexture> page = fragment ? m_animation->GetTextures()->Get(fragment->GetPage()) : nullptr;
        // A skipped fragment doesn't raise `shown`, so the children in use stay at the front
        // without gaps.
        if (!page) continue;
        if (shown == m_children.size()) {
            const OrmoPtr<CBillboard3D> child = CreateObject<CBillboard3D>();
            if (!child || !child->Init(m_bucket->GetFormat(), 1)) continue;
            // ApplyColor reaches only the children that exist when the tint changes, so a new one
            // has to be given it.
            child->SetColor(m_color);
            GetFrame()->AddChild(child->GetFrame());
            m_children.push_back(child);
        }
        CBillboard3D& child = *m_children[shown++];
        child.FitQuadToTexture(0, *page, fragment->GetUVMin(), fragment->GetUVMax());
        child.GetFrame()->Translate(fragment->GetTransform().GetPos(), kCombineReplace);
    }
    KeepChildren(shown);
}

void CBillboard3D::KeepChildren(size_t count) {
    // Works from the back, which leaves the first `count` children in place. A child's frame is
    // detached while the child is still there to name it.
    for (; m_children.size() > count; m_children.pop_back()) GetFrame()->RemoveChild(m_children.back()->GetFrame());
}

float CBillboard3D::GetDuration() const {
    if (!m_animation || m_fRate == 0 || m_animation->GetFps() == 0) return 0;
    // The rate's sign is dropped, since playing backwards takes as long: 30 frames at 10 a second
    // and a rate of -2 last 1.5 seconds.
    return static_cast<float>(GetFrameCount()) / std::abs(m_fRate) / m_animation->GetFps();
}

void CBillboard3D::Advance(float seconds) {
    if (!m_animation || !m_bRunning || m_bPaused) return;
    const float time = seconds * m_fRate + m_fTime;
    // Truncation is toward zero, so at 10 frames a second a time of -0.05 still means frame 0, and
    // a backward round ends only at -0.1.
    const float frame = std::trunc(m_animation->GetFps() * time);
    if (frame == static_cast<float>(m_nFrame)) {
        m_fTime = time;
    } else if (frame >= 0 && frame < static_cast<float>(GetFrameCount())) {
        SelectFrame(static_cast<uint32_t>(frame));
        m_fTime = time;
        // Sent last, so that a listener finds the new frame and the new time.
        SendSceneEvent(SCENE_ADVANCE);
    } else {
        // Time past the end is not carried over: a round of 1 second that reaches 1.02 starts
        // again at 0.
        EndRound();
    }
}

// A loop count of 3 restarts twice, falling to 2 and then 1, and the third end stops. The count
// stays at 1 afterwards.
void CBillboard3D::EndRound() {
    if (m_uLoopCount == 1) {
        // Cleared before the event, so a listener already finds the element stopped.
        m_bRunning = false;
        m_fTime = GetDuration();
        // With no frames the subtraction wraps to the largest uint32_t, which SelectFrame ignores.
        SelectFrame(GetFrameCount() - 1);
        SendSceneEvent(SCENE_STOP);
        return;
    }
    m_fTime = 0;
    SelectFrame(0);
    if (m_uLoopCount != kLoopForever) --m_uLoopCount;
    SendSceneEvent(SCENE_RUN);
}

void CBillboard3D::Render(ICamera* camera) {
    if (m_bFaceCamera && camera) {
        const CVector3 position = GetFrame()->GetMatrix().GetPos();
        const CVector3 eye = camera->GetFrame()->GetMatrix().GetPos();
        // The target takes the billboard's own height, so a camera above or below turns it without
        // tilting it.
        GetFrame()->LookAt(position, {eye.x, position.y, eye.z}, kAxisY);
    }
    if (m_bInWorld) return;
    m_bucket->Render(camera);
    // Children have no facing of their own to set: their frames hang under this one and turn with
    // it.
    for (const auto& child : m_children) child->Render(camera);
}

}  // namespace ormo
