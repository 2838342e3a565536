/// A movie, as loaded from a "da2" file. It is a scene element that sends no events:
///
///     movie->Run();                // Plays, with its sound, by its own clock.
///     movie->Render(camera);       // Each frame, between the camera's begin and end: copies the picture that is due.
///     if (!movie->IsPlaying()) ... // It has ended.
///
/// Stop rewinds, and Advance skips ahead: playing needs no Advance. The rate is in frames a second. The loop count is
/// the number of runs, 1 at first. IsPaused answers as IsPlaying does.
#pragma once

#include "engine/render/core/render_element.h"

namespace ormo {

class ITexture;

class IVideoElement : public virtual IRenderElement {
public:
    /// Stays true while paused.
    [[nodiscard]] virtual bool IsPlaying() const = 0;
    /// From 0, silent, to 1.
    virtual void SetVolume(float volume) = 0;
    virtual float GetVolume() const = 0;
    /// Pictures go there in place of the camera's raster; null for the camera again. Either way they are centred, or
    /// cut to their top left part when they don't fit.
    virtual void SetTargetRaster(ITexture* target) = 0;
};

}  // namespace ormo
