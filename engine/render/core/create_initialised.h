/// Making an object and running its `Init` in one step.
#pragma once

#include <utility>

#include "engine/core/object/object.h"

namespace ormo {

/// Null when the object can't be made or its `Init` answers false.
template <class T, class... Args>
OrmoPtr<T> CreateInitialised(Args&&... args) {
    OrmoPtr<T> object = CreateObject<T>();
    return object && object->Init(std::forward<Args>(args)...) ? object : nullptr;
}

/// The same with another set-up operation: `CreateAndRun(&CCamera::InitForTexture, texture)`.
template <class T, class... Parameters, class... Args>
OrmoPtr<T> CreateAndRun(bool (T::*setUp)(Parameters...), Args&&... args) {
    OrmoPtr<T> object = CreateObject<T>();
    return object && (object.Get()->*setUp)(std::forward<Args>(args)...) ? object : nullptr;
}

}  // namespace ormo
