// The shaders: one source, compiled for each set of features in use, so that a software renderer pays for no other.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace kit::gl {

enum Feature : uint32_t {
    kFeatureTexture = 1 << 0,
    kFeatureVertexColor = 1 << 1,
    kFeatureLighting = 1 << 2,
    kFeatureTint = 1 << 3,
    kFeatureFog = 1 << 4,
    kFeatureAlphaTest = 1 << 5,
    kFeatureEnvironment = 1 << 6,
    kFeatureLightMap = 1 << 7,
    kFeatureUvTransform = 1 << 8,
    kFeatureSecondSet = 1 << 9,  ///< The texture goes by texture-coordinate set 1.
    kFeatureFlat = 1 << 10,
    kFeatureClipPlane = 1 << 11,
};

enum Attribute : GLuint { kAttributePosition, kAttributeNormal, kAttributeColor, kAttributeUv0, kAttributeUv1 };

enum TextureUnit : GLuint { kUnitBase, kUnitEnvironment, kUnitLightMap, kUnitUpload };

enum Uniform {
    kUniformToClip,
    kUniformToWorld,
    kUniformNormalToWorld,
    kUniformTint,
    kUniformAmbient,
    kUniformDiffuse,
    kUniformDirectionalLights,
    kUniformLocalLights,
    kUniformFogPlane,
    kUniformFogColor,
    kUniformUvTransform,
    kUniformEnvironmentAxes,
    kUniformEnvironmentCoefficient,
    kUniformClipPlane,
    kUniformCount,
};

struct ProgramKey {
    uint32_t features = 0;
    int directionalLights = 0;
    int localLights = 0;

    auto operator<=>(const ProgramKey&) const = default;
};

struct Program {
    GLuint name = 0;  ///< 0 when it failed to build.
    std::string log;
    std::array<GLint, kUniformCount> uniforms{};

    GLint operator[](Uniform uniform) const { return uniforms[uniform]; }
};

/// The programs live as long as the context.
class CPrograms {
public:
    /// Makes the program current, building it on first use.
    const Program& Use(const ProgramKey& key);

private:
    std::map<ProgramKey, Program> m_programs;
};

}  // namespace kit::gl
