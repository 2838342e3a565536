/*
 * Writes named game events to a text file as they happen. Open chooses a path and hands it to
 * OpenAt, which makes the file, writes the first line and subscribes to four classes of events;
 * OnEvent then adds a line for each event that has a name. Whether m_file is open is the state
 * that steers the rest: once GiveUp has closed it, OnEvent lets events pass unlogged and the
 * destructor has nothing left to close.
 */
#include "game/app/diagnostics/event_logger.h"

#include <cmath>
#include <span>
#include <string>

#include "engine/core/io/byte_reader.h"
#include "engine/core/io/text.h"
#include "game/app/skateboarding_app.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/game_events.h"
#include "game/physics/skater_physics.h"
#include "game/save/storage/user_data_folder.h"
#include "game/skater/player_skater.h"
#include "platform/os/clock.h"

namespace zb_skateboarding {
namespace {

constexpr std::string_view kFirstLine = "Aug 26 2005\n";
// In seconds of game time, the clock that OnEvent stamps its lines with.
constexpr double kSecondsBetweenFlushes = 5;

// The number is a double so that FindName can serve both the integer event types and the power-up
// held in an event's floating-point value. Integers of 32 bits fit a double exactly, so comparing
// with == is sound.
struct Name {
    double number;
    const char* text;
};

// Each list macro calls ZB_NAME for its entries. "#id" gives the identifier as it is spelled, so
// the log shows the name of the constant and not its number.
#define ZB_NAME(name, id) {id, #name},
constexpr Name kSkaterEvents[] = {ZB_SKATER_EVENTS(ZB_NAME)};
constexpr Name kHudEvents[] = {ZB_HUD_EVENTS(ZB_NAME)};
constexpr Name kChallengeEvents[] = {ZB_CHALLENGE_EVENTS(ZB_NAME)};
constexpr Name kLevelEvents[] = {{LEVEL_EVENT_WELCOME, "LEVEL_EVENT_WELCOME"}};
constexpr Name kPowerUps[] = {ZB_POWER_UPS(ZB_NAME)};
#undef ZB_NAME

struct LoggedClass {
    const char* name;
    std::span<const Name> types;
};

/// From CLASS_SKATER on.
constexpr LoggedClass kClasses[] = {{"CLASS_SKATER", kSkaterEvents},
                                    {"CLASS_HUD", kHudEvents},
                                    {"CLASS_CHALLENGE", kChallengeEvents},
                                    {"CLASS_LEVEL", kLevelEvents}};

/// Empty for a number without a name.
const char* FindName(std::span<const Name> names, double number) {
    for (const Name& name : names) {
        if (name.number == number) return name.text;
    }
    return "";
}

// Gives the power-up's name or the text an event carries, and an empty string for other events or
// a missing payload. The pointer may lead into the event's own string, so it must not be kept
// longer than the event. The value is cut to a whole number before the search: 3.7 finds the
// power-up numbered 3.
const char* GetExtraText(const Event& event) {
    if (event.Is(CLASS_SKATER, SKATER_EVENT_GET_POWERUP) || event.Is(CLASS_SKATER, SKATER_EVENT_USE_POWERUP)) {
        return FindName(kPowerUps, std::trunc(event.value));
    }
    const bool isNamed = event.Is(CLASS_SKATER, SKATER_EVENT_START_TRICK) ||
                         event.Is(CLASS_CHALLENGE, CHALLENGE_EVENT_ISSUE) ||
                         event.Is(CLASS_CHALLENGE, CHALLENGE_EVENT_ACCEPT);
    const std::string* name = isNamed ? GetPayload<std::string>(event) : nullptr;
    return name ? name->c_str() : "";
}

}  // namespace

void CEventLogger::Open() {
    // With a file already open, OpenAt skips making one and only subscribes.
    if (m_file.IsOpen()) return OpenAt(m_path);
    const platform::CalendarTime now = platform::GetLocalTime();
    // The fields are padded with zeros and run from year to second, so that sorting the files by
    // name sorts them by time.
    const std::string name =
        Format("%04d-%02d-%02d-%02d%02d%02d.log", now.year, now.month, now.day, now.hour, now.minute, now.second);
    std::string why;
    const std::string folder = GetUserDataFolder(true, &why);
    // The two are joined as they are, so the folder has to end in a separator.
    if (!folder.empty()) return OpenAt(folder + name);
    ReportProblem("The event log cannot be written: " + why + '.');
    m_subscription.Subscribe({CLASS_SKATER, CLASS_HUD, CLASS_CHALLENGE, CLASS_LEVEL}, this);
}

void CEventLogger::OpenAt(const std::string& path) {
    if (!m_file.IsOpen()) {
        m_path = path;
        if (!m_file.Open(path, platform::CFile::kWrite)) {
            ReportProblem("The event log cannot be written: \"" + path +
                          "\" could not be made: " + m_file.DescribeFailure() + '.');
        } else if (m_file.Write(AsBytes(kFirstLine)) != kFirstLine.size()) {
            GiveUp();
        }
        m_lastFlush = 0;
    }
    m_subscription.Subscribe({CLASS_SKATER, CLASS_HUD, CLASS_CHALLENGE, CLASS_LEVEL}, this);
}

CEventLogger::~CEventLogger() {
    // Closing can fail on lines that were still waiting to be written. A log that GiveUp has
    // closed is passed over here, so its failure isn't told twice.
    if (m_file.IsOpen() && !m_file.Close()) {
        ReportProblem("The event log \"" + m_path + "\" lost its last lines: " + m_file.DescribeFailure() + '.');
    }
}

// The failure is described before the file is closed, so that the message tells of the write or
// flush that failed.
void CEventLogger::GiveUp() {
    ReportProblem("The event log \"" + m_path + "\" stops here: " + m_file.DescribeFailure() + '.');
    // The problem is told above; the log stops either way.
    (void)m_file.Close();
}

// Returns kEventPassed on every path, so that logging an event doesn't keep it from other
// listeners.
int32_t CEventLogger::OnEvent(const Event& event) {
    // The table is indexed without a check. This holds as long as the four classes are numbered in
    // the table's order without gaps and no others are subscribed to; a new class needs an entry
    // here and a place in both Subscribe calls.
    const LoggedClass& loggedClass = kClasses[event.eventClass - CLASS_SKATER];
    const char* type = FindName(loggedClass.types, event.eventType);
    if (!*type || !m_file.IsOpen()) return kEventPassed;

    const double time = App().GetGameTime();
    // A welcome at 12.5 seconds begins "12.500000: CLASS_LEVEL LEVEL_EVENT_WELCOME", followed by
    // two blanks because its extra text is empty. Without a skater the line ends there, with no
    // position.
    std::string line = Format("%lf: %s %s %s ", time, loggedClass.name, type, GetExtraText(event));
    if (const CPlayerSkater* skater = App().Find<CPlayerSkater>()) {
        const CVector3& position = skater->GetPhysics().GetPosition();
        line += Format("(%.1f, %.1f, %.1f)", position.x, position.y, position.z);
    }
    line += '\n';
    bool written = m_file.Write(AsBytes(line)) == line.size();
    // The test runs only when an event arrives. After a flush at 10, an event at 15 doesn't flush
    // yet, but one at 15.1 does.
    if (written && m_lastFlush + kSecondsBetweenFlushes < time) {
        written = m_file.Flush();
        m_lastFlush = time;
    }
    if (!written) GiveUp();
    return kEventPassed;
}

}  // namespace zb_skateboarding
