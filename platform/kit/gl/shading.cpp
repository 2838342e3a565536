/*
 * Drawing a material goes in two steps: MakeBasePass and MakeDualPass gather what a draw needs
 * into a Pass, and ApplyPass turns that Pass, a View and the current render states into a program,
 * its uniforms, its textures and OpenGL's fixed state. The program key decides which features the
 * shader has, and uniforms follow the same conditions. Both the building and the applying read the
 * global render states, so these must not change in between. A Pass borrows its rasters, lighting
 * and maps by pointer, so their owners must outlive it.
 */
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

// Least distance over which fog thickens. It keeps the division in View's constructor away from
// zero and negative lengths.
constexpr float kShortestFog = 1e-3f;  // world units

// Indexed by distance from Blend::kZero, so the order here must follow the order of the Blend
// values.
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
    // A value below kZero wraps round to a huge index, so the one comparison below rejects unknown
    // values at both ends.
    const size_t index = size_t(blend) - size_t(Blend::kZero);
    return index < std::size(kBlendFactors) ? kBlendFactors[index] : fallback;
}

Vec4 ToUnit(Color color) {
    return Vec4(color.r, color.g, color.b, color.a) / float(kOpaque);
}

// ApplyPass dereferences the rasters of environment and light maps unchecked, so only textures
// that pass this test may go into a Pass.
bool HasPixels(const std::shared_ptr<CTexture>& texture) {
    return texture && texture->raster;
}

// `set` picks the material's UV transform, 0 for the base texture and 1 for the dual one. It does
// not choose the texture coordinates; `secondSet` does that.
void SetTexture(const CMaterial& material, const CTexture& texture, uint32_t set, Pass& pass) {
    pass.raster = texture.raster.get();
    pass.sampling = texture.sampling;
    pass.uvTransform = material.uvTransforms[set];
}

/// Pixel centres lie at whole coordinates, half a pixel from where OpenGL has them.
Matrix ScreenToClip(const CRaster& raster) {
    // With a width of 640 a pixel is 2 / 640 = 0.003125 wide in clip space, so x = 0 lands at
    // -0.9984375 and x = 639 at 0.9984375, each half a pixel inside the edge. Depth 0 to 1 becomes
    // -1 to 1. Y isn't flipped: row 0 lies next to -1.
    const Vec2 pixel = 2.0f / Vec2(raster.GetWidth(), raster.GetHeight());
    return Concat(Scaling(Vec3(pixel, 2.0f)), Translation(Vec3(pixel * 0.5f - 1.0f, -1.0f)));
}

// Screen-space passes get neither fog nor the clip plane, since both are measured in the world. A
// white tint would change nothing, so it doesn't ask for a program of its own.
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
    // The light counts belong to the key as well, so draws with different numbers of lights use
    // different programs.
    if (pass.lighting) {
        key.directionalLights = pass.lighting->directionalCount;
        key.localLights = pass.lighting->localCount;
    }
    return key;
}

void ApplyFixedState(const Pass& pass, const RenderState& state, const ProgramKey& key, CGlState& gl) {
    // Taken from the key rather than from the render state, so that clipping is on only with a
    // program that has the clip plane feature.
    gl.SetEnabled(GL_CLIP_DISTANCE0, key.features & kFeatureClipPlane);
    // OpenGL writes depth only while it tests.
    gl.SetEnabled(GL_DEPTH_TEST, state.depthTest);
    gl.SetDepthMask(state.depthWrite);
    gl.SetEnabled(GL_CULL_FACE, state.cull != Cull::kNone && !pass.screenSpace);
    gl.SetCullFace(state.cull == Cull::kFront ? GL_FRONT : GL_BACK);
    gl.SetEnabled(GL_BLEND, pass.blend);
    // The blend function may stay as an earlier pass left it, because OpenGL ignores it while
    // blending is off.
    if (!pass.blend) return;

    // Laying one picture over another adds to a target's coverage; it must not square the source's alpha.
    const GLenum source = ToFactor(pass.sourceBlend, GL_SRC_ALPHA);
    const GLenum dest = ToFactor(pass.destBlend, GL_ONE_MINUS_SRC_ALPHA);
    // The last two factors are for alpha. A source alpha of 0.5 over an empty target leaves 0.5
    // with GL_ONE, where GL_SRC_ALPHA would leave 0.25.
    gl.SetBlendFunc(source, dest, source == GL_SRC_ALPHA ? GL_ONE : source, dest);
}

