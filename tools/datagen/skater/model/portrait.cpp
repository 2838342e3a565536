/*
 * Renders a character's model in software and lays the picture over a canvas. PaintPortrait builds
 * the dressed model, and Photograph lowers its arms, turns it a little and passes its faces to a
 * CStudio, which keeps a picture and a depth for each sample. PaintPortrait then averages blocks
 * of samples into pixels, which smooths the outline. The model, the studio and its buffers belong
 * to a single call.
 */
#include "tools/datagen/skater/model/portrait.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <limits>

#include "platform/kit/image.h"
#include "tools/datagen/skater/model/loft.h"
#include "tools/datagen/skater/model/outfit.h"

namespace datagen::skater {
namespace {

constexpr int kSamples = 3;      ///< Each way, for each pixel.
constexpr float kViewSize = 62;  ///< Centimetres.
// With a view of 62 the picture reaches down to 186 - 62 = 124 centimetres.
constexpr float kViewTop = 186;  ///< Above the ground.
constexpr float kTurnDegrees = 14;
constexpr float kArmDropDegrees = 72;
// Has to stay about one unit long, because the dot product with the normal is used as it is.
constexpr Vec3 kTowardsLight{-0.35f, 0.5f, 0.79f};
// A surface turned away from the light gets 0.62, and one that faces it gets 0.62 + 0.48 = 1.10.
constexpr float kAmbient = 0.62f;
constexpr float kDirect = 0.48f;

// Twice the signed area of the triangle that the two vectors span.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// The bind pose has the arms straight out.
void LowerArms(Vertex& vertex) {
    // The share is the weight of the bones from kLeftCollar on, so it relies on the arms' bones
    // coming last in the numbering. A full share turns by 72 degrees, which leaves an arm 18
    // degrees off the vertical; a half share turns by 36, so that the shoulder bends smoothly.
    const float side = vertex.position.x > 0 ? 1 : -1;
    float share = 0;
    for (size_t i = 0; i < vertex.bones.size(); ++i)
        share += vertex.bones[i] >= rig::kLeftCollar ? vertex.weights[i] : 0;
    const Vec3 shoulder = rig::GetBindPosition(side > 0 ? rig::kLeftUpperArm : rig::kRightUpperArm);
    const glm::mat3 turn(kit::Rotation(kAxisZ, -side * share * kArmDropDegrees));
    vertex.position = shoulder + turn * (vertex.position - shoulder);
    vertex.normal = turn * vertex.normal;
}

/// Looks along -z without perspective, and keeps the nearest surface of each sample.
class CStudio {
public:
    explicit CStudio(int size) : m_picture(size, size), m_depths(size * size, std::numeric_limits<float>::lowest()) {}

    const CCanvas& GetPicture() const { return m_picture; }

    void Draw(const Face& face, Color color, const kit::CImage* texture) {
        const auto& [a, b, c] = face.corners;
        const Vec2 pa = Project(a), pb = Project(b), pc = Project(c);
        // Picture rows grow downwards, so a face that runs anticlockwise as seen by the viewer has
        // a negative area here. Zero is dropped too, which keeps the division below sound.
        const float area = Cross(pb - pa, pc - pa);
        if (area >= 0) return;  // It faces away.

        // Clipped to the picture, so that the depth index stays in range. For a face wholly beyond
        // the right or bottom edge, the loops do not run.
        const glm::ivec2 first = glm::max(glm::min(pa, glm::min(pb, pc)), 0.0f);
        const glm::ivec2 last = glm::min(glm::max(pa, glm::max(pb, pc)), m_picture.GetSize() - 1.0f);
        for (int y = first.y; y <= last.y; ++y) {
            for (int x = first.x; x <= last.x; ++x) {
                const Vec2 point(x + 0.5f, y + 0.5f);
                // The corners' shares at the sample's centre, adding up to 1. One below zero means
                // that the sample lies outside the face.
                const Vec3 weights =
                    Vec3(Cross(pb - point, pc - point), Cross(pc - point, pa - point), Cross(pa - point, pb - point)) /
                    area;
                const auto blend = [&, &a = a, &b = b, &c = c](auto member) {
                    return a.*member * weights.x + b.*member * weights.y + c.*member * weights.z;
                };
                float& depth = m_depths[y * m_picture.GetWidth() + x];
                // A greater z is nearer to the viewer. At equal depth, the face drawn first stays.
                if (std::min({weights.x, weights.y, weights.z}) < 0 || blend(&Vertex::position).z <= depth) continue;
                depth = blend(&Vertex::position).z;
                const float light =
                    kAmbient +
                    kDirect * std::max(glm::dot(glm::normalize(blend(&Vertex::normal)), kTowardsLight), 0.0f);
                m_picture.SetPixel(x, y, Shade(texture ? Sample(*texture, blend(&Vertex::uv)) : color, light));
            }
        }
    }

private:
    Vec2 Project(const Vertex& vertex) const {
        // The point at x = 0 and y = 155 lands in the middle: 31 / 62 is half the picture either
        // way.
        return Vec2(vertex.position.x + kViewSize / 2, kViewTop - vertex.position.y) / kViewSize * m_picture.GetSize();
    }

    static Color Sample(const kit::CImage& texture, Vec2 uv) {
        const Vec2 size(texture.GetWidth(), texture.GetHeight());
        // Takes the nearest texel. A coordinate of 1 on a texture 64 wide gives 64, which is
        // clamped to 63.
        const glm::ivec2 texel = glm::clamp(uv * size, Vec2(0), size - 1.0f);
        return texture.GetPixel(texel.x, texel.y);
    }

    CCanvas m_picture;
    std::vector<float> m_depths;
};

CCanvas Photograph(const Model& model, int size) {
    CStudio studio(size);
    for (const Part& part : model.parts) {
        // Works on a copy, as the model is const. The arms come first, because LowerArms tells
        // left from right and finds the shoulders in the unturned bind pose.
        const CMeshBuilder mesh =
            CMeshBuilder().Append(part.mesh).ForEachVertex(LowerArms).Rotate(kAxisY, kTurnDegrees);
        for (const Face& face : mesh.faces) {
            const Material& material = mesh.materials[face.material];
            // Without a texture of that name, the face takes its material's plain colour.
            const auto texture = std::ranges::find(model.textures, material.texture, &Texture::name);
            studio.Draw(face, material.color, texture != model.textures.end() ? texture->image.get() : nullptr);
        }
    }
    return studio.GetPicture();
}

}  // namespace

void PaintPortrait(CCanvas& canvas, int character, int left, int top, int size) {
    const CCanvas photo = Photograph(MakeWholeModel(GetCharacter(character), /*withBoard=*/false), size * kSamples);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            kit::Vec4 sum(0);
            for (int i = 0; i < kSamples * kSamples; ++i)
                sum += ToUnit(photo.GetPixel(x * kSamples + i % kSamples, y * kSamples + i / kSamples));
            // Dividing by the summed alpha averages the covered samples alone, so the outline does
            // not darken. If opaque surface covers three of the nine, their mean colour is blended
            // in at a third. A pixel with none covered is skipped, which also avoids dividing by
            // zero.
            if (sum.a > 0) canvas.Blend(left + x, top + y, FromUnit(sum / sum.a), sum.a / (kSamples * kSamples));
        }
    }
}

}  // namespace datagen::skater
