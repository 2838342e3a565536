/// Game controllers. Main thread only. They report nothing while the program's window lacks the focus.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/window/subsystem.h"

union SDL_Event;

namespace platform {

struct StickMoved {
    int stick = 0;  ///< 0 left, 1 right.
    bool vertical = false;
    float value = 0;  ///< -1 (left or up) to 1.
};

struct HatMoved {
    int hat = 0;
    int x = 0;  ///< -1 left, 0 or 1 right.
    int y = 0;  ///< -1 down, 0 or 1 up.
};

struct PadButtonChanged {
    int button = 0;  ///< As the controller numbers them.
    bool down = false;
};

using PadEvent = std::variant<StickMoved, HatMoved, PadButtonChanged>;

class CGamepad {
public:
    /// Changes kept between two reads. Movements of one axis that follow each other count as one.
    static constexpr size_t kBufferSize = 32;

    /// Every controller that is attached now.
    static std::vector<std::unique_ptr<CGamepad>> OpenAll();
    ~CGamepad();

    /// Empty when the controller has none.
    std::string GetName() const;
    /// The changes since the last read, in order; valid until the next.
    std::span<const PadEvent> Read();

private:
    explicit CGamepad(int deviceIndex);

    static int Watch(void* self, SDL_Event* event);
    void FindSticks(int deviceIndex);
    void OnAxis(int axis, int position);
    void Keep(const PadEvent& event);

    CSubsystem m_subsystem{CSubsystem::kGamepads};
    int m_id = -1;
    std::array<int, 4> m_stickAxes = {0, 1, 2, 3};  // left x and y, right x and y
    std::vector<PadEvent> m_pending;
    std::vector<PadEvent> m_read;
};

}  // namespace platform
