/*
 * Draws a list of weakly held objects, sorted far to near first if a flag asks for it and there is
 * a camera. Sorting computes fresh keys from the camera's position, then each living object is
 * drawn either plainly or as a mirror image.
 */
#include "engine/scene/file/render_list.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/core/bounds.h"
#include "engine/render/core/icamera.h"
#include "engine/render/core/iframe.h"
#include "engine/render/world/ilight.h"
#include "engine/render/world/iworld.h"
#include "engine/scene/file/object_scene_file.h"

namespace ormo {
namespace {

// Goes through the drawn object's scene, since the list doesn't know which scene it belongs to.
OrmoPtr<IWorld> FindLevelWorld(const IGameObject& object) {
    const OrmoPtr<IObjectSceneFile> scene = object.GetSceneFile();
    return scene ? GetWorldOf(scene->FindObject("World_Node")) : nullptr;
}

/// The directional lights would shine on a mirror image from the wrong side.
void RenderMirrorImage(IGameObject& object, IWorld* world, ICamera* camera) {
    if (world) world->DetachLightsOfType(kLightDirectional);
    object.RenderMirrored(camera);
    if (world) world->AttachLightsOfType(kLightDirectional);
}

}  // namespace

void CRenderList::Add(IGameObject* object, Mode mode) {
    m_entries.Append({object, mode});
}

void CRenderList::Remove(const IGameObject* object) {
    m_entries.RemoveFirst([&](const Entry& entry) { return entry.object.Lock() == object; });
}

void CRenderList::Render(ICamera* camera) {
    if (camera && (m_uFlags & (kSortByBoxCentre | kSortByPosition))) Sort(*camera);

    // Looked up at the first mirror image and then reused, so a list without any does no search by
    // name.
    OrmoPtr<IWorld> world;
    for (const Entry entry : m_entries) {
        const OrmoPtr<IGameObject> object = entry.object.Lock();
        // An expired entry is passed over but stays in the list.
        if (!object) continue;
        if (entry.mode == kObject) {
            object->RenderComponents(camera);
        } else {
            if (!world) world = FindLevelWorld(*object);
            RenderMirrorImage(*object, world, camera);
        }
    }
}

void CRenderList::Sort(const ICamera& camera) {
    ComputeSortKeys(camera.GetFrame()->GetMatrix().GetPos());
    // Larger keys come first: 4, 25, 9 becomes 25, 9, 4. Entries with equal keys may change
    // places.
    std::ranges::sort(m_entries.Items(), std::greater(), &Entry::distanceSquared);
}

void CRenderList::ComputeSortKeys(const CVector3& eye) {
    for (Entry& entry : m_entries.Items()) {
        const OrmoPtr<IGameObject> object = entry.object.Lock();
        if (!object) continue;
        // Position wins if both flags are set, and also serves objects without a box.
        const OrmoPtr<IBox> box = m_uFlags & kSortByPosition ? nullptr : object->GetBoundingBox(0);
        const float key = eye.DistanceSquared(box ? box->GetCentre() : object->GetFrame()->GetMatrix().GetPos());
        // A key that compares with nothing would derail the sort.
        entry.distanceSquared = std::isnan(key) ? 0 : key;
    }
}

}  // namespace ormo
