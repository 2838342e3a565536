/// A layer of the first player's input that shuts out everything below it, and that never outlives its owner.
#pragma once

#include <string_view>

#include "game/base/input/action_map.h"

namespace zb_skateboarding {

class CInputHold {
public:
    explicit CInputHold(std::string_view name) : m_map(CreateObject<CActionMap>(name)) {}
    CInputHold(const CInputHold&) = delete;
    CInputHold& operator=(const CInputHold&) = delete;
    ~CInputHold() { Release(); }

    void Bind(ActionId action, CActionFunctor* press, CActionFunctor* release);
    void Take();
    /// Wherever the layer lies by now: a pause menu or the level's intro may have put another above it.
    void Release();

private:
    OrmoPtr<CActionMap> m_map;
    bool m_held = false;
};

}  // namespace zb_skateboarding
