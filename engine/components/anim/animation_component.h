/// The component of kind "animation".
#pragma once

#include <vector>

#include "engine/components/anim/ianimation_component.h"
#include "engine/core/math/vector.h"
#include "engine/scene/component/game_component.h"

namespace ormo {

class IEventScriptPlayer;

class IAnimationData;
class IClump;
class IExpressionController;
class ISpline;
class ISplineAnimation;

class CAnimationComponent : public CComponentImpl<CAnimationComponent, IAnimationComponent>,
                            public virtual IEventReceiver {
public:
    static void DeclareProperties(CPropertyDeclarer<CAnimationComponent>& table);

    CAnimationComponent();

    [[nodiscard]] bool Init(IGameObject* owner, bool detached) override;
    /// The copy's slots have this one's names, flags and resources, but no root nodes. Its database stays empty until
    /// it is rebuilt or a path is set.
    OrmoPtr<IComponent> CopyProperties(IGameObject* owner, bool detached) override;
    void Update(float seconds) override;
    void OnRemove() override;
    int32_t OnEvent(const Event& event) override;

    void SetSlotCount(uint32_t count) override;
    uint32_t GetSlotCount() const override { return static_cast<uint32_t>(m_slots.size()); }
    OrmoPtr<IAnimationSlot> FindSlot(std::string_view name) const override;
    OrmoPtr<IAnimationSlot> GetSlot(uint32_t index) const override;
    OrmoPtr<IAnimationSlot> AddSlot(std::string_view name, IResource* resource, int32_t flags = 0,
                                    int32_t rootNode = 0) override;
    OrmoPtr<IAnimationSlot> AddSlotFromPath(std::string_view name, std::string_view path, int32_t flags = 0,
                                            int32_t rootNode = 0) override;
    void RemoveSlotByName(std::string_view name) override;
    void RemoveSlot(uint32_t index) override;

    void RebuildDatabase() override;
    uint32_t GetAnimationCount() const override { return m_pDatabase->GetAnimationCount(); }
    OrmoPtr<IAnimationSlot> FindAnimation(std::string_view name) const override;
    OrmoPtr<IAnimationSlot> GetAnimation(uint32_t index) const override { return m_pDatabase->GetAnimation(index); }
    const AnimTransition* FindTransition(std::string_view from, std::string_view to) const override;

    void PlayAnimationByName(std::string_view name, uint32_t loopCount) override;
    void PlayAnimationByIndex(uint32_t index, uint32_t loopCount) override;
    void StopAnimation() override;
    void StopAnimationData(const IResource* data) override;
    void StopAnimationByName(std::string_view name) override;
    void StopAnimationByIndex(uint32_t index) override;

    OrmoPtr<IByteSeq> SaveModelState() override;
    void LoadModelState(IByteSeq* state) override;

private:
    /// What an event asked of the cycle; it is done at the next update.
    enum class CycleRequest { kNone, kStart, kStop };

    void SetSlotPath(uint32_t index, std::string_view path);
    void MergeSlot(IAnimationSlot& slot);

    OrmoPtr<IClump> GetModel() const;
    /// The name of the entry whose data the model plays; empty when there is none.
    std::string FindPlayingName(const IClump& model) const;
    AnimTransition ChooseTransition(const IClump& model, std::string_view to) const;
    void PlayEntry(const IAnimationSlot* entry, uint32_t loopCount);
    void PlaySkeletal(IAnimationData& data, std::string_view name, uint32_t loopCount);
    void PlayUv(IAnimationData& data, uint32_t loopCount);
    void PlaySpline(ISpline& spline, uint32_t loopCount);

    void UpdateSpline(float seconds);
    void PlayScript(IResource& script, IGameObject& owner);
    void UpdateExpressions(float seconds);
    int32_t OnModelEvent(const Event& event);
    void TellOwner(const Event& event) const;
    void SetCycling(bool cycling);
    void ContinueCycle();

    std::vector<OrmoPtr<IAnimationSlot>> m_slots;
    OrmoPtr<IAnimDB> m_pDatabase;
    OrmoPtr<IExpressionController> m_pExpressions;
    OrmoPtr<ISplineAnimation> m_pSplineAnimation;
    OrmoPtr<IEventScriptPlayer> m_pScriptPlayer;
    CVector3 m_vOwnerScale;  ///< As it was when the spline started, whose frames have none.
    /// Keeps the model's scene events apart from the owner's own, which include those of its ancestors' animations.
    OrmoPtr<IEventReceiver> m_pModelListener;
    /// While a skeletal animation plays. The listener itself stays on: taken off and added again while the model sends
    /// SCENE_STOP, it would hear that same event once more, without end.
    bool m_bFollowsModel = false;
    bool m_bCycling = false;
    uint32_t m_uCycleIndex = 0;
    CycleRequest m_eCycleRequest = CycleRequest::kNone;
};

}  // namespace ormo
