/// The flags and indexes that scene files store with every object, in the order in which both forms store them.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/scene/object/igame_object.h"

namespace ormo {

// One entry of the settings table. Plain function pointers let code read or write a setting
// without knowing its type, with int32_t as the common form.
struct ObjectSetting {
    std::string_view name;
    // True when the getter returns bool; the value is then 0 or 1.
    bool isFlag;
    int32_t (*get)(const IGameObject&);
    void (*set)(IGameObject&, int32_t);
};

template <auto Get, auto Set>
constexpr ObjectSetting MakeObjectSetting(std::string_view name) {
    // IsVisible returns bool and makes a flag, GetMirrorLOD returns int32_t and doesn't. Get and
    // Set are template arguments, so the lambdas capture nothing and convert to function pointers.
    return {name, std::is_same_v<std::invoke_result_t<decltype(Get), IGameObject>, bool>,
            [](const IGameObject& object) -> int32_t { return (object.*Get)(); },
            [](IGameObject& object, int32_t value) { (object.*Set)(value); }};
}

// The order is part of the file format. WriteXml also splits the table by position, so "visible"
// and "active" must stay the first two.
inline constexpr ObjectSetting kObjectSettings[] = {
    MakeObjectSetting<&IGameObject::IsVisible, &IGameObject::SetVisible>("visible"),
    MakeObjectSetting<&IGameObject::IsActive, &IGameObject::SetActive>("active"),
    MakeObjectSetting<&IGameObject::GetRenderListIdx, &IGameObject::SetRenderListIdx>("renderListIdx"),
    MakeObjectSetting<&IGameObject::IsMirrored, &IGameObject::SetMirrored>("isMirrored"),
    MakeObjectSetting<&IGameObject::GetMirrorLOD, &IGameObject::SetMirrorLOD>("mirrorLOD"),
    MakeObjectSetting<&IGameObject::GetMirrorRenderListIdx, &IGameObject::SetMirrorRenderListIdx>(
        "mirrorRenderListIdx"),
    MakeObjectSetting<&IGameObject::GetAddToWorld, &IGameObject::SetAddToWorld>("addToWorld"),
    MakeObjectSetting<&IGameObject::GetAttachToParentFrame, &IGameObject::SetAttachToParentFrame>(
        "attachToParentFrame"),
};

}  // namespace ormo
