/*
 * Builds small meshes and colours them by passing mesh builders by value from one helper to the
 * next, so that calls can be nested.
 */
#include "tools/datagen/levels/common/trinkets.h"

#include "tools/datagen/formats/model.h"

namespace datagen::levels {

CMeshBuilder Shaded(CMeshBuilder mesh, Color color) {
    return mesh.SetColor(color).BakeLight({-0.4f, 0.8f, -0.5f}, Rgb(0x605848), Rgb(0xBCC0CC));
}

CMeshBuilder Glowing(CMeshBuilder mesh, Color color) {
    // The vertices carry the hue and the white material the alpha.
    return mesh.SetColor({color.r, color.g, color.b})
        .SetMaterial({.color = Rgb(0xFFFFFF, color.a)})
        .SetShading(Shading::kPrelit);
}

CMeshBuilder MakeCutout(const std::vector<Vec2>& outline, float depth) {
    return MakeExtrusion(outline, depth).Translate({0, 0, -depth / 2});
}

CMeshBuilder MakeRing(float radius, float thickness, int sides) {
    return MakeLathe(MakeArc({radius, 0}, thickness, 0, 360, 4), sides).SmoothNormals(100);
}

CMeshBuilder MakeStar(float radius, float depth) {
    std::vector<Vec2> outline = MakeArc({0, 0}, radius, 90, 450, 10);
    // The outline starts straight up and steps by 36 degrees; pulling in every second point leaves
    // five tips.
    for (size_t i = 1; i < outline.size(); i += 2) outline[i] *= 0.48f;
    return MakeCutout(outline, depth);
}

Bytes EncodeMesh(const Mesh& mesh) {
    return EncodeDff({.parts = {{.mesh = mesh, .solid = false}}});
}

}  // namespace datagen::levels
