/*
 * Decides from material and geometry together whether a surface is blended.
 */
#include "platform/kit/material.h"

#include "platform/kit/geometry.h"
#include "platform/kit/raster.h"

namespace kit {

bool CMaterial::IsTranslucentIn(const CGeometry& geometry) const {
    // A texture without a raster adds no translucency.
    return (color.a != kOpaque && (geometry.GetFlags() & kGeometryModulateColor)) ||
           (texture && texture->raster && texture->raster->HasAlpha()) || geometry.HasVertexAlpha();
}

}  // namespace kit
