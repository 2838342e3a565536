/*
 * Opens a new windowed target before each test and starts it with no events pending. A resize goes
 * through the real window, so its effects come by way of the message pump and the event manager.
 */
#include "tests/support/engine/render_fixture.h"

#include "engine/core/event/event_manager.h"
#include "engine/render/core/core.h"
#include "platform/window/window.h"

namespace test {

void CRenderTest::SetUp() {
    m_target = ormo::GetSystemPtr<ormo::CCore>()->CreateRenderTarget({m_width, m_height, ormo::kFormatA8R8G8B8},
                                                                     ormo::kModeWindowed);
    // A fatal failure in `SetUp` makes GoogleTest skip the test body, so tests may use `m_target`
    // unchecked.
    ASSERT_TRUE(m_target);
    m_target->PumpMessages();
    ormo::IEventSource& source = *m_target->QueryInterface<ormo::IEventSource>();
    source.SetEnabled(false);  // Forgets what opening the window has flagged.
    source.SetEnabled(true);
}

void CRenderTest::ResizeWindow(int width, int height) {
    m_target->GetWindowHandle()->PlaceWindowed({width, height}, std::nullopt);
    m_target->PumpMessages();
    // Comes after the pump, so that events raised by the window's messages are delivered before
    // this returns.
    ormo::GetSystemPtr<ormo::CEventManager>()->Tick();
}

}  // namespace test
