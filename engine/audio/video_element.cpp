/*
 * Plays a movie into a raster, either that of a target texture or that of the camera. Render
 * drives it: it lets the movie catch up, copies the picture and then deals with the end of a run.
 * m_bPlaying is set only when there is a movie and cleared when the movie is replaced, so code
 * that has tested it uses m_pMovie without a check.
 */
#include "engine/audio/video_element.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/render/core/icamera.h"
#include "engine/render/texture/itexture.h"
#include "platform/kit/camera.h"
#include "platform/kit/raster.h"
#include "platform/kit/texture.h"

namespace ormo {
namespace {

/// Keeps a time that was worked out from a frame number from rounding down to the frame before.
constexpr float kFrameTolerance = 1e-3f;

std::optional<platform::MoviePixels> FindMoviePixels(const kit::CRaster& raster) {
    // Compressed and palettised rasters are refused, as the movie writes plain pixels.
    if (raster.GetCompression() != kit::Compression::kNone || !raster.GetPalette().empty()) return std::nullopt;
    switch (raster.GetPixelFormat()) {
        case kit::kRaster8888:
        case kit::kRaster888: return platform::MoviePixels::k8888;
        case kit::kRaster565: return platform::MoviePixels::k565;
        // 1555 and 555 place the colours alike and differ in the top bit alone.
        case kit::kRaster1555:
        case kit::kRaster555: return platform::MoviePixels::k555;
        default: return std::nullopt;
    }
}

}  // namespace

void CBinkVideoElement::AttachMovie(std::unique_ptr<platform::IMovie> movie) {
    m_pMovie = std::move(movie);
    m_bPlaying = false;
    // Gives the new movie the volume kept from before; without a movie it does nothing.
    SetVolume(m_fVolume);
}

void CBinkVideoElement::Run() {
    if (!m_pMovie) return;
    m_bPlaying = true;
    m_pMovie->SetPaused(false);
}

void CBinkVideoElement::Stop() {
    m_bPlaying = false;
    if (!m_pMovie) return;
    m_pMovie->SetPaused(true);
    m_pMovie->GoTo(1);
}

void CBinkVideoElement::Render(ICamera* camera) {
    if (!m_bPlaying) return;
    m_pMovie->CatchUp();
    if (kit::CRaster* raster = FindRaster(camera)) CopyFrame(*raster);
    // Comes after the copy, so that the last picture is shown before OnRunEnded rewinds.
    if (m_pMovie->HasEnded()) OnRunEnded();
}

void CBinkVideoElement::SetPaused(bool paused) {
    if (m_bPlaying) m_pMovie->SetPaused(paused);
}

void CBinkVideoElement::SetRate(float framesPerSecond) {
    // Fractions are dropped: 29.97 sets 29.
    if (m_pMovie) m_pMovie->SetFrameRate(std::trunc(framesPerSecond));
}

void CBinkVideoElement::SetTime(float seconds) {
    if (!m_pMovie) return;
    // Times below zero become 0 and those past the end the duration.
    const float within = seconds > 0 ? std::min(seconds, GetDuration()) : 0;
    // At 30 frames a second, frame 7 lies at 0.2333 seconds, which may multiply back to 6.9999995.
    // The tolerance lifts that above 7 before the fraction is cut off.
    m_pMovie->GoTo(static_cast<uint32_t>(static_cast<uint64_t>(within * GetExactRate() + kFrameTolerance)));
}

void CBinkVideoElement::SetVolume(float volume) {
    if (m_pMovie) m_pMovie->SetVolume(m_fVolume = volume);
}

void CBinkVideoElement::SetTargetRaster(ITexture* target) {
    m_pTarget = target;
}

kit::CRaster* CBinkVideoElement::FindRaster(ICamera* camera) const {
    // A target takes precedence even when it has no texture yet; then nothing is drawn, rather
    // than drawing to the camera.
    if (m_pTarget) return m_pTarget->GetTexture() ? m_pTarget->GetTexture()->raster.get() : nullptr;
    return camera && camera->GetRwCamera() ? camera->GetRwCamera()->raster.get() : nullptr;
}

void CBinkVideoElement::CopyFrame(kit::CRaster& raster) {
    const auto pixels = FindMoviePixels(raster);
    // Leaves before the lock, so that Lock and Unlock stay paired.
    if (!pixels) return;
    m_pMovie->CopyPicture({raster.Lock(), raster.GetWidth(), raster.GetHeight(), raster.GetStride(), *pixels});
    raster.Unlock();
}

void CBinkVideoElement::OnRunEnded() {
    // Stops first, since that rewinds for the next run. A loop count of 3 gives three runs: it
    // falls to 2, then to 1, at which the element stays stopped.
    Stop();
    if (m_uLoopCount == 1) return;
    if (m_uLoopCount != kLoopForever) --m_uLoopCount;
    Run();
}

}  // namespace ormo
