/*
 * Compiles one pair of shader sources into a program for each ProgramKey and remembers what its
 * uniforms were sent. The key becomes a preamble of macros, which Build puts before both stages;
 * it then links them and looks up the uniforms' locations. CPrograms::Use builds a program once,
 * keeps it in a map and makes it current, after which Program::Set sends values and drops repeats.
 * The tables of attribute, sampler and uniform names stand in the order of the header's enums, so
 * the two must change together.
 */
#include "platform/kit/gl/programs.h"

#include <algorithm>
#include <span>

#include "platform/kit/gl/checked_call.h"
#include "platform/kit/gl/gl_state.h"

namespace kit::gl {
namespace {

// Preamble defines every name here as 0 or 1, never leaving one out, because the shaders also use
// some in arithmetic, such as 1 - LIGHTING.
constexpr std::pair<Feature, const char*> kFeatureNames[] = {
    {kFeatureTexture, "TEXTURE"},
    {kFeatureVertexColor, "VERTEX_COLOR"},
    {kFeatureLighting, "LIGHTING"},
    {kFeatureTint, "TINT"},
    {kFeatureFog, "FOG"},
    {kFeatureAlphaTest, "ALPHA_TEST"},
    {kFeatureEnvironment, "ENVIRONMENT"},
    {kFeatureLightMap, "LIGHT_MAP"},
    {kFeatureUvTransform, "UV_TRANSFORM"},
    {kFeatureSecondSet, "SECOND_SET"},
    {kFeatureFlat, "FLAT"},
    {kFeatureClipPlane, "CLIP_PLANE"},
};

// The place in the list is the attribute's location, so uv0 is 3, as kAttributeUv0 is.
constexpr const char* kAttributeNames[] = {"position", "normal", "vertexColor", "uv0", "uv1"};
// The place is the texture unit: lightMap reads unit 2, kUnitLightMap.
constexpr const char* kSamplerNames[] = {"baseMap", "environmentMap", "lightMap"};
constexpr const char* kUniformNames[kUniformCount] = {
    "toClip",
    "toWorld",
    "normalToWorld",
    "tint",
    "ambient",
    "diffuse",
    "directionalLights",
    "localLights",
    "fogPlane",
    "fogColor",
    "uvTransform",
    "environmentAxes",
    "environmentCoefficient",
    "clipPlane",
};

// Both stages share these declarations, with VARYING as out in the one and in in the other, so
// that they cannot disagree.
constexpr const char* kInterface = R"(
#define COLOR (VERTEX_COLOR + LIGHTING + TINT > 0)
#if FLAT
flat VARYING vec4 color;
#else
VARYING vec4 color;
#endif
VARYING vec2 baseUv;
VARYING vec2 environmentUv;
VARYING vec2 lightMapUv;
VARYING float fog;
)";

// Lights come packed in vec4s, two for a directional light and three for a local one: with two
// directional lights, elements 0 and 2 are colors, 1 and 3 directions. A local light fades
// linearly with distance: a place.w of 0.1 leaves half at range 5 and nothing from 10 on. The
// floors of 1e-6 and 1e-30 keep a vertex at the light's place, or a zero normal, from a division
// by zero. Without vertex colors a lit vertex starts from black, to which light is added, and an
// unlit one from white.
constexpr const char* kVertexShader = R"(
in vec3 position;
in vec3 normal;
in vec4 vertexColor;
in vec2 uv0;
in vec2 uv1;

uniform mat4 toClip;
uniform mat4 toWorld;
uniform mat3 normalToWorld;
uniform vec4 tint;
uniform vec3 ambient;
uniform float diffuse;
uniform vec4 fogPlane;
uniform mat3x2 uvTransform;
uniform mat3x2 environmentAxes;
uniform vec4 clipPlane;

vec3 DirectionalLight(vec3 worldNormal, vec4 lightColor, vec4 direction) {
    return lightColor.rgb * max(-dot(worldNormal, direction.xyz), 0.0);
}

// The fourth elements hold the cone's sharpness, its cosine and 1 / radius.
vec3 LocalLight(vec3 worldNormal, vec4 lightColor, vec4 direction, vec4 place) {
    vec3 offset = (toWorld * vec4(position, 1.0)).xyz - place.xyz;
    float range = max(length(offset), 1e-6);
    vec3 ray = offset / range;
    float cone = clamp((dot(ray, direction.xyz) - direction.w) * lightColor.w, 0.0, 1.0);
    return lightColor.rgb * (max(-dot(worldNormal, ray), 0.0) * max(1.0 - range * place.w, 0.0) * cone);
}

#if DIRECTIONAL_LIGHTS
uniform vec4 directionalLights[2 * DIRECTIONAL_LIGHTS];
#endif
#if LOCAL_LIGHTS
uniform vec4 localLights[3 * LOCAL_LIGHTS];
#endif

vec3 Lights(vec3 worldNormal) {
    vec3 sum = vec3(0.0);
#if DIRECTIONAL_LIGHTS
    for (int i = 0; i < 2 * DIRECTIONAL_LIGHTS; i += 2)
        sum += DirectionalLight(worldNormal, directionalLights[i], directionalLights[i + 1]);
#endif
#if LOCAL_LIGHTS
    for (int i = 0; i < 3 * LOCAL_LIGHTS; i += 3)
        sum += LocalLight(worldNormal, localLights[i], localLights[i + 1], localLights[i + 2]);
#endif
    return ambient + diffuse * sum;
}

void main() {
    gl_Position = toClip * vec4(position, 1.0);
#if CLIP_PLANE
    gl_ClipDistance[0] = dot(clipPlane, toWorld * vec4(position, 1.0));
#endif
    vec3 worldNormal = normalToWorld * normal;
    worldNormal *= inversesqrt(max(dot(worldNormal, worldNormal), 1e-30));

#if VERTEX_COLOR
    color = vertexColor;
#else
    color = vec4(vec3(1 - LIGHTING), 1.0);
#endif
#if LIGHTING
    color.rgb = clamp(color.rgb + Lights(worldNormal), 0.0, 1.0);
#endif
#if TINT
    color *= tint;
#endif

    baseUv = SECOND_SET == 1 ? uv1 : uv0;
#if UV_TRANSFORM
    baseUv = uvTransform * vec3(baseUv, 1.0);
#endif
    environmentUv = 0.5 - 0.5 * (environmentAxes * worldNormal);
    lightMapUv = uv1;
    fog = dot(fogPlane, vec4(position, 1.0));
}
)";

