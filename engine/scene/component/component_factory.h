/// Creates components by kind. The object warehouse owns the one factory.
#pragma once

#include "engine/scene/component/icomponent.h"

namespace ormo {

class IComponentFactory : public virtual IObject {
public:
    /// Null for a number that is no kind, for the built-in kinds, and when the component refuses its Init.
    virtual OrmoPtr<IComponent> CreateComponent(ComponentKind kind, IGameObject* owner, bool detached) = 0;
};

class CComponentFactory : public virtual IComponentFactory {
public:
    OrmoPtr<IComponent> CreateComponent(ComponentKind kind, IGameObject* owner, bool detached) override;
};

}  // namespace ormo
