/// The player's display settings, reached as `DisplayOptions()`. A section of the global document.
#pragma once

#include <cstdint>
#include <string>

#include "game/base/data/saveable.h"

namespace zb_skateboarding {

/// Any higher value acts as custom.
enum DisplayPreset : uint32_t { kPresetLow, kPresetMedium, kPresetHigh, kPresetCustom };
/// The scale of the detail and of the sight distance.
enum DetailLevel : uint32_t { kDetailLow, kDetailMedium, kDetailHigh };
/// Any higher value acts as the first.
enum ScreenResolution : uint32_t { kResolution640x480x16, kResolution640x480x32, kResolution800x600x32 };

class CDisplayOptions : public ISaveable {
public:
    CDisplayOptions() : ISaveable(kScopeGlobal) {}

    uint32_t GetPreset() const { return m_ePreset; }
    [[nodiscard]] bool GetShadowsOn() const { return m_bShadowsOn; }
    [[nodiscard]] bool GetBystandersOn() const { return m_bBystandersOn; }
    [[nodiscard]] bool GetFullscreenFXOn() const { return m_bFullscreenFXOn; }
    [[nodiscard]] bool GetParticlesOn() const { return m_bParticlesOn; }
    /// Never above kDetailHigh.
    uint32_t GetSightDistance() const { return m_eSightDistance; }
    uint32_t GetModelDetail() const { return m_eModelDetail; }

    /// Low, medium and high set all the single settings; changing one of those makes the preset custom.
    void SetPreset(uint32_t preset);
    /// Of textures and models. Also points the world and model handlers at the texture folder that goes with it.
    void SetDetail(uint32_t detail);
    void SetShadowsOn(bool on) { Customise(m_bShadowsOn, on); }
    void SetBystandersOn(bool on) { Customise(m_bBystandersOn, on); }
    void SetFullscreenFXOn(bool on) { Customise(m_bFullscreenFXOn, on); }
    void SetParticlesOn(bool on) { Customise(m_bParticlesOn, on); }
    /// Ignores a value above kDetailHigh.
    void SetSightDistance(uint32_t distance);

    /// The window takes it when it opens, so a change shows at the next start.
    uint32_t GetScreenResolution() const { return m_eScreenResolution; }
    void SetScreenResolution(uint32_t resolution) { m_eScreenResolution = resolution; }

    /// Below high detail, turns the path's first "textures" into "textures1", the folder of the reduced ones.
    std::string MapTexturePath(std::string_view path) const;

    void Save(CSaveDocument& document) const override;
    /// A stored preset other than custom overrides the stored single settings.
    [[nodiscard]] bool Load(std::string_view document) override;

private:
    template <class T>
    void Customise(T& setting, T value) {
        setting = value;
        m_ePreset = kPresetCustom;
    }

    uint32_t m_ePreset = kPresetLow;
    bool m_bShadowsOn = false;
    uint32_t m_eTexDetail = kDetailLow;
    uint32_t m_eModelDetail = kDetailLow;
    bool m_bBystandersOn = false;
    bool m_bFullscreenFXOn = false;
    bool m_bParticlesOn = true;
    uint32_t m_eSightDistance = kDetailMedium;
    bool m_bHWRendering = true;  ///< Only kept in the document.
    uint32_t m_eScreenResolution = kResolution640x480x32;
};

CDisplayOptions& DisplayOptions();

}  // namespace zb_skateboarding
