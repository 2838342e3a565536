/// A small factory of scene-element sequences and simple state machines. It holds nothing.
#pragma once

#include "engine/core/container/sequence.h"
#include "engine/core/event/scene_element.h"
#include "engine/core/system/registry.h"
#include "engine/core/system/simple_state_machine.h"

namespace ormo {

using CSceneElementSeq = CInterfaceSeqImpl2<ISceneElement>;

class ISceneManager : public virtual IObject {
public:
    static constexpr SystemId kSystemId = kSystemSceneManager;

    virtual OrmoPtr<CSceneElementSeq> CreateSceneElementSeq() = 0;
    /// An empty machine that hands `context` to the states that `factory` makes.
    virtual OrmoPtr<ISimpleStateMachine> CreateStateMachine(IObject* context, ISimpleStateFactory* factory) = 0;
};

class CSceneManager : public virtual ISceneManager {
public:
    OrmoPtr<CSceneElementSeq> CreateSceneElementSeq() override { return CreateObject<CSceneElementSeq>(); }
    OrmoPtr<ISimpleStateMachine> CreateStateMachine(IObject* context, ISimpleStateFactory* factory) override {
        const auto machine = CreateObject<CSimpleStateMachine>();
        return machine && machine->Init(context, factory) ? machine : nullptr;
    }
};

}  // namespace ormo
