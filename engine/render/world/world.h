/// The engine's world. Once `Init` has succeeded it always has a section, if only the empty fallback.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/world/iworld.h"
#include "engine/render/world/wireframe.h"

namespace kit {
// A forward declaration is enough for `Model`, since a std::weak_ptr member may name an incomplete
// type.
class CClump;
}

namespace ormo {

class ILight;

class CWorld : public CSceneElement, public virtual IWorld {
public:
    [[nodiscard]] bool Init(IBox* bounds);

    void Render(ICamera* camera) override;

    IBsp* GetBsp() const override { return m_section; }
    // Gives the address of the member, not its value, so a holder of the slot sees the new kit
    // world as soon as the section changes, without asking again. The slot reads null until a kit
    // world is first set, and it dangles once this object is destroyed.
    const kit::CWorld* const* GetKitWorldSlot() const override { return &m_kitWorld; }
    void SetUserValue(int32_t value) override { m_nUserValue = value; }
    int32_t GetUserValue() const override { return m_nUserValue; }
    void SetLOD(int32_t lod) override { m_nLod = lod; }
    int32_t GetLOD() const override { return m_nLod; }
    // Stored as given. Neither this setter nor its far counterpart clamps the share or compares it
    // with the other, so a caller that wants near to stay below far has to keep that order itself.
    void SetNearMidClipPercent(float share) override { m_fNearMidClipPercent = share; }
    float GetNearMidClipPercent() const override { return m_fNearMidClipPercent; }
    void SetFarMidClipPercent(float share) override { m_fFarMidClipPercent = share; }
    float GetFarMidClipPercent() const override { return m_fFarMidClipPercent; }
    void SetFogDistance(float distance) override { m_fFogDistance = distance; }
    float GetFogDistance() const override { return m_fFogDistance; }
    void SetFogDensity(float density) override { m_fFogDensity = density; }
    float GetFogDensity() const override { return m_fFogDensity; }
    // The three fog colour setters each change one channel in place, so a new colour takes three
    // calls. None of them touches alpha, which starts as kit::kOpaque.
    void SetFogR(uint8_t red) override { m_fogColor.r = red; }
    uint8_t GetFogR() const override { return m_fogColor.r; }
    void SetFogG(uint8_t green) override { m_fogColor.g = green; }
    uint8_t GetFogG() const override { return m_fogColor.g; }
    void SetFogB(uint8_t blue) override { m_fogColor.b = blue; }
    uint8_t GetFogB() const override { return m_fogColor.b; }

    [[nodiscard]] bool SetBounds(IBox* box) override;
    OrmoPtr<IBox> GetBounds() override;
    void SetBsp(IBsp* section) override;
    void ReleaseSectorInstances() override;
    [[nodiscard]] bool RebuildSectorInstances() override;
    [[nodiscard]] bool AddElement(IObject* element) override;
    [[nodiscard]] bool RemoveElement(IObject* element) override;
    void RemoveAllElements() override;
    OrmoPtr<IAtomic> FindElement(const kit::CAtomic* atomic) const override;
    [[nodiscard]] bool AddCamera(ICamera* camera) override;
    [[nodiscard]] bool RemoveCamera(ICamera* camera) override;
    OrmoPtr<IAtomic> PickAtomic(const CVector3& start, const CVector3& end) const override;
    OrmoPtr<IAtomic> PickAtPixel(const ScreenPoint& pixel, ICamera* camera) const override;
    void DetachLights() override;
    void AttachLights() override;
    void DetachLightsOfType(int32_t type) override;
    void AttachLightsOfType(int32_t type) override;
    void HideClumpsWithTexture(std::string_view name) override;
    void ShowClumpsWithTexture(std::string_view name) override;
    void ClearClumpCollisionFlags() override;

protected:
    // Protected, so unrelated code can neither put a world on the stack nor delete one through a
    // `CWorld` pointer.
    ~CWorld() override;

private:
    /// A clump or a billboard with what it brought into the world, which may since have lost that model.
    struct Model {
        OrmoPtr<IObject> element;
        // Weak, so that this record doesn't keep the clump alive. Lock it before use and expect
        // null, which is the ordinary state of a model that has lost its clump.
        std::weak_ptr<kit::CClump> clump;
        // Plain addresses that own nothing. They have the key type of `m_atomics`, and looking one
        // up there doesn't dereference it.
        std::vector<const kit::CAtomic*> atomics;
    };

    // A reference can't express a missing kit world, so this may be called only while `m_kitWorld`
    // is set.
    kit::CWorld& GetKitWorld() const;
    /// The only way the section changes, so that the kit world's slot follows it.
    void ShowSection(IBsp* section);
    void AddModel(IObject* element, const std::shared_ptr<kit::CClump>& clump,
                  std::span<const OrmoPtr<IAtomic>> atomics);
    void RemoveModel(const IObject* element, const kit::CClump* clump);
    void RemoveAtomic(IAtomic& atomic);
    /// Puts all elements into the current kit world, or takes them out of it.
    void LinkElements(bool linked);
    // The absence of a filter is std::nullopt and not a reserved number, so any int32_t, 0
    // included, stays usable as a light type.
    void LinkLights(bool linked, std::optional<int32_t> onlyType = std::nullopt);
    void SetShownByTexture(std::string_view name, bool shown);

    [[nodiscard]] bool HasCamera(const ICamera* camera) const;
    void RenderNormal(ICamera& camera);
    void RenderSplit(ICamera& camera);
    void RenderScene(ICamera& camera);

    // Members are destroyed in reverse order of declaration, so the section and its kit world
    // outlast the lists of elements below when the world goes. Keep it above them.
    OrmoPtr<IBsp> m_section;
    kit::CWorld* m_kitWorld = nullptr;  ///< The section's, kept with it.
    OrmoPtr<IBsp> m_fallbackSection;
    OrmoPtr<IBox> m_bounds;
    bool m_bSectorsReleased = false;

    std::vector<Model> m_models;
    std::vector<OrmoPtr<IAtomic>> m_looseAtomics;
    std::vector<OrmoPtr<ILight>> m_lights;
    std::vector<OrmoPtr<ICamera>> m_cameras;
    /// Of the models and the loose ones. Only for look-ups: its order differs from run to run.
    std::unordered_map<const kit::CAtomic*, OrmoPtr<IAtomic>> m_atomics;

    int32_t m_nUserValue = 0;
    int32_t m_nLod = kWorldLodNormal;
    float m_fNearMidClipPercent = 0.25f;
    float m_fFarMidClipPercent = 0.3f;
    float m_fFogDistance = 0;
    float m_fFogDensity = 0.9f;
    kit::Color m_fogColor{128, 128, 128, kit::kOpaque};
    CWireframe m_wireframe;
};

}  // namespace ormo
