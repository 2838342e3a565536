#include "platform/kit/gl/gl_device.h"

#include <SDL.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <optional>

#include "platform/kit/camera.h"
#include "platform/kit/gl/checked_call.h"
#include "platform/kit/gl/copy_quad.h"
#include "platform/kit/gl/gl_state.h"
#include "platform/kit/gl/immediate_batch.h"
#include "platform/kit/gl/lighting.h"
#include "platform/kit/gl/meshes.h"
#include "platform/kit/gl/shading.h"
#include "platform/kit/gl/stream_buffer.h"
#include "platform/kit/raster.h"
#include "platform/kit/world.h"
#include "platform/os/contract.h"
#include "platform/window/subsystem.h"
#include "platform/window/window.h"

namespace kit::gl {
namespace {

constexpr int kMajorVersion = 3;
constexpr int kMinorVersion = 3;

using ContextPtr = std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)>;

DeviceInfo QueryInfo() {
    const auto text = [](GLenum name) {
        const GLubyte* value = KIT_GL(glGetString(name));
        return std::string(value ? reinterpret_cast<const char*>(value) : "");
    };
    DeviceInfo info{text(GL_VENDOR), text(GL_RENDERER), text(GL_VERSION)};
    KIT_GL(glGetIntegerv(GL_MAX_TEXTURE_SIZE, &info.maxTextureSize));
    return info;
}

bool IsSoftwareRenderer(const DeviceInfo& info) {
    return std::ranges::any_of(std::array{"llvmpipe", "softpipe"},
                               [&](const char* name) { return info.renderer.starts_with(name); });
}

/// Whether drawing straight into the window gives the same picture as drawing into a camera raster without alpha and a
/// depth raster: the window's buffers must hold what they hold, and OpenGL must be able to turn its origin over.
bool WindowHoldsWhatRastersHold() {
    const auto get = [](GLenum attachment, GLenum property) {
        GLint value = 0;
        KIT_GL(glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, property, &value));
        return value;
    };
    constexpr GLint kChannelBits = 8;
    constexpr GLint kDepthBits = 24;  // as in a depth raster
    KIT_GL(glBindFramebuffer(GL_FRAMEBUFFER, 0));
    if (!epoxy_has_gl_extension("GL_ARB_clip_control") ||
        get(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) == GL_NONE) {
        return false;
    }
    return get(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE) == kChannelBits &&
           get(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE) == kChannelBits &&
           get(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE) == kChannelBits &&
           get(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE) == 0 &&
           get(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE) == kDepthBits;
}

/// The size of the window's buffers when the context was made: a headless window's never changes.
platform::Size GetFirstBufferSize() {
    GLint viewport[4] = {};
    KIT_GL(glGetIntegerv(GL_VIEWPORT, viewport));
    return {viewport[2], viewport[3]};
}

/// A negative size runs from `x` or `y` backwards.
void Blit(const Rect& from, const Rect& to, bool smooth) {
    KIT_GL(glBlitFramebuffer(from.x, from.y, from.x + from.width, from.y + from.height, to.x, to.y, to.x + to.width,
                             to.y + to.height, GL_COLOR_BUFFER_BIT, smooth ? GL_LINEAR : GL_NEAREST));
}

const CMaterial* FindMaterial(const CGeometry& geometry, const Batch& batch) {
    const MaterialList& materials = geometry.GetMaterials();
    return batch.material < materials.size() ? materials[batch.material].get() : nullptr;
}

class CGlDevice final : public IDevice {
public:
    CGlDevice(platform::CWindow& window, ContextPtr context);

    /// Empty when shaders work.
    std::string TryShaders();

