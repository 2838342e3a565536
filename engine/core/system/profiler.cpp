/*
 * Times named sections of a frame and draws them as coloured bars over a ruler. `BeginFrame`
 * clears the times, pairs of `BeginSection` and `EndSection` add to them, and `EndFrame` takes the
 * frame's total and draws. Calls out of turn, such as a second begin or an end without one, are
 * ignored, as are unknown section names.
 */
#include "engine/core/system/profiler.h"

#include <algorithm>

#include "platform/kit/immediate.h"
#include "platform/kit/render_state.h"
#include "platform/os/clock.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

constexpr int kStripWidth = 640;
// At this scale the strip's 640 pixels span 100 milliseconds.
constexpr double kPixelsPerMillisecond = 6.4;
constexpr int kBarTop = 478;
constexpr int kBarHeight = 2;
constexpr int kRulerTop = 460;
constexpr int kRulerHeight = 20;
constexpr double kMillisecondsPerMark = 1000.0 / 60;
constexpr int kRulerMarks = 5;
constexpr kit::Color kRestColor{255, 255, 0, 255};

double GetMillisecondsSince(uint64_t nanoseconds) {
    // The division is between integers, so a fraction of a millisecond is dropped: 1,999,999
    // nanoseconds count as 1.
    return static_cast<double>((platform::GetNanoseconds() - nanoseconds) / 1'000'000);
}

void DrawRect(int left, int top, int width, int height, kit::Color color) {
    const auto corner = [&](int x, int y) { return kit::Vertex2D{.position = kit::Vec2(x, y), .color = color}; };
    // A strip needs this zigzag order, in which the two triangles share the edge between the
    // second and third corners.
    const kit::Vertex2D corners[] = {corner(left, top), corner(left, top + height), corner(left + width, top),
                                     corner(left + width, top + height)};
    kit::Draw2D(kit::Primitive::kTriangleStrip, corners);
}

/// Answers where the bar ends.
int DrawBar(int left, int top, double milliseconds, kit::Color color) {
    // The bar is cut at the right edge of the strip; one that starts there gets width 0. Ten
    // milliseconds are 64 pixels.
    const int width = static_cast<int>(std::min<double>(milliseconds * kPixelsPerMillisecond, kStripWidth - left));
    DrawRect(left, top, width, kBarHeight, color);
    return left + width;
}

}  // namespace

void CProfiler::AddSection(std::string_view name, float red, float green, float blue) {
    ORMO_CHECK_MAIN_THREAD();
    const auto toByte = [](float share) { return static_cast<uint8_t>(std::clamp(share, 0.0f, 1.0f) * 255); };
    // `emplace` leaves an existing section of that name as it is, colour included.
    m_sections.emplace(name, Section{.color = {toByte(red), toByte(green), toByte(blue), kit::kOpaque}});
}

void CProfiler::RemoveSection(std::string_view name) {
    m_sections.erase(std::string(name));
}

void CProfiler::BeginFrame() {
    ORMO_CHECK_MAIN_THREAD();
    if (m_frameActive) return;
    m_frameActive = true;
    // Everything but the colour goes back to its default, so a section left open in the last frame
    // doesn't carry over.
    for (auto& [name, section] : m_sections) section = {.color = section.color};
    m_frameStart = platform::GetNanoseconds();
}

void CProfiler::EndFrame() {
    if (!m_frameActive) return;
    m_frameActive = false;
    // The time is taken before `Draw`, which keeps the cost of drawing out of it.
    m_frameTime = GetMillisecondsSince(m_frameStart);
    Draw();
}

void CProfiler::BeginSection(std::string_view name) {
    ORMO_CHECK_MAIN_THREAD();
    const auto found = m_sections.find(name);
    if (found == m_sections.end() || found->second.running) return;
    found->second.running = true;
    found->second.start = platform::GetNanoseconds();
}

void CProfiler::EndSection(std::string_view name) {
    const auto found = m_sections.find(name);
    if (found == m_sections.end() || !found->second.running) return;
    found->second.running = false;
    // A section may run several times in a frame; its runs add up.
    found->second.time += GetMillisecondsSince(found->second.start);
}

void CProfiler::ResetSections() {
    // A running section keeps its start, so its end still adds the whole run.
    for (auto& [name, section] : m_sections) section.time = 0;
}

double CProfiler::GetSectionTime(std::string_view name) const {
    const auto found = m_sections.find(name);
    return found == m_sections.end() ? 0 : found->second.time;
}

/// The lowest row has the sections end to end, and then the rest of the frame. Above it each has a row of its own.
void CProfiler::Draw() const {
    const kit::CScopedRenderState state;
    state->raster = nullptr;
    state->vertexAlpha = false;

    int end = 0;
    int rowTop = kBarTop;
    double rest = m_frameTime;
    for (const auto& [name, section] : m_sections) {
        end = DrawBar(end, kBarTop, section.time, section.color);
        // `rowTop` moves up before the bar is drawn: the first section's own row is at 476, the
        // next at 474.
        DrawBar(0, rowTop -= kBarHeight, section.time, section.color);
        rest -= section.time;
    }
    // Nested sections count the same time twice, which can push the rest below zero; no bar is
    // drawn then.
    if (rest >= 0) DrawBar(end, kBarTop, rest, kRestColor);

    for (int mark = 1; mark <= kRulerMarks; ++mark) {
        // Marks are a sixtieth of a second apart: the first falls at pixel 106, the fifth at 533.
        const auto left = static_cast<int>(static_cast<float>(mark * kMillisecondsPerMark * kPixelsPerMillisecond));
        DrawRect(left, kRulerTop, 1, kRulerHeight, kit::kWhite);
    }
}

}  // namespace ormo