// What a variant leaves unread here, the linker also takes out of the vertex shader.
constexpr const char* kFragmentShader = R"(
uniform sampler2D baseMap;
uniform sampler2D environmentMap;
uniform sampler2D lightMap;
uniform float environmentCoefficient;
uniform vec3 fogColor;

out vec4 pixel;

void main() {
    pixel = vec4(1.0);
#if COLOR
    pixel = color;
#endif
#if TEXTURE
    pixel *= texture(baseMap, baseUv);
#endif
#if ALPHA_TEST
    if (pixel.a < 0.5 / 255.0) discard;
#endif
#if LIGHT_MAP
    pixel.rgb *= texture(lightMap, lightMapUv).rgb;
#endif
#if ENVIRONMENT
    pixel.rgb += texture(environmentMap, environmentUv).rgb * environmentCoefficient;
#endif
#if FOG
    pixel.rgb = mix(pixel.rgb, fogColor, clamp(fog, 0.0, 1.0));
#endif
}
)";

std::string Preamble(const ProgramKey& key) {
    // GLSL wants the version before anything else in the source, so the preamble must stay the
    // first string.
    std::string text = "#version 330 core\n";
    const auto define = [&text](const char* name, int value) {
        text.append("#define ").append(name).append(" ").append(std::to_string(value)).append("\n");
    };
    for (const auto& [feature, name] : kFeatureNames) define(name, (key.features & feature) != 0);
    define("DIRECTIONAL_LIGHTS", key.directionalLights);
    define("LOCAL_LIGHTS", key.localLights);
    return text;
}

std::string ReadLog(GLuint object, PFNGLGETSHADERINFOLOGPROC read) {
    // Zeroed, so the text ends even if the call writes nothing; a log past 1023 characters is cut.
    std::array<char, 1024> log{};
    KIT_GL(read(object, GLsizei(log.size()), nullptr, log.data()));
    return log.data();
}