    const DeviceInfo& GetInfo() const override { return m_info; }
    bool BeginView(const CCamera& camera) override;
    void EndView() override;
    bool Clear(const CCamera& camera, Color color, uint32_t flags) override;
    bool Present(const CRaster& target, bool waitForRetrace, PresentShown shown) override;
    void ShowPresented() override;
    bool HoldsPresented() const override { return m_swapHeld; }
    bool ShowPresentedWhenDrawn(uint64_t nanoseconds) override;
    void ShowInWindow(std::shared_ptr<const CRaster> frame) override {
        ORMO_CHECK_MSG(!frame || &frame->GetRoot() == frame.get(), "a view shown in the window");
        m_windowFrame = std::move(frame);
    }
    void Finish() override;
    void DrawMesh(const MeshDraw& draw, std::span<CLight* const> lights) override;
    void DrawSectors(std::span<const WorldSector* const> sectors, SectorPass pass,
                     std::span<CLight* const> lights) override;
    void DrawImmediate(const ImmediateDraw& draw) override;
    void Upload(const CGeometry& geometry) override { CMesh::Of(geometry, m_graveyard); }
    void Upload(const CRaster& raster) override;
    void ReadBack(const CRaster& target, std::span<uint8_t> bytes) override;
    bool Copy(const CRaster& source, const CRaster& destination, bool smooth) override;

private:
    struct SectorBatch {
        uint64_t order;
        const WorldSector* sector;
        CMesh* mesh;
        const Batch* batch;
        const CMaterial* material;
    };

    /// What decides a sector batch's pass; batches that agree in it are drawn without a change of state.
    struct SectorLook {
        const CMaterial* material = nullptr;
        uint32_t flags = 0;
        bool effectsEnabled = false;
        const CTexture* lightMap = nullptr;

        bool operator==(const SectorLook&) const = default;
    };

    /// True for the window's root raster while the window shows it pixel for pixel.
    bool IsInWindow(const CRaster& raster) const;
    /// Where `raster` lies in its framebuffer. The window's runs from the top down, as rasters do, so its height is
    /// negative.
    Rect PlaceInFramebuffer(const CRaster& raster) const;
    /// Swaps the window's buffers, or holds the swap back where `shown` allows and that lets the renderer's threads
    /// draw meanwhile.
    void SwapWindow(PresentShown shown);
    /// Brings pixels that were written into the window's raster, rather than drawn, into the window.
    void SyncWindow(const CRaster& root);
    bool BindTarget(const CRaster& target, const CRaster* depth);
    bool ResumeView();
    void Apply(const Pass& pass);
    /// Narrows the view's scissor to the render states' one, or widens it back.
    void ApplyScissor(const std::optional<Rect>& scissor);
    void CollectSectorBatches(std::span<const WorldSector* const> sectors, SectorPass pass);

    platform::CWindow& m_window;
    ContextPtr m_context;  // Destroying it frees every object that is left.
    DeviceInfo m_info = QueryInfo();
    std::shared_ptr<CGraveyard> m_graveyard = std::make_shared<CGraveyard>();
    CGlState m_state;
    CPrograms m_programs{m_state};
    CRasters m_rasters{m_graveyard, !IsSoftwareRenderer(m_info), m_state};
    CImmediateBatch m_immediate{m_graveyard};
    CStreamBuffer m_deformedVertices{m_graveyard};
    CCopyQuad m_copyQuad{m_graveyard};
    std::optional<View> m_view;
    std::optional<bool> m_waitsForRetrace;
    bool m_scissored = false;  // by the render states, within the view
    const bool m_windowHoldsRasters = WindowHoldsWhatRastersHold();
    const bool m_softwareRenderer = IsSoftwareRenderer(m_info);
    const std::optional<platform::Size> m_fixedBufferSize =
        platform::IsHeadless() ? std::optional(GetFirstBufferSize()) : std::nullopt;
    std::weak_ptr<const CRaster> m_windowFrame;
    bool m_windowChanged = false;  // since it was last presented
    bool m_swapHeld = false;       // by a present that the window need not show yet

    // Reused from draw to draw.
    Lighting m_lighting;
    std::vector<SectorBatch> m_sectorBatches;
    std::vector<uint32_t> m_materialRanks;
};

CGlDevice::CGlDevice(platform::CWindow& window, ContextPtr context) : m_window(window), m_context(std::move(context)) {
    KIT_GL(glFrontFace(GL_CW));  // Pictures are drawn upside down, which reverses every winding.
    KIT_GL(glDepthFunc(GL_LEQUAL));
    KIT_GL(glProvokingVertex(GL_FIRST_VERTEX_CONVENTION));
    KIT_GL(glDisable(GL_DITHER));
}

std::string CGlDevice::TryShaders() {
    const Program& program = m_programs.Use({kFeatureTexture | kFeatureVertexColor});
    return program.name ? "" : "The shaders do not build: " + program.log;
}

