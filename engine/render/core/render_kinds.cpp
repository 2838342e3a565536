/*
 * Both accessors go through one function-local table, so filling and reading meet in the same
 * object.
 */
#include "engine/render/core/render_kinds.h"

namespace ormo {
namespace {

CKindTable<RenderKinds>& GetTable() {
    // Constructed on first use, so no static initialisation order matters.
    static CKindTable<RenderKinds> table("render's table of kinds");
    return table;
}

}  // namespace

const RenderKinds& GetRenderKinds() {
    return GetTable().Read();
}

RenderKinds& GetRenderKindsToFill() {
    return GetTable().Fill();
}

}  // namespace ormo
