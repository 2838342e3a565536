/// The player's camera distance and control set, reached as `GameplayOptions()`. A section of the global document.
#pragma once

#include <cstdint>

#include "game/base/data/saveable.h"

namespace zb_skateboarding {

enum CameraDistance : uint32_t { kCamDistNear, kCamDistMedium, kCamDistFar, kCamDistCount };

/// Its digit names the controls file, "c0.xml" to "c4.xml".
enum ControlSet : uint32_t {
    kControlSetCvb,
    kControlSetNumpad,
    kControlSetGamepad,
    kControlSetCompact,
    kControlSetSdf,
    kControlSetCount,
};

/// Values out of range are ignored, also when they come from the document.
class CGameplayOptions : public ISaveable {
public:
    CGameplayOptions() : ISaveable(kScopeGlobal) {}

    CameraDistance GetCamDist() const { return m_eCamDist; }
    void SetCamDist(uint32_t distance);
    ControlSet GetControlSet() const { return m_uiControlSet; }
    void SetControlSet(uint32_t set);

    void Save(CSaveDocument& document) const override;
    [[nodiscard]] bool Load(std::string_view document) override;

private:
    CameraDistance m_eCamDist = kCamDistMedium;
    ControlSet m_uiControlSet = kControlSetCvb;
};

CGameplayOptions& GameplayOptions();

}  // namespace zb_skateboarding
