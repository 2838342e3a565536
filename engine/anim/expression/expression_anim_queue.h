/// Expression animations that take turns.
#pragma once

#include <functional>
#include <type_traits>

#include "engine/render/animation/iexpression_anim.h"

namespace ormo {

// Stands in for a single expression animation: apart from the name, the settings of
// IExpressionAnim are read from and written to the animation at the current index. The answers can
// therefore change from one Advance to the next.
class CExpressionAnimQueue : public CSceneElement, public virtual IExpressionAnimQueue {
public:
    [[nodiscard]] bool Init(std::string_view name);

    void Run() override;
    void Stop() override;
    void Advance(float seconds) override;

    void SetName(std::string_view name) override { m_strName = name; }
    const std::string& GetName() const override { return m_strName; }
    OrmoPtr<IExpressionAnimSeq> GetAnims() const override { return m_pAnims; }
    // The index isn't checked against the list here. It takes effect at once, even in the middle
    // of a run.
    void SetCurrentIndex(uint32_t index) override { m_uCurrent = index; }

    OrmoPtr<IClump> GetClump() const override { return Forward(&IExpressionAnim::GetClump); }
    // A setter reaches only the current animation, not those still waiting, and a CExpressionAnim
    // ignores this one while it runs.
    void SetEventStream(IEventStream* stream) override { Forward(&IExpressionAnim::SetEventStream, stream); }
    OrmoPtr<IEventStream> GetEventStream() const override { return Forward(&IExpressionAnim::GetEventStream); }
    void SetTextureAnim(ITextureAnim* flipBook) override { Forward(&IExpressionAnim::SetTextureAnim, flipBook); }
    OrmoPtr<ITextureAnim> GetTextureAnim() const override { return Forward(&IExpressionAnim::GetTextureAnim); }
    void SetPoseData(IAnimationData* poses) override { Forward(&IExpressionAnim::SetPoseData, poses); }
    OrmoPtr<IAnimationData> GetPoseData() const override { return Forward(&IExpressionAnim::GetPoseData); }
    void SetMaterialName(std::string_view name) override { Forward(&IExpressionAnim::SetMaterialName, name); }
    // Can't use Forward, whose fallback is a default value: a reference needs an object to refer
    // to.
    const std::string& GetMaterialName() const override;
    void SetSound(ISceneElement* sound) override { Forward(&IExpressionAnim::SetSound, sound); }
    OrmoPtr<ISceneElement> GetSound() const override { return Forward(&IExpressionAnim::GetSound); }
    void SetSyncTolerance(float seconds) override { Forward(&IExpressionAnim::SetSyncTolerance, seconds); }
    float GetSyncTolerance() const override { return Forward(&IExpressionAnim::GetSyncTolerance); }
    void SetChannel(int32_t channel) override { Forward(&IExpressionAnim::SetChannel, channel); }
    int32_t GetChannel() const override { return Forward(&IExpressionAnim::GetChannel); }

private:
    /// Calls the current animation; without one the answer is null or zero.
    template <class Operation, class... Args>
    std::invoke_result_t<Operation, IExpressionAnim&, Args...> Forward(Operation operation, Args... args) const {
        // The member pointers name virtual functions, so the animation's own override runs.
        // Setters can pass through this const method because they change the animation and not the
        // queue.
        if (const auto current = m_pAnims->Get(m_uCurrent)) return std::invoke(operation, *current, args...);
        return std::invoke_result_t<Operation, IExpressionAnim&, Args...>();
    }

    // Made by Init, which must succeed before the queue is used: Advance and Forward follow this
    // pointer without a test.
    OrmoPtr<IExpressionAnimSeq> m_pAnims;
    uint32_t m_uCurrent = 0;
    std::string m_strName;
};

}  // namespace ormo
