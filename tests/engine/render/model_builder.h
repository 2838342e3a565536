/// Small models, textures and animations for the renderer's tests.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/skeletal/hierarchical_animation_data.h"
#include "engine/render/core/core.h"
#include "engine/render/core/create_initialised.h"
#include "engine/render/core/iframe.h"
#include "engine/render/model/blend_dff.h"
#include "engine/render/model/iclump.h"
#include "platform/kit/anim/animation.h"
#include "platform/kit/atomic.h"
#include "platform/kit/clump.h"
#include "platform/kit/geometry.h"
#include "platform/kit/hierarchy.h"
#include "platform/kit/raster.h"
#include "platform/kit/skin.h"

namespace ormo {

constexpr kit::Color kRed{255, 0, 0, 255};
constexpr kit::Color kGreen{0, 255, 0, 255};
constexpr kit::Color kBlue{0, 0, 255, 255};

// Looks the core up on each call and keeps nothing, so a test that puts its own core in place gets
// that one from here and from Instance.
inline OrmoPtr<ICore> Core() {
    return GetSystemPtr<CCore>();
}

// One colour throughout, so a drawn surface shows it whatever part of the texture is sampled.
inline std::shared_ptr<kit::CTexture> FlatTexture(std::string_view name, kit::Color color = kit::kWhite) {
    const auto raster = kit::CRaster::Create({.width = 4, .height = 4});
    raster->Clear(color);
    return std::make_shared<kit::CTexture>(raster, name);
}

/// A square in the plane z = 0 that faces +Z. Its corners are bottom left, bottom right, top right and top left.
inline std::shared_ptr<kit::CGeometry> Square(float halfSize, std::shared_ptr<kit::CTexture> texture = nullptr,
                                              uint32_t extraFlags = 0) {
    auto geometry = kit::CGeometry::Create(
        4, 2, kit::kGeometryPositions | kit::kGeometryTextured | kit::kGeometryNormals | extraFlags);
    const kit::Vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (size_t index = 0; index < 4; ++index) {
        geometry->GetPositions()[index] = {corners[index] * halfSize, 0};
        geometry->GetNormals()[index] = {0, 0, 1};
        // v runs downwards while y runs up: the bottom left corner (-1, -1) gets (0, 1), and the
        // top right corner (1, 1) gets (1, 0).
        geometry->GetTexCoords()[index] = {(1 + corners[index].x) / 2, (1 - corners[index].y) / 2};
    }
    // Both triangles run anticlockwise seen from +Z, which agrees with the normals, and they share
    // the diagonal between corners 0 and 2.
    geometry->GetTriangles()[0].vertices = {0, 1, 2};
    geometry->GetTriangles()[1].vertices = {2, 3, 0};
    geometry->AddMaterial(std::make_shared<kit::CMaterial>());
    // Without a texture the material stays plain, though the mesh still has its texture
    // coordinates.
    geometry->GetMaterials()[0]->texture = std::move(texture);
    return geometry;
}

// One mesh for Assemble, with its place relative to the clump's root. Pieces may share a geometry,
// since it is held by shared pointer.
struct Piece {
    std::shared_ptr<kit::CGeometry> geometry;
    kit::Vec3 position{0.0f};
    int nodeId = kit::CFrame::kNoNodeId;
};

// The position is relative to the parent. The parent keeps the frame alive, so a caller may ignore
// the result or use it to hang further frames below.
inline std::shared_ptr<kit::CFrame> AddFrame(kit::CFrame& parent, const kit::Vec3& position, int nodeId) {
    auto frame = std::make_shared<kit::CFrame>();
    frame->SetMatrix(kit::Translation(position));
    frame->SetNodeId(nodeId);
    parent.AddChild(frame);
    return frame;
}

inline std::shared_ptr<kit::CClump> Assemble(const std::vector<Piece>& pieces) {
    auto clump = std::make_shared<kit::CClump>(std::make_shared<kit::CFrame>());
    for (const Piece& piece : pieces) {
        // Each piece gets a frame of its own under the root, so moving one leaves the others, and
        // moving the root moves them all.
        clump->AddAtomic(
            std::make_shared<kit::CAtomic>(piece.geometry, AddFrame(*clump->GetFrame(), piece.position, piece.nodeId)));
    }
    return clump;
}

// These ids tie frames to hierarchy nodes: Figure gives the same number to a bone's frame and to
// its node, and the two must stay equal.
constexpr int kHipId = 100;
constexpr int kHeadId = 101;
// Also the height of the head above the hip, so the mesh, the head's bind matrix, its frame and
// the keys of Lean all have to use it.
constexpr float kFigureHalfSize = 20;

/// A green square on two bones: the hip, at the origin, holds its bottom edge, and the head above it its top edge.
inline std::shared_ptr<kit::CClump> Figure(uint32_t extraFlags = 0) {
    const auto skin = std::make_shared<kit::CSkin>();
    // In the order of Square's corners: the two bottom ones follow bone 0, the hip, and the two
    // top ones bone 1, the head, each with full weight.
    skin->vertexBones = {{0}, {0}, {1}, {1}};
    skin->vertexWeights.assign(4, {1, 0, 0, 0});
    // The head's matrix undoes its place at rest: a top corner at y = 20 becomes 0 relative to the
    // head, and the head's frame puts it back at 20. The unposed figure therefore looks just like
    // the square.
    skin->inverseBindMatrices = {kit::kIdentity, kit::Translation({0, -kFigureHalfSize, 0})};
    skin->FindUsedBones();
    const auto body = Square(kFigureHalfSize, FlatTexture("skin", kGreen), extraFlags);
    EXPECT_TRUE(body->SetSkin(skin));

    auto clump = Assemble({{body}});
    const auto hip = AddFrame(*clump->GetFrame(), {0, 0, 0}, kHipId);
    AddFrame(*hip, {0, kFigureHalfSize, 0}, kHeadId);
    // The nodes' indices 0 and 1 are the bone numbers used by the skin above.
    hip->SetHierarchy(std::make_shared<kit::CHierarchy>(
        std::vector<kit::HierarchyNode>{{kHipId, 0, 0}, {kHeadId, 1, kit::kNodePop}}));
    return clump;
}

/// Moves a Figure's head sideways by `distance` in one second.
inline OrmoPtr<IAnimationData> Lean(float distance) {
    const auto key = [](float time, const kit::Vec3& place) { return kit::StandardKey{time, {.translation = place}}; };
    // One track per bone in the hierarchy's order, hip first. A key holds the bone's whole place
    // relative to its parent, not an offset, so the head's keys repeat its height; without it the
    // head would drop onto the hip. Lean(10) ends with the head at (10, 20, 0).
    const std::vector<kit::StandardKey> tracks[] = {
        {key(0, {0, 0, 0}), key(1, {0, 0, 0})},
        {key(0, {0, kFigureHalfSize, 0}), key(1, {distance, kFigureHalfSize, 0})}};
    return CreateInitialised<CHierarchicalAnimationData>("lean",
                                                         kit::CAnimation::Create(kit::InterleaveTracks(tracks), 1));
}

inline OrmoPtr<CBlendDff> Model(std::shared_ptr<kit::CClump> clump) {
    return CreateAndRun(&CBlendDff::InitWithClump, std::move(clump), "", false);
}

/// A running clump that shows the model.
inline OrmoPtr<IClump> Instance(IDff* model, const CVector3& position = {}) {
    OrmoPtr<IClump> clump = Core()->CreateClump();
    clump->SetDff(model);
    // Replacing sets the place outright, whatever the frame held before.
    clump->GetFrame()->Translate(position, kCombineReplace);
    clump->Run();
    return clump;
}

}  // namespace ormo
