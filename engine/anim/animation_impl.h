/// The clock, saved state and event track that all kinds of animation share.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>

#include "engine/core/io/byte_reader.h"
#include "engine/render/animation/ianimation.h"

namespace ormo {

class CAnimEventTrack;
class CByteWriter;

/// Takes a saved state apart from its end: a kind's own fields lie behind those of its base.
class CAnimStateReader {
public:
    /// A state is read twice, so that a damaged one changes nothing: first only to check it, then to apply it.
    enum Pass { kCheck, kApply };

    CAnimStateReader(std::span<const uint8_t> bytes, Pass pass) : m_bytes(bytes), m_pass(pass) {}

    /// A reader over the last `size` bytes that are left. It is empty when there are fewer, so that reading it fails.
    CByteReader Take(size_t size);
    /// The last bytes that are left, as counted by the 32-bit size behind them.
    std::optional<std::span<const uint8_t>> TakeBlock();
    Pass GetPass() const { return m_pass; }
    [[nodiscard]] bool IsApplying() const { return m_pass == kApply; }
    [[nodiscard]] bool IsEmpty() const { return m_bytes.empty(); }

private:
    std::span<const uint8_t> m_bytes;
    Pass m_pass;
};

class CAnimationImpl : public virtual IAnimation {
public:
    AnimUpdateResult GetUpdateResult() const override { return m_eResult; }
    void Play() override;
    void Stop() override;
    [[nodiscard]] bool IsPlaying() const override { return m_bPlaying; }
    void Update(float seconds) override;
    void SetLoopCount(uint32_t count) override { m_uLoopCount = count; }
    uint32_t GetLoopCount() const override { return m_uLoopCount; }
    void SetTime(float seconds) override { m_fTime = seconds; }
    float GetTime() const override { return m_fTime; }
    float GetDuration() const override;
    void SetSpeed(float speed) override { m_fSpeed = speed; }
    float GetSpeed() const override { return m_fSpeed; }
    OrmoPtr<IAnimationData> GetData() const override { return m_pData; }
    void SetData(IAnimationData* data) override { m_pData = data; }
    void SaveState(IByteSeq& bytes) const final;
    [[nodiscard]] bool LoadState(const IByteSeq& bytes) final;
    void PostAnimEvent(float time, const Event& event, ISceneElement* target) override;

    /// An override writes its base's fields first, and so reads them last.
    virtual void WriteState(CByteWriter& writer) const;
    [[nodiscard]] virtual bool ReadState(CAnimStateReader& state);

protected:
    CAnimationImpl();
    ~CAnimationImpl() override;

    /// For the kinds whose own clock doesn't run.
    void SetUpdateResult(AnimUpdateResult result) { m_eResult = result; }
    void AdvanceEventTrack(float seconds);

private:
    /// The clock has left the animation: it stops at `stopTime` or, with a loop to go, goes on at `wrappedTime`.
    void PassEnd(float stopTime, float wrappedTime);

    std::unique_ptr<CAnimEventTrack> m_pEventTrack;
    OrmoPtr<IAnimationData> m_pData;
    bool m_bPlaying = false;
    float m_fTime = 0;
    float m_fSpeed = 1;
    uint32_t m_uLoopCount = 0;
    AnimUpdateResult m_eResult = kAnimNotPlaying;
};

}  // namespace ormo
