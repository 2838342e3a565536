#include "platform/kit/gl/gl_device.h"

#include <SDL.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <optional>

#include "platform/kit/camera.h"
#include "platform/kit/gl/immediate_batch.h"
#include "platform/kit/gl/lighting.h"
#include "platform/kit/gl/meshes.h"
#include "platform/kit/gl/shading.h"
#include "platform/kit/gl/stream_buffer.h"
#include "platform/kit/raster.h"
#include "platform/kit/world.h"
#include "platform/window/window.h"

namespace kit::gl {
namespace {

constexpr int kMajorVersion = 3;
constexpr int kMinorVersion = 3;

using ContextPtr = std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)>;

DeviceInfo QueryInfo() {
    const auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        return std::string(value ? reinterpret_cast<const char*>(value) : "");
    };
    DeviceInfo info{text(GL_VENDOR), text(GL_RENDERER), text(GL_VERSION)};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &info.maxTextureSize);
    return info;
}

bool IsSoftwareRenderer(const DeviceInfo& info) {
    return std::ranges::any_of(std::array{"llvmpipe", "softpipe"},
                               [&](const char* name) { return info.renderer.starts_with(name); });
}

void Blit(const Rect& from, const Rect& to, bool smooth) {
    glBlitFramebuffer(from.x, from.y, from.x + from.width, from.y + from.height, to.x, to.y, to.x + to.width,
                      to.y + to.height, GL_COLOR_BUFFER_BIT, smooth ? GL_LINEAR : GL_NEAREST);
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
    bool Present(const CRaster& target, bool waitForRetrace) override;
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

    bool BindTarget(const CRaster& target, const CRaster* depth);
    bool ResumeView();
    void Apply(const Pass& pass) { ApplyPass(pass, *m_view, m_programs, m_rasters); }
    void CollectSectorBatches(std::span<const WorldSector* const> sectors, SectorPass pass);

    platform::CWindow& m_window;
    ContextPtr m_context;  // Destroying it frees every object that is left.
    DeviceInfo m_info = QueryInfo();
    std::shared_ptr<CGraveyard> m_graveyard = std::make_shared<CGraveyard>();
    CPrograms m_programs;
    CRasters m_rasters{m_graveyard, !IsSoftwareRenderer(m_info)};
    CImmediateBatch m_immediate{m_graveyard};
    CStreamBuffer m_deformedVertices{m_graveyard};
    std::optional<View> m_view;
    std::optional<bool> m_waitsForRetrace;

    // Reused from draw to draw.
    Lighting m_lighting;
    std::vector<SectorBatch> m_sectorBatches;
    std::vector<uint32_t> m_materialRanks;
};

CGlDevice::CGlDevice(platform::CWindow& window, ContextPtr context) : m_window(window), m_context(std::move(context)) {
    glFrontFace(GL_CW);  // Pictures are drawn upside down, which reverses every winding.
    glDepthFunc(GL_LEQUAL);
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    glDisable(GL_DITHER);
}

std::string CGlDevice::TryShaders() {
    const Program& program = m_programs.Use({kFeatureTexture | kFeatureVertexColor});
    return program.name ? "" : "The shaders do not build: " + program.log;
}

bool CGlDevice::BindTarget(const CRaster& target, const CRaster* depth) {
    const Rect rect = target.GetRect();
    glViewport(rect.x, rect.y, rect.width, rect.height);
    glScissor(rect.x, rect.y, rect.width, rect.height);
    SetEnabled(GL_SCISSOR_TEST, &target != &target.GetRoot());
    return m_rasters.BindForDrawing(target, depth);
}

bool CGlDevice::ResumeView() {
    return !m_view || BindTarget(*m_view->raster, m_view->depthRaster.get());
}

bool CGlDevice::BeginView(const CCamera& camera) {
    m_immediate.Flush();
    m_graveyard->DeleteBuried();
    if (!BindTarget(*camera.raster, camera.depthRaster.get())) {
        ResumeView();
        return false;
    }
    m_view.emplace(camera);
    return true;
}

void CGlDevice::EndView() {
    m_immediate.Flush();
    m_view.reset();
}

bool CGlDevice::Clear(const CCamera& camera, Color color, uint32_t flags) {
    m_immediate.Flush();
    const bool bound = BindTarget(*camera.raster, camera.depthRaster.get());
    if (bound) {
        const Vec4 unit = Vec4(color.r, color.g, color.b, color.a) / float(kOpaque);
        glClearColor(unit.r, unit.g, unit.b, unit.a);
        glDepthMask(GL_TRUE);
        glClear(((flags & kClearColor) ? GL_COLOR_BUFFER_BIT : 0) | ((flags & kClearDepth) ? GL_DEPTH_BUFFER_BIT : 0));
    }
    ResumeView();
    return bound;
}

bool CGlDevice::Present(const CRaster& target, bool waitForRetrace) {
    m_immediate.Flush();
    if (std::exchange(m_waitsForRetrace, waitForRetrace) != waitForRetrace) SDL_GL_SetSwapInterval(waitForRetrace);

    m_rasters.BindForReading(target);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    const auto [position, size] = m_window.GetPictureArea();
    const platform::Size client = m_window.GetClientSize();
    if (size != client) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    const bool scaled = size != platform::Size{target.GetWidth(), target.GetHeight()};
    Blit(target.GetRect(), {position.x, client.height - position.y, size.width, -size.height}, scaled);
    SDL_GL_SwapWindow(m_window.GetNative());
    return ResumeView();
}

void CGlDevice::Finish() {
    m_immediate.Flush();
    glFinish();
}

void CGlDevice::DrawMesh(const MeshDraw& draw, std::span<CLight* const> lights) {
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

    for (const bool translucent : {false, true}) {
        for (const Batch& batch : mesh.GetBatches()) {
            const CMaterial* material = FindMaterial(geometry, batch);
            if (!material || material->IsTranslucentIn(geometry) != translucent) continue;
            Pass pass = MakeBasePass(geometry, draw.surface, *material, m_lighting);
            pass.toWorld = &draw.toWorld;
            Apply(pass);
            mesh.Draw(batch);
            if (MakeDualPass(geometry, draw.surface, *material, pass)) {
                Apply(pass);
                mesh.Draw(batch);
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
    if (!m_view || sectors.empty()) return;
    m_immediate.Flush();
    CollectSectorBatches(sectors, sectorPass);

    SectorLook applied;
    for (const auto& [order, sector, mesh, batch, material] : m_sectorBatches) {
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
        mesh->Draw(*batch);
        if (MakeDualPass(geometry, surface, *material, pass)) {
            Apply(pass);
            applied = {};
            mesh->Draw(*batch);
        }
    }
}

void CGlDevice::DrawImmediate(const ImmediateDraw& draw) {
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
    m_immediate.Flush();
    m_rasters.Upload(raster);
}

void CGlDevice::ReadBack(const CRaster& target, std::span<uint8_t> bytes) {
    m_immediate.Flush();
    m_rasters.ReadBack(target, bytes);
}

bool CGlDevice::Copy(const CRaster& source, const CRaster& destination, bool smooth) {
    m_immediate.Flush();
    m_rasters.BindForReading(source);
    const bool bound = BindTarget(destination, nullptr);
    if (bound) Blit(source.GetRect(), destination.GetRect(), smooth);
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
