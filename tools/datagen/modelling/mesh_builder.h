/// Meshes out of simple shapes. Every operation changes the whole mesh and can be chained, so finish a piece and then
/// append it to the rest. A CMeshBuilder is a Mesh, and goes as it is into a `Part` or a `World`.
///
///     CMeshBuilder park;
///     park.Append(MakeBox({-100, 0, -50}, {100, 40, 50}).SetMaterial({.texture = "concrete"}).MapBox(200));
///     park.Append(MakeTube({-100, 60, 0}, {100, 60, 0}, 3).SetMaterial({.color = Rgb(0xD03020)}));
///     park.BakeLight({1, 2, 1}, Rgb(0x909080), Rgb(0x707080));
///
/// Shapes come lit, with normals, texture coordinates from 0 to 1, and one plain white material.
#pragma once

#include <functional>
#include <vector>

#include "tools/datagen/formats/mesh.h"
#include "tools/datagen/modelling/color.h"

namespace datagen {

class CMeshBuilder : public Mesh {
public:
    /// Counter-clockwise. Faces without area are left out.
    CMeshBuilder& AddFace(const Vertex& a, const Vertex& b, const Vertex& c, const Material& material = {});
    CMeshBuilder& AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d,
                          const Material& material = {});
    /// Equal materials are shared. An empty mesh also takes on the shading of `other`.
    CMeshBuilder& Append(const Mesh& other, const Matrix& transform = kit::kIdentity);

    /// Faces stay outward, also under a mirroring.
    CMeshBuilder& Transform(const Matrix& matrix);
    CMeshBuilder& Translate(const Vec3& offset) { return Transform(kit::Translation(offset)); }
    /// Counter-clockwise about an axis through the origin.
    CMeshBuilder& Rotate(const Vec3& axis, float degrees) { return Transform(kit::Rotation(axis, degrees)); }
    CMeshBuilder& Scale(const Vec3& factors) { return Transform(kit::Scaling(factors)); }
    /// Inside out, as for a room or a sky.
    CMeshBuilder& Flip();
    /// Adds the back of every face.
    CMeshBuilder& MakeTwoSided();
    CMeshBuilder& ForEachVertex(const std::function<void(Vertex&)>& change);

    CMeshBuilder& SetMaterial(const Material& material);
    /// Only for the faces whose normal `isWanted` accepts, such as the top of a box.
    CMeshBuilder& SetMaterial(const Material& material, const std::function<bool(const Vec3& normal)>& isWanted);
    CMeshBuilder& SetShading(Shading newShading);
    /// Vertex colours show only in a prelit mesh, or through `BakeLight`.
    CMeshBuilder& SetColor(Color color);
    /// Multiplies the vertex colours by a sun and an ambient light, and makes the mesh prelit.
    CMeshBuilder& BakeLight(const Vec3& towardsSun, Color sun, Color ambient);

    /// Projects the texture: its top-left corner lies at `origin`, and it spans `across` and `down` once.
    CMeshBuilder& MapPlanar(const Vec3& origin, const Vec3& across, const Vec3& down);
    /// Projects it along whichever axis each face turns to most, upright on walls, repeating every `tileSize`.
    CMeshBuilder& MapBox(float tileSize);
    /// Moves the coordinates 0 to 1 onto this rectangle: a cell of an atlas, or several repeats.
    CMeshBuilder& MapInto(Vec2 uvMin, Vec2 uvMax);

    CMeshBuilder& FlatNormals();
    /// Faces that meet at a corner share their normal there, unless the angle between them is larger than this.
    CMeshBuilder& SmoothNormals(float creaseDegrees = 60.0f);

    /// Every vertex follows one bone.
    CMeshBuilder& BindTo(int bone);
    /// Vertices follow `fromBone` at `from` and `toBone` at `to`, and a mix of both in between: a joint that bends.
    CMeshBuilder& BindBetween(int fromBone, const Vec3& from, int toBone, const Vec3& to);

    kit::Box GetBounds() const { return datagen::GetBounds(faces); }

private:
    uint32_t FindOrAddMaterial(const Material& material);
};

/// Of unit length.
Vec3 GetNormal(const Face& face);

/// The corners as the front sees them, from the bottom left, counter-clockwise.
CMeshBuilder MakeQuad(const Vec3& bottomLeft, const Vec3& bottomRight, const Vec3& topRight, const Vec3& topLeft);
/// Any sheet: `getPosition(uv)` at the corners of a grid over the texture, whose front is where the picture reads
/// right. Ground that faces up has u along +x and v along +z.
CMeshBuilder MakeSurface(int columns, int rows, const std::function<Vec3(Vec2 uv)>& getPosition);
/// The whole texture is on each side.
CMeshBuilder MakeBox(const Vec3& min, const Vec3& max);
/// A flat shape in the xy plane that faces +z. The outline may be concave and wound either way.
CMeshBuilder MakePolygon(std::vector<Vec2> outline);
/// That shape as a solid from z = 0 to z = `depth`, such as a ramp or stairs. Gentle bends are shaded smoothly.
CMeshBuilder MakeExtrusion(std::vector<Vec2> outline, float depth);
/// Turns a profile of (radius, height) points about the y axis. Listed from the bottom up, its faces point outward;
/// begin and end at radius 0 to close it. The texture's middle faces +z.
CMeshBuilder MakeLathe(const std::vector<Vec2>& profile, int sides = 16);
/// Closed, standing on the origin.
CMeshBuilder MakeCylinder(float radius, float height, int sides = 16);
/// A closed cylinder between two points, such as a rail.
CMeshBuilder MakeTube(const Vec3& from, const Vec3& to, float radius, int sides = 8);
/// Around the origin.
CMeshBuilder MakeSphere(float radius, int sides = 16);

/// For outlines and profiles: `steps` + 1 points on a circle. 0 degrees is towards +x and 90 towards +y.
std::vector<Vec2> MakeArc(Vec2 centre, float radius, float fromDegrees, float toDegrees, int steps);

}  // namespace datagen
