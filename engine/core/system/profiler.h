/// Times named sections of a frame, and draws them as bars along the bottom of a 640 x 480 screen. Main thread only.
/// Times are whole milliseconds. A name that was never added is ignored.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/object/object.h"
#include "platform/kit/types.h"

namespace ormo {

class IProfiler : public virtual IObject {
public:
    /// The colour's components run from 0 to 1. A section of that name stays as it is.
    virtual void AddSection(std::string_view name, float red, float green, float blue) = 0;
    virtual void RemoveSection(std::string_view name) = 0;

    /// Forgets the sections' times. Nothing while a frame is running.
    virtual void BeginFrame() = 0;
    /// Draws with the current camera.
    virtual void EndFrame() = 0;
    /// Of the last frame that ended.
    virtual double GetFrameTime() const = 0;

    virtual void BeginSection(std::string_view name) = 0;
    virtual void EndSection(std::string_view name) = 0;
    /// Running sections go on.
    virtual void ResetSections() = 0;
    /// The sum of the frame's finished measurements.
    virtual double GetSectionTime(std::string_view name) const = 0;
};

class CProfiler : public virtual IProfiler {
public:
    void AddSection(std::string_view name, float red, float green, float blue) override;
    void RemoveSection(std::string_view name) override;
    void BeginFrame() override;
    void EndFrame() override;
    double GetFrameTime() const override { return m_frameTime; }
    void BeginSection(std::string_view name) override;
    void EndSection(std::string_view name) override;
    void ResetSections() override;
    double GetSectionTime(std::string_view name) const override;

private:
    struct Section {
        kit::Color color;
        double time = 0;
        bool running = false;
        uint64_t start = 0;  ///< Nanoseconds.
    };

    void Draw() const;

    std::map<std::string, Section, std::less<>> m_sections;
    bool m_frameActive = false;
    double m_frameTime = 0;
    uint64_t m_frameStart = 0;
};

}  // namespace ormo
