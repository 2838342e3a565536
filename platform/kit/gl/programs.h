// The shaders: one source, compiled for each set of features in use, so that a software renderer pays for no other.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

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

/// A uniform's type, by which it is sent.
enum class UniformType { kFloat, kVec3, kVec4, kMat3, kMat4, kMat3x2 };

class CGlState;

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
    /// What each uniform was last sent, which a program keeps while others are in use.
    std::array<std::vector<float>, kUniformCount> sent;

    GLint operator[](Uniform uniform) const { return uniforms[uniform]; }
    /// Sends `count` elements of `type` from `values`, unless the uniform holds them already. The program must be in
    /// use. A uniform that the program lacks takes nothing.
    void Set(Uniform uniform, UniformType type, const float* values, int count = 1);
};

/// The programs live as long as the context.
class CPrograms {
public:
    explicit CPrograms(CGlState& state) : m_state(state) {}

    /// Makes the program current, building it on first use.
    Program& Use(const ProgramKey& key);

private:
    CGlState& m_state;
    std::map<ProgramKey, Program> m_programs;
};

}  // namespace kit::gl
