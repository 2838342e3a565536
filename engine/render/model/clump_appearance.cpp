// CClump: levels of detail, textures and environment maps.
#include <algorithm>

#include "engine/core/io/text.h"
#include "engine/render/core/kit_math.h"
#include "engine/render/model/clump.h"
#include "engine/render/model/clump_materials.h"
#include "engine/render/texture/texture.h"
#include "engine/render/world/ilight.h"
#include "platform/kit/camera.h"
#include "platform/kit/light.h"

namespace ormo {
namespace {

// Shared by all clumps. A clump that calls ApplyEnvironmentMap later picks up the value last given
// to SetEnvironmentMapCoefficient on whichever clump.
float g_environmentMapCoefficient = 0.5f;

// Both ends count, so kFullModelSlot is itself a level. The callers index m_lodDistances on the
// strength of this check.
bool IsLevel(int32_t level) {
    return level >= 0 && level <= kFullModelSlot;
}

/// The kit counts its levels from the full model down.
int ToKitLevel(int32_t level) {
    // The mapping is its own inverse: level 0 becomes kit level kFullModelSlot, and kFullModelSlot
    // becomes kit level 0.
    return kFullModelSlot - level;
}

bool HasTextureNamed(const kit::CMaterial& material, std::string_view name) {
    return material.texture && EqualsNoCase(material.texture->GetName(), name);
}

}  // namespace

// Atomics are paired by position. `lodClump` may have fewer atomics than the clump, and the
// surplus ones get no geometry for this level, but with more it is refused before anything has
// changed.
void CClump::SetLod(int32_t level, const kit::CClump* lodClump, float distance) {
    if (!IsLevel(level) || !lodClump || !GetKitClump()) return;
    const auto& atomics = GetKitClump()->GetAtomics();
    const auto& lodAtomics = lodClump->GetAtomics();
    if (lodAtomics.size() > atomics.size()) return;

    m_lodDistances[level] = distance;
    for (size_t index = 0; index < lodAtomics.size(); ++index) {
        kit::LevelsOfDetail& lods = atomics[index]->EditLods();
        // Only an atomic's first registration wipes its old levels and installs the selector;
        // later calls just add their geometry beside the others. The selector holds a bare `this`,
        // so the atomics may not keep it longer than this object lives. ClearLods takes it off.
        if (std::ranges::find(m_lodAtomics, atomics[index]) == m_lodAtomics.end()) {
            m_lodAtomics.push_back(atomics[index]);
            lods = {};
            lods.selector = [this](const kit::CAtomic& atomic) { return SelectLod(atomic); };
        }
        lods.geometries[ToKitLevel(level)] = lodAtomics[index]->GetGeometry();
    }
}

void CClump::ClearLods() {
    // The entry at kFullModelSlot keeps its value, which SelectLod never compares with a depth.
    std::fill_n(m_lodDistances.begin(), kFullModelSlot, kNever);
    for (const auto& atomic : m_lodAtomics) atomic->RemoveLods();
    m_lodAtomics.clear();
}

// Levels are tried from 0 upwards and the first whose distance is exceeded wins, so distances
// should fall as the level rises. With 60 for level 0 and 30 for level 1, a depth of 40 gives
// level 1 and a depth of 70 gives level 0. A level the model has no clump for is passed over.
int CClump::SelectLod(const kit::CAtomic& atomic) const {
    if (!m_bAutoLod) return ToKitLevel(m_nFixedLod);
    if (const kit::CCamera* camera = kit::CCamera::GetCurrent()) {
        const CMatrix eye = FromKit(camera->GetWorldMatrix());
        // This is depth along the view axis and not straight distance: an atomic 30 ahead and 40
        // to the side counts as 30, not 50.
        const float depth = (FromKit(atomic.GetWorldMatrix()).GetPos() - eye.GetPos()).Dot(eye.GetAt());
        for (int32_t level = 0; level < kFullModelSlot; ++level) {
            if (depth > m_lodDistances[level] && m_model->HasClump(level)) return ToKitLevel(level);
        }
    }
    // Reached without a current camera too, so the full model is the fallback.
    return ToKitLevel(kFullModelSlot);
}

void CClump::SetLodValue(int32_t level, float distance) {
    if (IsLevel(level)) m_lodDistances[level] = distance;
}

float CClump::GetLodValue(int32_t level) const {
    return IsLevel(level) ? m_lodDistances[level] : 0;
}

// Does nothing until SetLod has registered an atomic. Afterwards SelectLod answers this level
// whatever the camera and the distances say.
void CClump::SetFixedLod(int32_t level) {
    if (m_lodAtomics.empty() || !IsLevel(level)) return;
    m_nFixedLod = level;
    m_bAutoLod = false;
}

uint32_t CClump::GetTextureCount() const {
    uint32_t count = 0;
    // Counts uses, not distinct textures: a material shared by two atomics adds two.
    // GetTextureName numbers them in the same way, so each index below this count has a name.
    if (GetKitClump())
        ForEachMaterial(*GetKitClump(), [&](const kit::CMaterial& material) { count += material.texture != nullptr; });
    return count;
}

std::string_view CClump::GetTextureName(uint32_t index) const {
    if (!GetKitClump()) return {};
    uint32_t passed = 0;
    // `passed` advances only on materials with a texture. For a textured, a bare and another
    // textured material, index 1 finds the third one.
    const auto found = FindMaterial(
        *GetKitClump(), [&](const kit::CMaterial& material) { return material.texture && passed++ == index; });
    return found ? found->texture->GetName() : std::string_view();
}

// An alias goes before a texture of the same name. Without one, the first material whose texture
// has the name is taken, in any case of letters.
std::shared_ptr<kit::CMaterial> CClump::FindMaterialByName(std::string_view name) const {
    if (const auto alias = m_materialAliases.find(name); alias != m_materialAliases.end()) return alias->second;
    if (!GetKitClump()) return nullptr;
    return FindMaterial(*GetKitClump(),
                        [&](const kit::CMaterial& material) { return HasTextureNamed(material, name); });
}

// The alias is bound to the material and not to its texture, so it still finds the material after
// SetTexture has changed the texture's name. `name` must be a texture name, since one that is
// already an alias is refused.
bool CClump::AddMaterialAlias(std::string_view name, std::string_view alias) {
    if (m_materialAliases.contains(name)) return false;
    auto material = FindMaterialByName(name);
    if (!material) return false;
    // The map node of the last removed alias is kept, so adding that same alias again reuses its
    // key. Any other alias gets a new entry, or false if it is taken.
    if (m_spareAlias.empty() || m_spareAlias.key() != alias) return m_materialAliases.emplace(alias, material).second;
    m_spareAlias.mapped() = std::move(material);
    auto added = m_materialAliases.insert(std::move(m_spareAlias));
    if (added.inserted) return true;
    // A refused insert hands the node back. It is kept for the next try, but without its material,
    // which it would otherwise keep alive.
    m_spareAlias = std::move(added.node);
    m_spareAlias.mapped().reset();
    return false;
}

bool CClump::RemoveMaterialAlias(std::string_view alias) {
    const auto found = m_materialAliases.find(alias);
    if (found == m_materialAliases.end()) return false;
    m_spareAlias = m_materialAliases.extract(found);
    m_spareAlias.mapped().reset();
    return true;
}

OrmoPtr<ITexture> CClump::GetTexture(std::string_view name) const {
    const auto material = FindMaterialByName(name);
    return material ? CTexture::Wrap(name, material->texture) : nullptr;
}

bool CClump::ShowsTexture(std::string_view name, const ITexture& texture) const {
    const auto material = FindMaterialByName(name);
    // The null check keeps a material without a texture from matching an ITexture that has none
    // either.
    return material && material->texture && material->texture == texture.GetTexture();
}

// Changes the first match only, where ReplaceTexture changes them all. Without an alias, the
// material is found by the new texture's name from then on.
bool CClump::SetTexture(std::string_view name, ITexture* texture) {
    const auto material = FindMaterialByName(name);
    if (!material || !texture || !texture->GetTexture()) return false;
    if (material->texture) {
        const kit::Sampling old = material->texture->sampling;
        // The new texture takes over the old address mode if both axes share one, and gets kNone
        // if they differ. This is written to the kit texture itself, so other materials that use
        // it are affected as well.
        texture->GetTexture()->sampling.SetAddress(old.addressU == old.addressV ? old.addressU : kit::Address::kNone);
    }
    material->texture = texture->GetTexture();
    return true;
}

// Compares texture names only and does not look at aliases. A null `texture` leaves the matching
// materials bare.
void CClump::ReplaceTexture(std::string_view name, const std::shared_ptr<kit::CTexture>& texture) {
    if (!GetKitClump()) return;
    const std::string wanted(name);  // `name` may be that of a texture that is about to go
    ForEachMaterial(*GetKitClump(), [&](kit::CMaterial& material) {
        if (HasTextureNamed(material, wanted)) material.texture = texture;
    });
}

void CClump::ReplaceTextureByName(std::string_view name, std::string_view textureName) {
    // A texture that can't be read leaves the materials as they were.
    if (const auto texture = kit::ReadTexture(textureName)) ReplaceTexture(name, texture);
}

void CClump::SetAllTextures(const std::shared_ptr<kit::CTexture>& texture) {
    // Materials that had no texture receive it too.
    if (GetKitClump()) ForEachMaterial(*GetKitClump(), [&](kit::CMaterial& material) { material.texture = texture; });
}

void CClump::SetAllTexturesByName(std::string_view textureName) {
    if (const auto texture = kit::ReadTexture(textureName)) SetAllTextures(texture);
}

void CClump::ApplyEnvironmentMap(ITexture* texture, ILight* light) {
    if (!GetKitClump() || !texture) return;
    for (const auto& atomic : GetKitClump()->GetAtomics()) atomic->surface.effectsEnabled = true;
    ForEachMaterial(*GetKitClump(), [&](kit::CMaterial& material) {
        if (!material.texture) return;
        material.effect = kit::MaterialEffect::kEnvironment;
        // The whole record is replaced, so a call without a light also drops the frame an earlier
        // call had set.
        material.environment = {.texture = texture->GetTexture(),
                                .frame = light ? light->GetRwLight()->GetFrame() : nullptr,
                                .coefficient = g_environmentMapCoefficient};
    });
}

void CClump::SetEnvironmentMapCoefficient(float coefficient) {
    g_environmentMapCoefficient = coefficient;
    if (!GetKitClump()) return;
    ForEachMaterial(*GetKitClump(), [&](kit::CMaterial& material) {
        if (material.HasEnvironmentMap()) material.environment.coefficient = coefficient;
    });
}

}  // namespace ormo