bool CGlDevice::IsInWindow(const CRaster& raster) const {
    const CRaster& root = raster.GetRoot();
    if (!m_windowHoldsRasters || &root != m_windowFrame.lock().get() || root.HasAlpha()) return false;
    const platform::Size size = m_window.GetPictureArea().size;
    return size == m_window.GetClientSize() && size == m_fixedBufferSize.value_or(size) &&
           size == platform::Size{root.GetWidth(), root.GetHeight()};
}

Rect CGlDevice::PlaceInFramebuffer(const CRaster& raster) const {
    const Rect rect = raster.GetRect();
    if (!IsInWindow(raster)) return rect;
    return {rect.x, raster.GetRoot().GetHeight() - rect.y, rect.width, -rect.height};
}

void CGlDevice::SyncWindow(const CRaster& root) {
    if (!m_rasters.Upload(root)) return;
    KIT_GL(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0));
    KIT_GL(glViewport(0, 0, root.GetWidth(), root.GetHeight()));
    m_copyQuad.Draw(m_programs, m_rasters, m_state, root);
    m_windowChanged = true;
}

bool CGlDevice::BindTarget(const CRaster& target, const CRaster* depth) {
    const bool inWindow = IsInWindow(target);
    if (inWindow) SyncWindow(target.GetRoot());
    const Rect place = PlaceInFramebuffer(target);
    const Rect rect{place.x, std::min(place.y, place.y + place.height), place.width, std::abs(place.height)};
    KIT_GL(glViewport(rect.x, rect.y, rect.width, rect.height));
    KIT_GL(glScissor(rect.x, rect.y, rect.width, rect.height));
    m_state.SetEnabled(GL_SCISSOR_TEST, &target != &target.GetRoot());
    m_scissored = false;
    // The window's rows run from the top down in memory, as a raster's do, and OpenGL numbers them from the bottom
    // up: an upper-left origin puts a picture that is drawn upside down the right way up, and rasterizes it exactly
    // as in a raster, edge rules and windings alike.
    if (m_windowHoldsRasters) KIT_GL(glClipControl(inWindow ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE));
    if (!inWindow) return m_rasters.BindForDrawing(target, depth);
    KIT_GL(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0));
    m_windowChanged = true;
    return true;
}

void CGlDevice::Apply(const Pass& pass) {
    ApplyPass(pass, *m_view, m_programs, m_rasters, m_state);
    ApplyScissor(GetRenderState().scissor);
}

void CGlDevice::ApplyScissor(const std::optional<Rect>& scissor) {
    if (!scissor && !std::exchange(m_scissored, false)) return;
    const CRaster& target = *m_view->raster;
    const Rect view = target.GetRect();
    Rect rect = view;
    if (scissor) {
        m_scissored = true;
        rect.x = std::clamp(view.x + scissor->x, view.x, view.x + view.width);
        rect.y = std::clamp(view.y + scissor->y, view.y, view.y + view.height);
        rect.width = std::clamp(view.x + scissor->x + scissor->width, rect.x, view.x + view.width) - rect.x;
        rect.height = std::clamp(view.y + scissor->y + scissor->height, rect.y, view.y + view.height) - rect.y;
    }
    if (IsInWindow(target)) rect.y = target.GetRoot().GetHeight() - rect.y - rect.height;
    KIT_GL(glScissor(rect.x, rect.y, rect.width, rect.height));
    m_state.SetEnabled(GL_SCISSOR_TEST, scissor || &target != &target.GetRoot());
}

bool CGlDevice::ResumeView() {
    return !m_view || BindTarget(*m_view->raster, m_view->depthRaster.get());
}

bool CGlDevice::BeginView(const CCamera& camera) {
    ShowPresented();
    m_immediate.Flush();
    m_graveyard->DeleteBuried();
    m_state.ForgetTextures();
    if (!BindTarget(*camera.raster, camera.depthRaster.get())) {
        ResumeView();
        return false;
    }
    m_view.emplace(camera);
    return true;
}

void CGlDevice::EndView() {
    m_immediate.Flush();
    // While a software renderer keeps a scene that drew into a texture, the first draw that samples the texture waits
    // for all the drawing in hand, the window's picture so far among it. Finished here, a view into a texture costs
    // only its own drawing.
    if (m_softwareRenderer && m_view && !IsInWindow(*m_view->raster)) KIT_GL(glFinish());
    m_view.reset();
}

