/// The bone override and the two-bone inverse kinematics.
#pragma once

#include <vector>

#include "engine/core/math/matrix.h"
#include "engine/render/model/iskeletal_modifier.h"

namespace ormo {

class CSkeletalModifierImpl : public virtual ISkeletalModifier {
public:
    std::span<const int> GetNodeChain() const override { return m_chain; }
    std::span<const int> GetEndNode() const override;
    void AttachWithChain(kit::CHierarchy* hierarchy, IClump* clump, std::span<const int> nodes) override;
    void SetNodeChain(std::span<const int> nodes) override;
    void Reset(uint32_t flags) override;
    void SetFlags(uint32_t flags) override { m_uFlags = flags; }
    uint32_t GetFlags() const override { return m_uFlags; }

protected:
    /// The attached skeleton while its clump still has it, else null.
    kit::CHierarchy* GetSkeleton() const;
    /// The same, but only when it has a current pose for all of `nodes`.
    kit::CHierarchy* GetPosedSkeleton(std::span<const int> nodes) const;
    [[nodiscard]] bool HasAncestors() const { return m_uChainStart > 0; }
    /// Brings the bone matrices along `chain` up to date with the pose.
    void RefreshMatrices(std::span<const int> chain) const;

private:
    kit::CHierarchy* m_pHierarchy = nullptr;
    OrmoWeakPtr<IClump> m_clump;
    uint32_t m_uFlags = 0;
    size_t m_uChainStart = 0;
    std::vector<int> m_chain;
};

class CBoneTransformModifier : public CSkeletalModifierImpl, public virtual IBoneTransformModifier {
public:
    [[nodiscard]] bool Init(int node, uint32_t flags, const CMatrix* source) override;
    void Attach(kit::CHierarchy* hierarchy, IClump* clump) override;
    [[nodiscard]] bool Apply() override;
    void Update(float) override {}

private:
    int m_iNode = 0;
    const CMatrix* m_pSource = nullptr;
};

class CIkModifier : public CSkeletalModifierImpl, public virtual IIkModifier {
public:
    [[nodiscard]] bool Init(int root, int middle, int end, uint32_t flags, CMatrix* target) override;
    void Attach(kit::CHierarchy* hierarchy, IClump* clump) override;
    [[nodiscard]] bool Apply() override;
    void Update(float seconds) override;
    void BlendTo(float weight, float seconds) override;
    float GetWeight() const override { return m_fWeight; }
    float GetTargetWeight() const override { return m_fTargetWeight; }
    CMatrix* GetTarget() override { return m_pTarget; }

private:
    /// False while either bone has no length.
    [[nodiscard]] bool MeasureBones(const kit::CHierarchy& skeleton);
    void Reach(kit::CHierarchy& skeleton);
    void OrientEnd(kit::CHierarchy& skeleton);

    float m_fWeight = 1;
    float m_fTargetWeight = 1;
    float m_fBlendTimeLeft = 0;
    int m_iRoot = 0;
    int m_iMiddle = 0;
    int m_iEnd = 0;
    float m_fUpperLength = 0;
    float m_fLowerLength = 0;
    CMatrix m_ownTarget;
    CMatrix* m_pTarget = &m_ownTarget;
};

}  // namespace ormo
