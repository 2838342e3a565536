#include "platform/kit/gl/shading.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

#include "platform/kit/camera.h"
#include "platform/kit/geometry.h"
#include "platform/kit/gl/lighting.h"
#include "platform/kit/raster.h"

namespace kit::gl {
namespace {

constexpr float kShortestFog = 1e-3f;  // world units

constexpr GLenum kBlendFactors[] = {
    GL_ZERO,
    GL_ONE,
    GL_SRC_COLOR,
    GL_ONE_MINUS_SRC_COLOR,
    GL_SRC_ALPHA,
    GL_ONE_MINUS_SRC_ALPHA,
    GL_DST_ALPHA,
    GL_ONE_MINUS_DST_ALPHA,
    GL_DST_COLOR,
    GL_ONE_MINUS_DST_COLOR,
    GL_SRC_ALPHA_SATURATE,
};

/// Files can hold any number; an unknown one gives `fallback`.
GLenum ToFactor(Blend blend, GLenum fallback) {
    const size_t index = size_t(blend) - size_t(Blend::kZero);
    return index < std::size(kBlendFactors) ? kBlendFactors[index] : fallback;
}

Vec4 ToUnit(Color color) {
    return Vec4(color.r, color.g, color.b, color.a) / float(kOpaque);
}

bool HasPixels(const std::shared_ptr<CTexture>& texture) {
    return texture && texture->raster;
}

void SetTexture(const CMaterial& material, const CTexture& texture, uint32_t set, Pass& pass) {
    pass.raster = texture.raster.get();
    pass.sampling = texture.sampling;
    pass.uvTransform = material.uvTransforms[set];
}

/// Pixel centres lie at whole coordinates, half a pixel from where OpenGL has them.
Matrix ScreenToClip(const CRaster& raster) {
    const Vec2 pixel = 2.0f / Vec2(raster.GetWidth(), raster.GetHeight());
    return Concat(Scaling(Vec3(pixel, 2.0f)), Translation(Vec3(pixel * 0.5f - 1.0f, -1.0f)));
}

ProgramKey ChooseProgram(const Pass& pass, const RenderState& state) {
    // Holes in a texture must not hide what is drawn behind them later. With other blends alpha doesn't mean a hole.
    const bool holes = pass.blend && pass.sourceBlend == Blend::kSourceAlpha && state.depthTest && state.depthWrite &&
                       (pass.destBlend == Blend::kInverseSourceAlpha || pass.destBlend == Blend::kOne);
    const std::pair<Feature, bool> features[] = {
        {kFeatureTexture, pass.raster != nullptr},
        {kFeatureVertexColor, pass.vertexColor},
        {kFeatureLighting, pass.lighting != nullptr},
        {kFeatureTint, pass.tint != kWhite},
        {kFeatureFog, state.fog && !pass.screenSpace},
        {kFeatureAlphaTest, holes},
        {kFeatureEnvironment, pass.environment != nullptr},
        {kFeatureLightMap, pass.lightMap != nullptr},
        {kFeatureUvTransform, pass.uvTransform.has_value()},
        {kFeatureSecondSet, pass.secondSet},
        {kFeatureFlat, state.flatShading},
        {kFeatureClipPlane, state.clipPlane && !pass.screenSpace},
    };
    ProgramKey key;
    for (const auto& [feature, wanted] : features) key.features |= wanted ? uint32_t(feature) : 0;
    if (pass.lighting) {
        key.directionalLights = pass.lighting->directionalCount;
        key.localLights = pass.lighting->localCount;
    }
    return key;
}

void ApplyFixedState(const Pass& pass, const RenderState& state, const ProgramKey& key) {
    SetEnabled(GL_CLIP_DISTANCE0, key.features & kFeatureClipPlane);
    // OpenGL writes depth only while it tests.
    SetEnabled(GL_DEPTH_TEST, state.depthTest);
    glDepthMask(state.depthWrite);
    SetEnabled(GL_CULL_FACE, state.cull != Cull::kNone && !pass.screenSpace);
    glCullFace(state.cull == Cull::kFront ? GL_FRONT : GL_BACK);
    SetEnabled(GL_BLEND, pass.blend);
    if (!pass.blend) return;

    // Laying one picture over another adds to a target's coverage; it must not square the source's alpha.
    const GLenum source = ToFactor(pass.sourceBlend, GL_SRC_ALPHA);
    const GLenum dest = ToFactor(pass.destBlend, GL_ONE_MINUS_SRC_ALPHA);
    glBlendFuncSeparate(source, dest, source == GL_SRC_ALPHA ? GL_ONE : source, dest);
}

void ApplyPlace(const Pass& pass, const View& view, const Program& program) {
    const Matrix& toWorld = *pass.toWorld;
    const Matrix toClip = pass.screenSpace ? ScreenToClip(*view.raster) : Concat(toWorld, view.toClip);
    glUniformMatrix4fv(program[kUniformToClip], 1, GL_FALSE, &toClip[0].x);
    glUniformMatrix4fv(program[kUniformToWorld], 1, GL_FALSE, &toWorld[0].x);
    if (program[kUniformNormalToWorld] >= 0) {
        const glm::mat3 normalToWorld = glm::transpose(glm::mat3(Inverse(toWorld)));
        glUniformMatrix3fv(program[kUniformNormalToWorld], 1, GL_FALSE, &normalToWorld[0].x);
    }
}

void ApplyLighting(const Pass& pass, const Program& program) {
    const Lighting& lighting = *pass.lighting;
    const Vec3 ambient = lighting.ambient * pass.ambient;
    glUniform3fv(program[kUniformAmbient], 1, &ambient.x);
    glUniform1f(program[kUniformDiffuse], pass.diffuse);
    glUniform4fv(program[kUniformDirectionalLights], 2 * lighting.directionalCount, &lighting.directional[0].color.x);
    glUniform4fv(program[kUniformLocalLights], 3 * lighting.localCount, &lighting.local[0].colorAndSharpness.x);
}

void ApplyFog(const Pass& pass, const View& view, Color fogColor, const Program& program) {
    const Vec4 plane = view.fogPlane * *pass.toWorld;
    // What is added to the picture fades out in fog; the fog's colour is in the picture already.
    const Vec4 color = pass.blend && pass.destBlend == Blend::kOne ? Vec4(0.0f) : ToUnit(fogColor);
    glUniform4fv(program[kUniformFogPlane], 1, &plane.x);
    glUniform3fv(program[kUniformFogColor], 1, &color.x);
}

void ApplyEnvironment(const EnvironmentMap& map, const View& view, const Program& program, CRasters& rasters) {
    const glm::mat3x2 axes(Inverse(Orthonormalised(map.frame ? map.frame->GetWorldMatrix() : view.place)));
    glUniformMatrix3x2fv(program[kUniformEnvironmentAxes], 1, GL_FALSE, &axes[0].x);
    glUniform1f(program[kUniformEnvironmentCoefficient], map.coefficient);
    rasters.BindTexture(kUnitEnvironment, *map.texture->raster, map.texture->sampling);
}

}  // namespace

View::View(const CCamera& camera)
    : raster(camera.raster),
      depthRaster(camera.depthRaster),
      place(camera.GetWorldMatrix()),
      toClip(camera.GetClipMatrix()) {
    const Vec3 at(place[kAt]);
    const float start = glm::dot(at, Vec3(place[kPosition])) + camera.lens.fogDistance;
    fogPlane = Vec4(at, -start) / std::max(camera.lens.farClip - camera.lens.fogDistance, kShortestFog);
}

void SetEnabled(GLenum capability, bool enabled) {
    (enabled ? glEnable : glDisable)(capability);
}

Pass MakeBasePass(const CGeometry& geometry, const Surface& surface, const CMaterial& material,
                  const Lighting& lighting) {
    const uint32_t flags = geometry.GetFlags();
    const RenderState& state = GetRenderState();
    Pass pass;
    pass.vertexColor = flags & kGeometryPrelit;
    pass.lighting = (flags & kGeometryLit) ? &lighting : nullptr;
    pass.ambient = material.ambient;
    pass.diffuse = material.diffuse;
    pass.tint = (flags & kGeometryModulateColor) ? material.color : kWhite;
    if (HasPixels(material.texture) && geometry.GetTexCoordSetCount() > 0)
        SetTexture(material, *material.texture, 0, pass);
    if (surface.effectsEnabled && material.HasEnvironmentMap() && HasPixels(material.environment.texture) &&
        (flags & kGeometryNormals)) {
        pass.environment = &material.environment;
    }
    if (HasPixels(surface.lightMap.texture) && geometry.GetTexCoordSetCount() > 1)
        pass.lightMap = surface.lightMap.texture.get();
    pass.blend = material.IsTranslucentIn(geometry);
    pass.sourceBlend = state.sourceBlend;
    pass.destBlend = state.destBlend;
    return pass;
}

bool MakeDualPass(const CGeometry& geometry, const Surface& surface, const CMaterial& material, Pass& pass) {
    const DualTexture& dual = material.dual;
    if (!surface.effectsEnabled || !material.HasDualTexture() || !HasPixels(dual.texture) ||
        geometry.GetTexCoordSetCount() == 0) {
        return false;
    }
    SetTexture(material, *dual.texture, 1, pass);
    pass.secondSet = geometry.GetTexCoordSetCount() > 1;
    pass.blend = true;
    pass.sourceBlend = dual.sourceBlend;
    pass.destBlend = dual.destBlend;
    return true;
}

void ApplyPass(const Pass& pass, const View& view, CPrograms& programs, CRasters& rasters) {
    const RenderState& state = GetRenderState();
    const ProgramKey key = ChooseProgram(pass, state);
    const Program& program = programs.Use(key);
    ApplyFixedState(pass, state, key);
    ApplyPlace(pass, view, program);
    if (key.features & kFeatureClipPlane) glUniform4fv(program[kUniformClipPlane], 1, &state.clipPlane->x);
    if (pass.lighting) ApplyLighting(pass, program);
    if (key.features & kFeatureFog) ApplyFog(pass, view, state.fogColor, program);
    if (key.features & kFeatureTint) {
        const Vec4 tint = ToUnit(pass.tint);
        glUniform4fv(program[kUniformTint], 1, &tint.x);
    }
    if (pass.raster) rasters.BindTexture(kUnitBase, *pass.raster, pass.sampling);
    if (pass.uvTransform) glUniformMatrix3x2fv(program[kUniformUvTransform], 1, GL_FALSE, &pass.uvTransform->uAxis.x);
    if (pass.environment) ApplyEnvironment(*pass.environment, view, program, rasters);
    if (pass.lightMap) rasters.BindTexture(kUnitLightMap, *pass.lightMap->raster, pass.lightMap->sampling);
}

}  // namespace kit::gl