bool CGlDevice::Clear(const CCamera& camera, Color color, uint32_t flags) {
    ShowPresented();
    m_immediate.Flush();
    const bool bound = BindTarget(*camera.raster, camera.depthRaster.get());
    if (bound) {
        const Vec4 unit = Vec4(color.r, color.g, color.b, color.a) / float(kOpaque);
        KIT_GL(glClearColor(unit.r, unit.g, unit.b, unit.a));
        m_state.SetDepthMask(true);
        KIT_GL(glClear(((flags & kClearColor) ? GL_COLOR_BUFFER_BIT : 0) |
                       ((flags & kClearDepth) ? GL_DEPTH_BUFFER_BIT : 0)));
    }
    ResumeView();
    return bound;
}

bool CGlDevice::Present(const CRaster& target, bool waitForRetrace, PresentShown shown) {
    ShowPresented();
    m_immediate.Flush();
    if (std::exchange(m_waitsForRetrace, waitForRetrace) != waitForRetrace) SDL_GL_SetSwapInterval(waitForRetrace);
    // The view resumed below draws into the window's next picture.
    if (m_view) shown = PresentShown::kAtOnce;
    if (IsInWindow(target)) {
        SyncWindow(target);
        // Unchanged, the window goes on showing it.
        if (std::exchange(m_windowChanged, false)) SwapWindow(shown);
        return ResumeView();
    }

    m_rasters.BindForReading(target);
    KIT_GL(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0));
    m_state.SetEnabled(GL_SCISSOR_TEST, false);
    const auto [position, size] = m_window.GetPictureArea();
    const platform::Size client = m_window.GetClientSize();
    if (size != client) {
        KIT_GL(glClearColor(0, 0, 0, 1));
        KIT_GL(glClear(GL_COLOR_BUFFER_BIT));
    }
    const bool scaled = size != platform::Size{target.GetWidth(), target.GetHeight()};
    Blit(target.GetRect(), {position.x, client.height - position.y, size.width, -size.height}, scaled);
    SwapWindow(shown);
    return ResumeView();
}

void CGlDevice::SwapWindow(PresentShown shown) {
    // A software renderer's swap waits until its threads have drawn the whole picture. Held back, the picture is
    // drawn while the caller goes on, once what is in hand has been sent to them. A swap that waits for the retrace
    // is not held: the caller's work would only move from after that wait to before it, and read its input earlier.
    if (m_softwareRenderer && shown == PresentShown::kByNextDraw && !m_waitsForRetrace.value_or(false)) {
        KIT_GL(glFlush());
        m_swapHeld = true;
        return;
    }
    SDL_GL_SwapWindow(m_window.GetNative());
}

void CGlDevice::ShowPresented() {
    if (std::exchange(m_swapHeld, false)) SDL_GL_SwapWindow(m_window.GetNative());
}

