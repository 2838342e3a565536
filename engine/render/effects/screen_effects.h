/// Full-screen effects: each keeps a copy of the frame and lays it back over the picture. Fades count rendered frames.
///
/// Call RenderEffects in each view just before its camera ends the frame, and CaptureFrames once the frame is finished,
/// before it is presented: a frame drawn straight into the window may be gone after that. An effect shows nothing
/// until its first capture. In a split screen each view gets its own part of the copy.
#pragma once

#include <array>
#include <memory>

#include "engine/core/object/object.h"
#include "engine/render/core/color.h"

namespace kit {
class CRaster;
struct Vertex2D;
}  // namespace kit

namespace ormo {
class ICamera;
}

namespace rorur {

class CScreenEffectSet;

class CScreenEffect {
public:
    explicit CScreenEffect(const CScreenEffectSet& holder) : m_holder(holder) {}
    CScreenEffect(const CScreenEffect&) = delete;
    CScreenEffect& operator=(const CScreenEffect&) = delete;
    virtual ~CScreenEffect() = default;

    /// The effect stays inactive when the holder's camera has nothing to draw into.
    virtual void Start();
    /// Unless `immediate`, the effect fades out and then turns inactive by itself.
    void Stop(bool immediate);
    [[nodiscard]] bool IsActive() const { return m_bActive; }
    void Render();
    void CaptureFrame();

protected:
    /// Top left, bottom left, bottom right, top right.
    using Quad = std::array<kit::Vertex2D, 4>;

    /// Moves the fade on by one frame. False once it has faded out.
    [[nodiscard]] virtual bool AdvanceFade(bool fadingOut) = 0;
    /// `view` covers the current camera's picture and copies it texel for pixel.
    virtual void Draw(Quad view) = 0;

    static void DrawQuad(Quad quad, kit::Color color);
    /// Four times, shifted towards each corner.
    static void DrawSmeared(const Quad& quad, kit::Color color);

private:
    const kit::CRaster* GetScreen() const;
    [[nodiscard]] bool FitRasterToScreen();

    const CScreenEffectSet& m_holder;
    std::shared_ptr<kit::CRaster> m_raster;
    bool m_bActive = false;
    bool m_bCaptured = false;
    bool m_bFadingOut = false;
};

/// Smears the frame that is being drawn, in a colour that runs from the start colour to the end colour and back.
class CScreenEffect_FullBlur final : public CScreenEffect {
public:
    using CScreenEffect::CScreenEffect;

    void Start() override;
    /// Without fade frames the end colour shows at once.
    void SetParams(const ormo::Color& start, const ormo::Color& end, int32_t fadeFrames);

private:
    [[nodiscard]] bool AdvanceFade(bool fadingOut) override;
    void Draw(Quad view) override;

    ormo::Color m_start = ormo::kColorWhite;
    ormo::Color m_end = ormo::kColorWhite;
    int32_t m_nFadeFrames = 0;
    int32_t m_nFrame = 0;
};

/// Lays the previous frame over the new one, at an opacity that steps up to a target and down again.
class CScreenEffect_MotionBlur : public CScreenEffect {
public:
    using CScreenEffect::CScreenEffect;

    /// Starts the fade again from nothing. Its last step may overshoot the target.
    void SetParams(float targetAlpha, float alphaStep);

protected:
    kit::Color GetColor() const;

private:
    [[nodiscard]] bool AdvanceFade(bool fadingOut) override;
    void Draw(Quad view) override;

    float m_fTargetAlpha = 0.5f;
    float m_fAlphaStep = 0.1f;
    float m_fAlpha = 0.5f;
};

/// The motion blur drawn four times, each pulled in a little towards the centre.
class CScreenEffect_SpeedBlur final : public CScreenEffect_MotionBlur {
public:
    using CScreenEffect_MotionBlur::CScreenEffect_MotionBlur;

private:
    void Draw(Quad view) override;
};

/// Shows the captured frame in the lower-right quarter. It has no fade, so only an immediate stop ends it.
class CScreenEffect_Test final : public CScreenEffect {
public:
    using CScreenEffect::CScreenEffect;

private:
    [[nodiscard]] bool AdvanceFade(bool) override { return true; }
    void Draw(Quad view) override;
};

enum ScreenEffectIndex : uint32_t {
    kScreenEffectFullBlur,
    kScreenEffectMotionBlur,
    kScreenEffectSpeedBlur,
    kScreenEffectTest,
    kScreenEffectCount,
};

class CScreenEffectSet {
public:
    /// Its render target is the screen that the effects copy. May be null.
    void SetCamera(ormo::ICamera* camera);
    ormo::ICamera* GetCamera() const { return m_camera; }

    /// An effect that is active, also one that is fading out, is left as it is. Null for an unknown index.
    CScreenEffect* StartEffect(uint32_t index);
    /// Lets it fade out.
    void StopEffect(uint32_t index);
    /// At once.
    void StopAll();

    void RenderEffects();
    void CaptureFrames();

    CScreenEffect_FullBlur& GetFullBlur() { return m_fullBlur; }
    CScreenEffect_MotionBlur& GetMotionBlur() { return m_motionBlur; }
    CScreenEffect_SpeedBlur& GetSpeedBlur() { return m_speedBlur; }

private:
    ormo::OrmoPtr<ormo::ICamera> m_camera;
    CScreenEffect_FullBlur m_fullBlur{*this};
    CScreenEffect_MotionBlur m_motionBlur{*this};
    CScreenEffect_SpeedBlur m_speedBlur{*this};
    CScreenEffect_Test m_test{*this};
    const std::array<CScreenEffect*, kScreenEffectCount> m_effects{&m_fullBlur, &m_motionBlur, &m_speedBlur, &m_test};
};

}  // namespace rorur