/// Returns the compiler's messages.
std::string AttachShader(GLuint program, GLenum stage, const std::string& preamble) {
    const bool vertex = stage == GL_VERTEX_SHADER;
    const char* sources[] = {preamble.c_str(), vertex ? "#define VARYING out\n" : "#define VARYING in\n", kInterface,
                             vertex ? kVertexShader : kFragmentShader};
    const GLuint shader = KIT_GL(glCreateShader(stage));
    KIT_GL(glShaderSource(shader, std::size(sources), sources, nullptr));
    KIT_GL(glCompileShader(shader));
    KIT_GL(glAttachShader(program, shader));
    KIT_GL(glDeleteShader(shader));  // It lives on with the program.
    return ReadLog(shader, glGetShaderInfoLog);
}

/// The floats in one element of a uniform of `type`.
int FloatsOf(UniformType type) {
    switch (type) {
        case UniformType::kFloat: return 1;
        case UniformType::kVec3: return 3;
        case UniformType::kVec4: return 4;
        case UniformType::kMat3: return 9;
        case UniformType::kMat4: return 16;
        case UniformType::kMat3x2: return 6;
    }
    return 0;
}

void Send(GLint location, UniformType type, const float* values, int count) {
    switch (type) {
        case UniformType::kFloat: return KIT_GL(glUniform1fv(location, count, values));
        case UniformType::kVec3: return KIT_GL(glUniform3fv(location, count, values));
        case UniformType::kVec4: return KIT_GL(glUniform4fv(location, count, values));
        // GL_FALSE: matrices come column by column.
        case UniformType::kMat3: return KIT_GL(glUniformMatrix3fv(location, count, GL_FALSE, values));
        case UniformType::kMat4: return KIT_GL(glUniformMatrix4fv(location, count, GL_FALSE, values));
        case UniformType::kMat3x2: return KIT_GL(glUniformMatrix3x2fv(location, count, GL_FALSE, values));
    }
}

Program Build(const ProgramKey& key, CGlState& state) {
    Program program;
    const GLuint name = KIT_GL(glCreateProgram());
    const std::string preamble = Preamble(key);
    for (const GLenum stage : {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER})
        program.log += AttachShader(name, stage, preamble);
    // Locations take effect only at linking, so they are bound before it.
    for (GLuint attribute = 0; attribute < std::size(kAttributeNames); ++attribute) {
        KIT_GL(glBindAttribLocation(name, attribute, kAttributeNames[attribute]));
    }
    KIT_GL(glLinkProgram(name));

    GLint linked = GL_FALSE;
    KIT_GL(glGetProgramiv(name, GL_LINK_STATUS, &linked));
    // A stage that failed to compile makes the link fail too, so no compile status is asked for.
    if (!linked) {
        program.log += ReadLog(name, glGetProgramInfoLog);
        // With each location -1, Set on a failed program sends nothing; its name stays 0.
        program.uniforms.fill(-1);
        KIT_GL(glDeleteProgram(name));
        return program;
    }
    program.name = name;
    // The glUniform1i calls below write to the program in use.
    state.UseProgram(name);
    for (int uniform = 0; uniform < kUniformCount; ++uniform) {
        // This is -1 for a uniform that the variant does not use.
        program.uniforms[uniform] = KIT_GL(glGetUniformLocation(name, kUniformNames[uniform]));
    }
    for (GLint unit = 0; unit < GLint(std::size(kSamplerNames)); ++unit) {
        // Sent once, as a program keeps its uniforms; OpenGL ignores location -1.
        KIT_GL(glUniform1i(KIT_GL(glGetUniformLocation(name, kSamplerNames[unit])), unit));
    }
    return program;
}

}  // namespace

void Program::Set(Uniform uniform, UniformType type, const float* values, int count) {
    const GLint location = uniforms[uniform];
    if (location < 0) return;
    // `count` is in elements, not floats: two of kVec4 are 8 floats.
    const std::span<const float> value(values, size_t(FloatsOf(type)) * size_t(std::max(count, 0)));
    std::vector<float>& held = sent[uniform];
    // Lengths are compared too, and `held` starts empty, so a first value is sent even if it is
    // all zeros.
    if (std::ranges::equal(held, value)) return;
    held.assign(value.begin(), value.end());
    Send(location, type, values, count);
}

Program& CPrograms::Use(const ProgramKey& key) {
    auto found = m_programs.find(key);
    // A failed build is kept as well, so it is not tried again at each use. Map entries stay in
    // place, so a returned reference stays good when other programs are added.
    if (found == m_programs.end()) found = m_programs.emplace(key, Build(key, m_state)).first;
    m_state.UseProgram(found->second.name);
    return found->second;
}

}  // namespace kit::gl