bool CGlDevice::ShowPresentedWhenDrawn(uint64_t nanoseconds) {
    if (!m_swapHeld) return true;
    // Nothing has been sent since the held picture (that would have shown it), so a fence set now passes once the
    // picture is drawn. Without one the swap itself waits for the drawing.
    const GLsync drawn = KIT_GL(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    const GLenum waited =
        drawn ? KIT_GL(glClientWaitSync(drawn, GL_SYNC_FLUSH_COMMANDS_BIT, nanoseconds)) : GL_ALREADY_SIGNALED;
    if (drawn) KIT_GL(glDeleteSync(drawn));
    if (waited == GL_TIMEOUT_EXPIRED) return false;
    ShowPresented();
    return true;
}

void CGlDevice::Finish() {
    ShowPresented();
    m_immediate.Flush();
    KIT_GL(glFinish());
}

void CGlDevice::DrawMesh(const MeshDraw& draw, std::span<CLight* const> lights) {
    ORMO_CHECK_MSG(m_view, "a mesh drawn outside a view");
    if (!m_view) return;
    m_immediate.Flush();
    const CGeometry& geometry = draw.geometry;
    CMesh& mesh = CMesh::Of(geometry, m_graveyard);
    if (draw.positions.empty()) {
        mesh.Bind();
    } else {
        mesh.BindDeformed(m_deformedVertices, draw.positions, draw.normals);
    }
    if (geometry.GetFlags() & kGeometryLit) {
        m_lighting.Gather(lights, kLightAtomics, draw.worldBounds, geometry.GetFlags() & kGeometryNormals);
    }

    // Only the geometry's own positions lie in its chunks' bounds.
    const bool deformed = !draw.positions.empty();
    const Matrix toClip = Concat(draw.toWorld, m_view->toClip);
    const auto drawBatch = [&](const Batch& batch) {
        if (deformed) {
            mesh.Draw(batch);
        } else {
            mesh.DrawInView(batch, toClip);
        }
    };
    for (const bool translucent : {false, true}) {
        for (const Batch& batch : mesh.GetBatches()) {
            const CMaterial* material = FindMaterial(geometry, batch);
            if (!material || material->IsTranslucentIn(geometry) != translucent) continue;
            Pass pass = MakeBasePass(geometry, draw.surface, *material, m_lighting);
            pass.toWorld = &draw.toWorld;
            Apply(pass);
            drawBatch(batch);
            if (MakeDualPass(geometry, draw.surface, *material, pass)) {
                Apply(pass);
                drawBatch(batch);
            }
        }
    }
}

/// Opaque batches go material by material, each material where its nearest sector puts it. Translucent ones go from
/// far to near.
void CGlDevice::CollectSectorBatches(std::span<const WorldSector* const> sectors, SectorPass pass) {
    const bool translucent = pass == SectorPass::kTranslucent;
    m_sectorBatches.clear();
    m_materialRanks.assign(sectors.front()->geometry->GetMaterials().size(), 0);
    for (size_t nearness = 0; nearness < sectors.size(); ++nearness) {
        const CGeometry& geometry = *sectors[nearness]->geometry;
        CMesh& mesh = CMesh::Of(geometry, m_graveyard);
        for (const Batch& batch : mesh.GetBatches()) {
            const CMaterial* material = FindMaterial(geometry, batch);
            if (!material || material->IsTranslucentIn(geometry) != translucent) continue;
            const auto serial = uint32_t(m_sectorBatches.size() + 1);
            if (batch.material >= m_materialRanks.size()) m_materialRanks.resize(batch.material + 1);
            uint32_t& rank = m_materialRanks[batch.material];
            if (rank == 0) rank = serial;
            const uint64_t group = translucent ? sectors.size() - nearness : rank;
            m_sectorBatches.push_back({group << 32 | serial, sectors[nearness], &mesh, &batch, material});
        }
    }
    std::ranges::sort(m_sectorBatches, {}, &SectorBatch::order);
}

void CGlDevice::DrawSectors(std::span<const WorldSector* const> sectors, SectorPass sectorPass,
                            std::span<CLight* const> lights) {
    ORMO_CHECK_MSG(m_view, "sectors drawn outside a view");
    if (!m_view || sectors.empty()) return;
    m_immediate.Flush();
    CollectSectorBatches(sectors, sectorPass);

    // A software renderer starts on what it has been sent only when told to or when its store is full. Sent once half
    // the world's opaque faces have been, those are drawn while the other half is sent.
    size_t halfIndices = 0;
    if (m_softwareRenderer && sectorPass == SectorPass::kOpaque) {
        for (const SectorBatch& sectorBatch : m_sectorBatches) halfIndices += sectorBatch.batch->indexCount;
        halfIndices /= 2;
    }
    size_t sentIndices = 0;
    SectorLook applied;
    for (const SectorBatch& sectorBatch : m_sectorBatches) {
        const auto& [order, sector, mesh, batch, material] = sectorBatch;
        const CGeometry& geometry = *sector->geometry;
        const Surface& surface = sector->surface;
        const Box& box = sector->bounds;
        const bool lit = geometry.GetFlags() & kGeometryLit;
        if (lit) {
            const Sphere bounds{(box.min + box.max) * 0.5f, glm::distance(box.min, box.max) * 0.5f};
            m_lighting.Gather(lights, kLightWorld, bounds, geometry.GetFlags() & kGeometryNormals);
        }
        const bool ownLights = lit && m_lighting.localCount > 0;
        const SectorLook look{material, geometry.GetFlags(), surface.effectsEnabled, surface.lightMap.texture.get()};

        Pass pass = MakeBasePass(geometry, surface, *material, m_lighting);
        if (ownLights || look != applied) Apply(pass);
        applied = ownLights ? SectorLook() : look;
        mesh->Bind();
        mesh->DrawInView(*batch, m_view->toClip);
        if (MakeDualPass(geometry, surface, *material, pass)) {
            Apply(pass);
            applied = {};
            mesh->DrawInView(*batch, m_view->toClip);
        }
        const bool reachesHalf = sentIndices < halfIndices && sentIndices + batch->indexCount >= halfIndices;
        sentIndices += batch->indexCount;
        if (reachesHalf && &sectorBatch != &m_sectorBatches.back()) KIT_GL(glFlush());
    }
    // Sent now, the world's opaque faces, most of a view's pixels, are drawn while the rest of the view is sent.
    if (m_softwareRenderer && sectorPass == SectorPass::kOpaque) KIT_GL(glFlush());
}

void CGlDevice::DrawImmediate(const ImmediateDraw& draw) {
    ORMO_CHECK_MSG(m_view, "immediate drawing outside a view");
    const RenderState& state = GetRenderState();
    const bool blend = draw.hasAlpha || state.vertexAlpha || (state.raster && state.raster->HasAlpha());
    if (!m_view || !m_immediate.Add(draw, blend)) return;
    Apply({.screenSpace = draw.screenSpace,
           .vertexColor = true,
           .raster = state.raster.get(),
           .sampling = state.sampling,
           .blend = blend,
           .sourceBlend = state.sourceBlend,
           .destBlend = state.destBlend});
}

void CGlDevice::Upload(const CRaster& raster) {
    ORMO_CHECK_MSG(&raster.GetRoot() == &raster, "a view uploaded");
    m_immediate.Flush();
    if (!IsInWindow(raster)) {
        m_rasters.Upload(raster);
        return;
    }
    ShowPresented();
    SyncWindow(raster.GetRoot());
    ResumeView();
}

void CGlDevice::ReadBack(const CRaster& target, std::span<uint8_t> bytes) {
    ORMO_CHECK_MSG(&target.GetRoot() == &target, "a view read back");
    ORMO_CHECK_MSG(bytes.size() >= size_t(target.GetStride()) * target.GetHeight(), "%d x %d pixels into %zu bytes",
                   target.GetWidth(), target.GetHeight(), bytes.size());
    m_immediate.Flush();
    if (!IsInWindow(target)) {
        m_rasters.ReadBack(target, bytes);
        return;
    }
    ShowPresented();
    const int width = target.GetWidth();
    const int height = target.GetHeight();
    const size_t stride = size_t(target.GetStride());
    KIT_GL(glBindFramebuffer(GL_READ_FRAMEBUFFER, 0));
    KIT_GL(glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, bytes.data()));
    // The window's rows come from the bottom up.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(bytes.begin() + top * stride, bytes.begin() + (top + 1) * stride,
                         bytes.begin() + bottom * stride);
    }
}

