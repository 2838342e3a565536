/*
 * Walks game objects depth first with an explicit stack instead of recursion. The Init methods
 * queue roots, and Next goes on below the current object before it takes the next root. The stack
 * holds one level for each ancestor on the way down, and is empty whenever a new root starts.
 */
#include "engine/scene/object/game_object_iterator.h"

#include "engine/scene/file/iobject_scene_file.h"

namespace ormo {

void CGameObjectIterator::Init(IGameObject* object) {
    if (object) m_roots.push_back({object});
}

void CGameObjectIterator::InitFromSequence(CGameObjectSeq& objects) {
    uint32_t index = 0;
    for (const auto& object : objects) m_roots.push_back({object, &objects, index++});
}

void CGameObjectIterator::InitFromScene(const IObjectSceneFile& scene) {
    for (const auto regions = scene.GetRegions(); const auto& region : *regions) {
        if (region->GetState() == kRegionLoaded) InitFromSequence(*region->GetObjects());
    }
}

OrmoPtr<IGameObject> CGameObjectIterator::Next() {
    const OrmoPtr<IGameObject> descendant = m_current ? NextDescendant() : nullptr;
    return m_current = descendant ? descendant : NextRoot();
}

OrmoPtr<IGameObject> CGameObjectIterator::NextDescendant() {
    m_levels.emplace_back(m_current->GetChildren());
    // A leaf pushes an empty level, which is popped at once. If A has the children B and C and B
    // is a leaf, popping B's level steps A's walk on from B to C.
    while (!(m_levels.back().walk != std::default_sentinel)) {
        m_levels.pop_back();
        if (m_levels.empty()) return nullptr;
        ++m_levels.back().walk;
    }
    return *m_levels.back().walk;
}

OrmoPtr<IGameObject> CGameObjectIterator::NextRoot() {
    while (m_nextRoot < m_roots.size()) {
        const Root& root = m_roots[m_nextRoot++];
        // A root that was removed from its sequence since Init is passed over, together with its
        // descendants.
        if (root.IsStillThere()) return root.object;
    }
    return nullptr;
}

}  // namespace ormo
