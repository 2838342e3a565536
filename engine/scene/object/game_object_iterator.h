/// The depth-first walk over game objects. It keeps what it stands on alive, and reads an object's children only when
/// it reaches them. Objects that join the top level during the walk are not met.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/scene/object/igame_object.h"

namespace ormo {

class CGameObjectIterator : public virtual IGameObjectIterator {
public:
    /// The object, then its descendants.
    void Init(IGameObject* object);
    /// Each object of the sequence with its descendants.
    void InitFromSequence(CGameObjectSeq& objects);
    /// The same for every loaded region.
    void InitFromScene(const IObjectSceneFile& scene);

    OrmoPtr<IGameObject> Next() override;

private:
    struct Root {
        OrmoPtr<IGameObject> object;
        OrmoPtr<CGameObjectSeq> source;  ///< Null for a single object.
        uint32_t index = 0;              ///< Where it stood in the source.

        [[nodiscard]] bool IsStillThere() const {
            return !source || source->Get(index) == object || source->Contains(object);
        }
    };

    /// The place among one object's children.
    struct Level {
        explicit Level(OrmoPtr<CGameObjectSeq> objects) : children(std::move(objects)), walk(children->begin()) {}

        OrmoPtr<CGameObjectSeq> children;
        CGameObjectSeq::Walk walk;
    };

    OrmoPtr<IGameObject> NextDescendant();
    OrmoPtr<IGameObject> NextRoot();

    std::vector<Root> m_roots;
    size_t m_nextRoot = 0;
    std::deque<Level> m_levels;
    OrmoPtr<IGameObject> m_current;
};

}  // namespace ormo