bool CGlDevice::Copy(const CRaster& source, const CRaster& destination, bool smooth) {
    ShowPresented();
    m_immediate.Flush();
    if (IsInWindow(source)) {
        KIT_GL(glBindFramebuffer(GL_READ_FRAMEBUFFER, 0));
    } else {
        m_rasters.BindForReading(source);
    }
    const bool bound = BindTarget(destination, nullptr);
    if (bound) Blit(PlaceInFramebuffer(source), PlaceInFramebuffer(destination), smooth);
    ResumeView();
    return bound;
}

}  // namespace

std::unique_ptr<IDevice> CreateDevice(platform::CWindow& window, std::string& error) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kMajorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kMinorVersion);
    ContextPtr context(SDL_GL_CreateContext(window.GetNative()), SDL_GL_DeleteContext);
    if (!context) {
        error = std::string("No OpenGL 3.3 context: ") + SDL_GetError();
        return nullptr;
    }
    // Calling a function that the context lacks would end the process.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < kMajorVersion * 10 + kMinorVersion) {
        error = "The driver's OpenGL is older than 3.3.";
        return nullptr;
    }
    auto device = std::make_unique<CGlDevice>(window, std::move(context));
    error = device->TryShaders();
    return error.empty() ? std::move(device) : nullptr;
}

}  // namespace kit::gl
