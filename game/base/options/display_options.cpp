/*
 * Applies a preset by writing the single settings, and makes the preset custom when a detail, a
 * distance or a switch is changed by itself. The detail also picks the texture folder of the world
 * and model handlers, and MapTexturePath makes the same choice for a single path. Load reads the
 * stored values, then runs the details, the sight distance and the preset through the same
 * setters, with the preset last because the others can turn it to custom.
 */
#include "game/base/options/display_options.h"

#include <algorithm>

#include "engine/formats/mesh_handlers.h"
#include "game/base/data/data_loader.h"
#include "game/base/data/save_document.h"

namespace zb_skateboarding {
namespace {

constexpr std::string_view kSection = "display_options";
constexpr std::string_view kFullTextures = "textures";
constexpr std::string_view kReducedTextures = "textures1";

struct PresetSettings {
    bool shadows;
    DetailLevel detail;  ///< And sight distance.
    bool extras;         ///< Bystanders, full-screen effects and particles.
};

// Indexed by DisplayPreset, so the rows must keep its order: low, medium, high. Custom has no row.
constexpr PresetSettings kPresets[] = {
    {false, kDetailLow, false}, {false, kDetailMedium, true}, {true, kDetailHigh, true}};

}  // namespace

void CDisplayOptions::SetPreset(uint32_t preset) {
    // Custom and anything above it have no row, so the single settings stay as they are and only
    // the preset number changes.
    if (preset < std::size(kPresets)) {
        const auto [shadows, detail, extras] = kPresets[preset];
        SetDetail(detail);
        m_bShadowsOn = shadows;
        m_eSightDistance = detail;
        m_bBystandersOn = m_bFullscreenFXOn = m_bParticlesOn = extras;
    }
    // Stored last, because SetDetail goes through Customise and may just have made the preset
    // custom.
    m_ePreset = preset;
}

void CDisplayOptions::SetDetail(uint32_t detail) {
    // An equal value skips Customise, so choosing the detail already in force leaves the preset
    // alone. The folders are still set below, which Load relies on after it has written the fields
    // directly.
    if (m_eModelDetail != detail) Customise(m_eModelDetail, detail);
    if (m_eTexDetail != detail) Customise(m_eTexDetail, detail);
    const std::string_view folder = detail == kDetailHigh ? kFullTextures : kReducedTextures;
    GetSystemPtr<CBspHandler>()->SetTextureFolder(folder);
    GetSystemPtr<CDffHandler>()->SetTextureFolder(folder);
}

void CDisplayOptions::SetSightDistance(uint32_t distance) {
    if (distance <= kDetailHigh) Customise(m_eSightDistance, distance);
}

// At low or medium detail "textures/wall" becomes "textures1/wall"; a path without "textures"
// comes back unchanged. Pass a path only once, since a second pass would give "textures11/wall".
std::string CDisplayOptions::MapTexturePath(std::string_view path) const {
    std::string mapped(path);
    const size_t folder = mapped.find(kFullTextures);
    if (m_eTexDetail != kDetailHigh && folder != std::string::npos) {
        mapped.replace(folder, kFullTextures.size(), kReducedTextures);
    }
    return mapped;
}

void CDisplayOptions::Save(CSaveDocument& document) const {
    document.Open(kSection);
    document.WriteBool("m_bHWRendering", m_bHWRendering);
    document.WriteUint("m_ePreset", m_ePreset);
    document.WriteBool("m_bShadowsOn", m_bShadowsOn, CSaveDocument::kSpaced);
    document.WriteUint("m_eTexDetail", m_eTexDetail);
    document.WriteUint("m_eModelDetail", m_eModelDetail);
    document.WriteBool("m_bBystandersOn", m_bBystandersOn);
    document.WriteBool("m_bFullscreenFXOn", m_bFullscreenFXOn);
    document.WriteBool("m_bParticlesOn", m_bParticlesOn);
    document.WriteUint("m_eSightDistance", m_eSightDistance);
    document.WriteUint("m_eScreenResolution", m_eScreenResolution);
    document.Close(kSection);
}

bool CDisplayOptions::Load(std::string_view document) {
    // These two are read into locals because they have to go through their setters. They start
    // from the current values, so a variable that the loader doesn't write changes nothing.
    uint32_t preset = m_ePreset;
    uint32_t sightDistance = m_eSightDistance;
    const OrmoPtr<CDataLoader> loader = MakeDataLoader();
    CVariableParser& variables = loader->GetVariables();
    variables.Bind("m_bHWRendering", m_bHWRendering);
    variables.Bind("m_ePreset", preset);
    variables.Bind("m_bShadowsOn", m_bShadowsOn);
    variables.Bind("m_eTexDetail", m_eTexDetail);
    variables.Bind("m_eModelDetail", m_eModelDetail);
    variables.Bind("m_bBystandersOn", m_bBystandersOn);
    variables.Bind("m_bFullscreenFXOn", m_bFullscreenFXOn);
    variables.Bind("m_bParticlesOn", m_bParticlesOn);
    variables.Bind("m_eSightDistance", sightDistance);
    variables.Bind("m_eScreenResolution", m_eScreenResolution);
    if (!loader->LoadVariablesBuffer(document, kSection)) return false;

    // A value out of range, from a damaged or edited file, becomes the nearest that the menus offer.
    m_eTexDetail = std::min<uint32_t>(m_eTexDetail, kDetailHigh);
    m_eModelDetail = std::min<uint32_t>(m_eModelDetail, kDetailHigh);
    m_eScreenResolution = std::min<uint32_t>(m_eScreenResolution, kResolution800x600x32);
    // A stored distance above kDetailHigh is dropped and the current one stays, unlike the values
    // clamped above.
    SetSightDistance(sightDistance);
    // The model detail decides for the textures too: with 2 stored for textures and 0 for models,
    // both end at 0.
    SetDetail(m_eModelDetail);
    // Has to follow the two setters above, which may have made the preset custom. A stored 0 to 2
    // now rewrites the single settings, while 3 or more becomes custom and keeps them.
    SetPreset(std::min<uint32_t>(preset, kPresetCustom));
    return true;
}

CDisplayOptions& DisplayOptions() {
    static CDisplayOptions options;
    return options;
}

}  // namespace zb_skateboarding