// A screen-space pass skips the camera's matrix and needs the view's raster, whose size gives the
// scale.
void ApplyPlace(const Pass& pass, const View& view, Program& program) {
    const Matrix& toWorld = *pass.toWorld;
    const Matrix toClip = pass.screenSpace ? ScreenToClip(*view.raster) : Concat(toWorld, view.toClip);
    program.Set(kUniformToClip, UniformType::kMat4, &toClip[0].x);
    program.Set(kUniformToWorld, UniformType::kMat4, &toWorld[0].x);
    // Only programs that use normals have this uniform, so the others are spared the matrix
    // inverse. The inverse transpose keeps normals at right angles to their surface under uneven
    // scaling: where x is stretched by 2, the normal's x is halved.
    if (program[kUniformNormalToWorld] >= 0) {
        const glm::mat3 normalToWorld = glm::transpose(glm::mat3(Inverse(toWorld)));
        program.Set(kUniformNormalToWorld, UniformType::kMat3, &normalToWorld[0].x);
    }
}

void ApplyLighting(const Pass& pass, Program& program) {
    const Lighting& lighting = *pass.lighting;
    const Vec3 ambient = lighting.ambient * pass.ambient;
    program.Set(kUniformAmbient, UniformType::kVec3, &ambient.x);
    program.Set(kUniformDiffuse, UniformType::kFloat, &pass.diffuse);
    // Lights are uploaded as one run of vec4s starting at the first light: two for each
    // directional light, three for each local one. Three local lights make nine. The light structs
    // must therefore stay tightly packed in vec4s of that number.
    program.Set(kUniformDirectionalLights, UniformType::kVec4, &lighting.directional[0].color.x,
                2 * lighting.directionalCount);
    program.Set(kUniformLocalLights, UniformType::kVec4, &lighting.local[0].colorAndSharpness.x,
                3 * lighting.localCount);
}

void ApplyFog(const Pass& pass, const View& view, Color fogColor, Program& program) {
    // In glm a vector times a matrix multiplies by the transpose, so this plane times a point of
    // the model equals fogPlane times that point in the world. Fog can thus be found from
    // untransformed positions.
    const Vec4 plane = view.fogPlane * *pass.toWorld;
    // What is added to the picture fades out in fog; the fog's colour is in the picture already.
    const Vec4 color = pass.blend && pass.destBlend == Blend::kOne ? Vec4(0.0f) : ToUnit(fogColor);
    program.Set(kUniformFogPlane, UniformType::kVec4, &plane.x);
    program.Set(kUniformFogColor, UniformType::kVec3, &color.x);
}

void ApplyEnvironment(const EnvironmentMap& map, const View& view, Program& program, CRasters& rasters) {
    // Keeps the first two rows of the inverse, which turn a direction in the world into its x and
    // y along the frame's axes. Without a frame the camera's own place serves. Orthonormalising
    // first keeps scale in the frame from stretching the result.
    const glm::mat3x2 axes(Inverse(Orthonormalised(map.frame ? map.frame->GetWorldMatrix() : view.place)));
    program.Set(kUniformEnvironmentAxes, UniformType::kMat3x2, &axes[0].x);
    program.Set(kUniformEnvironmentCoefficient, UniformType::kFloat, &map.coefficient);
    rasters.BindTexture(kUnitEnvironment, *map.texture->raster, map.texture->sampling);
}

}  // namespace

