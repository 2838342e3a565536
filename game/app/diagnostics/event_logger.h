/// "/EVENTLOG": one line for each named game event, with the time and the first player's position, in a dated file in
/// the user's data folder. A file that can't be opened leaves it silent.
#pragma once

#include "engine/core/event/event_subscription.h"
#include "game/base/fwd.h"
#include "platform/os/file.h"

namespace zb_skateboarding {

class CEventLogger : public virtual IObject {
public:
    bool Open();
    int32_t OnEvent(const Event& event);

private:
    platform::CFile m_file;
    double m_lastFlush = 0;
    CEventSubscription m_subscription;
};

}  // namespace zb_skateboarding
