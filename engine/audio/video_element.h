/*
 * Declares a scene element around one movie, which it owns and which may be absent. Positions are
 * kept by the movie as frame numbers and turned into seconds with its exact frame rate. Queries
 * without a movie give 0.
 */
#pragma once

#include <cmath>
#include <memory>

#include "engine/audio/ivideo_element.h"
#include "engine/resource/resource.h"
#include "platform/movie/movie.h"

namespace kit {
class CRaster;
}

namespace ormo {

class CBinkVideoElement : public CSceneElement, public CResource, public virtual IVideoElement {
public:
    /// Replaces the movie, and stops. Null leaves the element without one.
    void AttachMovie(std::unique_ptr<platform::IMovie> movie);

    void Run() override;
    void Stop() override;
    // Works from whole frames. At 25 frames a second, 0.1 seconds from frame 50 gives 2.1 seconds,
    // or 52.5, and so asks for frame 52; the half frame isn't carried over.
    void Advance(float seconds) override { SetTime(GetTime() + seconds); }
    void Render(ICamera* camera) override;
    void SetPaused(bool paused) override;
    [[nodiscard]] bool IsPaused() const override { return m_bPlaying; }
    [[nodiscard]] bool IsPlaying() const override { return m_bPlaying; }

    void SetRate(float framesPerSecond) override;
    /// The file's own in whole frames a second, whatever was set. Times use the exact rate.
    float GetRate() const override { return std::trunc(GetExactRate()); }
    void SetTime(float seconds) override;
    float GetTime() const override { return m_pMovie ? ToSeconds(m_pMovie->GetFrameNumber()) : 0; }
    float GetDuration() const override { return m_pMovie ? ToSeconds(m_pMovie->GetSummary().frameCount) : 0; }

    void SetVolume(float volume) override;
    float GetVolume() const override { return m_fVolume; }
    void SetTargetRaster(ITexture* target) override;

    void SetFlags(uint32_t) override {}
    OrmoPtr<IResource> Clone(CloneMode) override { return nullptr; }

private:
    float GetExactRate() const { return m_pMovie ? m_pMovie->GetSummary().frameRate : 0; }
    // Divides by the frame rate, which is 0 without a movie, so callers check for one first.
    float ToSeconds(uint32_t frames) const { return static_cast<float>(frames) / GetExactRate(); }
    kit::CRaster* FindRaster(ICamera* camera) const;
    void CopyFrame(kit::CRaster& raster);
    void OnRunEnded();

    std::unique_ptr<platform::IMovie> m_pMovie;
    // Keeps the target texture alive while it is set.
    OrmoPtr<ITexture> m_pTarget;
    float m_fVolume = 1;
    bool m_bPlaying = false;
};

}  // namespace ormo