View::View(const CCamera& camera)
    : raster(camera.raster),
      depthRaster(camera.depthRaster),
      place(camera.GetWorldMatrix()),
      toClip(camera.GetClipMatrix()) {
    // The plane measures depth along the viewing direction, not distance from the camera. With the
    // camera at the origin, fogDistance 100 and farClip 300, a point at depth 200 gets (200 - 100)
    // / 200 = 0.5. If farClip doesn't exceed fogDistance, fog goes from none to full within
    // kShortestFog.
    const Vec3 at(place[kAt]);
    const float start = glm::dot(at, Vec3(place[kPosition])) + camera.lens.fogDistance;
    fogPlane = Vec4(at, -start) / std::max(camera.lens.farClip - camera.lens.fogDistance, kShortestFog);
}

// Leaves toWorld and screenSpace at their defaults for the caller to set. Geometry flags decide
// which parts of the material count: without kGeometryModulateColor, for instance, the material's
// colour is ignored.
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
    // The environment map is looked up through normals, so geometry without them goes without it.
    if (surface.effectsEnabled && material.HasEnvironmentMap() && HasPixels(material.environment.texture) &&
        (flags & kGeometryNormals)) {
        pass.environment = &material.environment;
    }
    // A light map needs a second set of texture coordinates; with only one it is left out.
    if (HasPixels(surface.lightMap.texture) && geometry.GetTexCoordSetCount() > 1)
        pass.lightMap = surface.lightMap.texture.get();
    pass.blend = material.IsTranslucentIn(geometry);
    pass.sourceBlend = state.sourceBlend;
    pass.destBlend = state.destBlend;
    return pass;
}

// Expects `pass` as MakeBasePass left it and replaces only texture, UV transform and blending;
// lighting, tint and the rest carry over. When it answers false, `pass` is untouched.
bool MakeDualPass(const CGeometry& geometry, const Surface& surface, const CMaterial& material, Pass& pass) {
    const DualTexture& dual = material.dual;
    if (!surface.effectsEnabled || !material.HasDualTexture() || !HasPixels(dual.texture) ||
        geometry.GetTexCoordSetCount() == 0) {
        return false;
    }
    SetTexture(material, *dual.texture, 1, pass);
    // Geometry with a single set of coordinates uses that one for the dual texture too.
    pass.secondSet = geometry.GetTexCoordSetCount() > 1;
    pass.blend = true;
    pass.sourceBlend = dual.sourceBlend;
    pass.destBlend = dual.destBlend;
    return true;
}

// The program is chosen first because the uniforms below are set on it.
void ApplyPass(const Pass& pass, const View& view, CPrograms& programs, CRasters& rasters, CGlState& gl) {
    const RenderState& state = GetRenderState();
    const ProgramKey key = ChooseProgram(pass, state);
    Program& program = programs.Use(key);
    ApplyFixedState(pass, state, key, gl);
    ApplyPlace(pass, view, program);
    // The key has this feature only when the state holds a clip plane, which makes the dereference
    // valid.
    if (key.features & kFeatureClipPlane) program.Set(kUniformClipPlane, UniformType::kVec4, &state.clipPlane->x);
    if (pass.lighting) ApplyLighting(pass, program);
    if (key.features & kFeatureFog) ApplyFog(pass, view, state.fogColor, program);
    if (key.features & kFeatureTint) {
        const Vec4 tint = ToUnit(pass.tint);
        program.Set(kUniformTint, UniformType::kVec4, &tint.x);
    }
    if (pass.raster) rasters.BindTexture(kUnitBase, *pass.raster, pass.sampling);
    if (pass.uvTransform) program.Set(kUniformUvTransform, UniformType::kMat3x2, &pass.uvTransform->uAxis.x);
    if (pass.environment) ApplyEnvironment(*pass.environment, view, program, rasters);
    if (pass.lightMap) rasters.BindTexture(kUnitLightMap, *pass.lightMap->raster, pass.lightMap->sampling);
}

}  // namespace kit::gl
