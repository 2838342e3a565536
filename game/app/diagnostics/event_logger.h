/// "/EVENTLOG": one line for each named game event, with the time and the first player's position, in a dated file in
/// the user's data folder. A file that can't be opened leaves it silent, as does one that stops taking lines (a full
/// disk): each is told once.
#pragma once

#include <string>

#include "engine/core/event/event_subscription.h"
#include "game/base/fwd.h"
#include "platform/os/file.h"

namespace zb_skateboarding {

class CEventLogger : public virtual IObject {
public:
    /// Closes the file, telling of lines that failed to reach it then.
    ~CEventLogger() override;

    /// Never fails: a log that can't be written is said, and the game goes on without it.
    void Open();
    /// The same with a file of the caller's.
    void OpenAt(const std::string& path);
    int32_t OnEvent(const Event& event);

private:
    /// Tells why the file stopped taking lines, and lets go of it.
    void GiveUp();

    platform::CFile m_file;
    std::string m_path;
    double m_lastFlush = 0;
    CEventSubscription m_subscription;
};

}  // namespace zb_skateboarding
