/// The engine's model instance. Its operations are spread by topic over clump.cpp (model, animation, drawing),
/// clump_skeleton.cpp, clump_appearance.cpp (levels of detail, textures) and clump_collision.cpp (bounds, volumes).
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <string>

#include "engine/render/model/alpha_sorter.h"
#include "engine/render/model/clump_bounds.h"
#include "engine/render/model/iclump.h"
#include "engine/render/model/idff.h"
#include "engine/render/model/volume_link.h"

namespace kit {
class CAtomic;
class CFrame;
class CMaterial;
}  // namespace kit

namespace ormo {

class IMaterialAnimation;
class ISkeletonMixer;

// One instance of a model in the scene. The frame, the atomics, the skeleton and the animation
// objects depend on the model and go when it is replaced. The user values, the blend time, the
// sort mode and the shadow belong to the instance and stay.
class CClump : public CSceneElement, public virtual IClump {
public:
    // Creates the list of atomics. It has to succeed before SetDff, which fills that list without
    // testing it.
    [[nodiscard]] bool Init();

    /// That of the skeletal animation.
    float GetTime() const override;
    // Passed on to the skeleton mixer as well, if there is one.
    void SetLoopCount(uint32_t count) override;
    // `seconds` is the plain frame time; the clump's own rate is applied inside.
    void Advance(float seconds) override;
    // The camera isn't used. Without a clump to draw, the shadow isn't drawn either.
    void Render(ICamera* camera) override;

    OrmoPtr<IDff> GetDff() const override { return m_model; }
    OrmoPtr<IFrame> GetFrame() const override { return m_frame; }
    // The same list for the clump's whole life: a change of model empties and refills it.
    OrmoPtr<IAtomicSeq> GetAtomics() const override { return m_atomics; }
    int32_t GetSortAlphaAtomics() const override { return m_nSortMode; }
    void SetUserFloat(float value) override { m_fUserValue = value; }
    float GetUserFloat() const override { return m_fUserValue; }
    void SetUserInt(int32_t value) override { m_nUserValue = value; }
    int32_t GetUserInt() const override { return m_nUserValue; }
    // The time that PlayAnimation uses. PlayAnimationObject and PlayAnimationData take theirs as
    // an argument.
    void SetBlendTime(float seconds) override { m_fBlendTime = seconds; }
    float GetBlendTime() const override { return m_fBlendTime; }
    // The pointer doesn't keep the skeleton alive, so fetch it again after SetDff.
    kit::CHierarchy* GetSkeleton() const override { return m_skeleton.get(); }
    [[nodiscard]] bool GetRetarget() const override { return m_bRetarget; }
    void SetRetargetHeight(float height) override { m_fRetargetHeight = height; }
    float GetRetargetHeight() const override { return m_fRetargetHeight; }
    [[nodiscard]] bool GetShowSkeleton() const override { return m_bShowSkeleton; }
    // Null without a table. The clump owns it and drops it with the model.
    const ClumpBoneTable* GetBoneTable() const override { return m_boneTable.get(); }
    // Only stores the distances; no level is chosen here.
    void SetLodValues(const LodDistances& distances) override { m_lodDistances = distances; }
    void SetAutoLod(bool automatic) override { m_bAutoLod = automatic; }
    [[nodiscard]] bool GetAutoLod() const override { return m_bAutoLod; }
    OrmoPtr<ICollisionVolume> GetCollisionVolume() const override { return m_volume.Get(); }
    OrmoPtr<IShadowTexture> GetShadowTexture() const override { return m_shadow; }

    // Null removes the model. Setting the present model again builds the instance anew from it.
    // The model's current slot is the same afterwards as before.
    void SetDff(IDff* model) override;
    void SetSortAlphaAtomics(int32_t mode) override;
    // Makes the skeleton mixer if there is none yet. Nothing happens for a null animation or a
    // clump without a skeleton.
    void PlayAnimationObject(IAnimation* animation, float blendTime = 0, float windowStart = 0,
                             float windowEnd = 0) override;
    // Ignores data that the registered test doesn't accept as posing a skeleton.
    void PlayAnimationData(IAnimationData* data, float blendTime = 0, float windowStart = 0,
                           float windowEnd = 0) override;
    // Has an effect only once one of the two methods above has made the mixer.
    void PlayAnimation(IAnimationData* data) override;
    // Null until there is a mixer.
    OrmoPtr<IAnimationData> GetAnimationData() const override;
    // Needs no skeleton. It runs beside the skeletal animation, with the same scaled time step.
    void PlayUVAnimation(IAnimationData* data) override;
    // Returns the sequence it was given, unchanged when there is no mixer.
    OrmoPtr<IByteSeq> SaveAnimationState(IByteSeq* state) override;
    // Needs a mixer, so an animation has to have been played on the clump before a saved state can
    // be restored.
    void LoadAnimationState(IByteSeq* state) override;
    int32_t GetNodeIndex(int32_t nodeId) const override;
    OrmoPtr<IFrame> GetNodeFrame(int32_t nodeId) override;
    const CMatrix* GetNodeMatrix(int32_t node) const override;
    void SetBindPose() override;
    void UpdateSkeleton(std::span<const int32_t> chain = {}) override;
    void RefreshSkeleton(std::span<const int32_t> chain = {}) override;
    void UpdateSkeletonAndLinks() override;
    void SetRetarget(bool retarget) override;
    std::shared_ptr<kit::CInterpolator> CreateInterpolator() const override;
    std::shared_ptr<kit::CInterpolator> BuildCurrentPose() override;
    std::shared_ptr<kit::CInterpolator> BuildReferencePose() override;
    std::shared_ptr<kit::CInterpolator> GetReferencePose() override;
    void SetShowSkeleton(bool show) override;
    void AttachFrameToNode(IFrame* frame, int32_t nodeId) override;
    void DetachFrameFromNode(IFrame* frame) override;
    void HideNodeAtomic(int32_t nodeIndex, bool hide) override;
    int32_t AttachObject(ISkeletalModifier* modifier) override;
    void DetachObject(ISkeletalModifier* modifier) override;
    int32_t FindAttachedObject(ISkeletalModifier* modifier) const override;
    uint32_t GetAttachedCount() const override;
    OrmoPtr<ISkeletalModifier> GetAttached(uint32_t index) const override;
    void UpdateAttached() override;
    [[nodiscard]] bool ApplyModifier(ISkeletalModifier* modifier) override;
    // SetDff calls this for each lower slot that holds a clump, with a distance of 0.
    void SetLod(int32_t level, const kit::CClump* lodClump, float distance) override;
    void SetLodValue(int32_t level, float distance) override;
    float GetLodValue(int32_t level) const override;
    // When this clump holds atomics of other levels, Unload calls this first, while the model is
    // still there.
    void ClearLods() override;
    void SetFixedLod(int32_t level) override;
    uint32_t GetTextureCount() const override;
    std::string_view GetTextureName(uint32_t index) const override;
    [[nodiscard]] bool AddMaterialAlias(std::string_view name, std::string_view alias) override;
    [[nodiscard]] bool RemoveMaterialAlias(std::string_view alias) override;
    OrmoPtr<ITexture> GetTexture(std::string_view name) const override;
    [[nodiscard]] bool ShowsTexture(std::string_view name, const ITexture& texture) const override;
    [[nodiscard]] bool SetTexture(std::string_view name, ITexture* texture) override;
    void ReplaceTexture(std::string_view name, const std::shared_ptr<kit::CTexture>& texture) override;
    void ReplaceTextureByName(std::string_view name, std::string_view textureName) override;
    void SetAllTextures(const std::shared_ptr<kit::CTexture>& texture) override;
    void SetAllTexturesByName(std::string_view textureName) override;
    void ApplyEnvironmentMap(ITexture* texture, ILight* light) override;
    void SetEnvironmentMapCoefficient(float coefficient) override;
    OrmoPtr<ISphere> GetBoundingSphere() override;
    OrmoPtr<ISphere> GetLocalBoundingSphere() override;
    OrmoPtr<IBox> GetBoundingBox(uint32_t flags) override;
    OrmoPtr<ICollisionVolume> CreateCollisionVolume(int32_t type, ICollisionMgr* manager, bool perAtomic) override;
    OrmoPtr<ICollisionVolume> SetCollisionVolume(ICollisionVolume* volume, ICollisionMgr* manager,
                                                 bool perAtomic) override;
    void EnableShadow(bool on, IWorld* world) override;
    // Takes the place of the present shadow; null removes it.
    void SetShadowTexture(IShadowTexture* shadow) override;

protected:
    // Protected, so that outside code can't delete a clump directly or put one on the stack.
    ~CClump() override;

private:
    // Holds both frames, so neither can go away while the link exists.
    struct ClumpFrameLink {
        std::shared_ptr<kit::CFrame> node;
        std::shared_ptr<kit::CFrame> follower;
    };

    // No finite distance is greater than this one.
    static constexpr float kNever = std::numeric_limits<float>::max();

    /// The model's current one; null without a model.
    kit::CClump* GetKitClump() const { return m_model ? m_model->GetClump().get() : nullptr; }
    // Returns at once without a model, so m_model must still be set when there is something to
    // undo.
    void Unload();
    // Expects m_model to be set and the state that Unload leaves, since it appends to the list of
    // atomics without emptying it.
    void Load();
    // Whether there is a mixer after the call, be it new or from before. False without a skeleton
    // or a registered maker.
    [[nodiscard]] bool PrepareTransition();

    void BindSkeleton(const kit::CClump& clump);
    void RebuildBoneTable();
    void DrawBones() const;
    kit::CFrame* FindNodeFrame(int32_t nodeId) const;

    int SelectLod(const kit::CAtomic& atomic) const;
    std::shared_ptr<kit::CMaterial> FindMaterialByName(std::string_view name) const;

    OrmoPtr<ISphere> MergeSpheres(bool inWorld);
    OrmoPtr<CBox> MeasureSpheres(float radiusScale) const;

    // Keeps alive the kit objects that other members point into, so Unload resets it last.
    OrmoPtr<IDff> m_model;
    OrmoPtr<IFrame> m_frame;
    OrmoPtr<IAtomicSeq> m_atomics;
    // Kept across models: Load hands it to the sorter each time.
    int32_t m_nSortMode = kAlphaSortOff;
    CAlphaSorter m_alphaSorter;
    float m_fUserValue = 0;
    int32_t m_nUserValue = 0;

    // Null until a skeletal animation is first played. While it is set, it works on m_skeleton.
    OrmoPtr<ISkeletonMixer> m_transition;
    std::shared_ptr<kit::CInterpolator> m_savedInterpolator;  ///< The skeleton's, before the transition took over.
    // Made for one model by the first PlayUVAnimation, and dropped with that model.
    OrmoPtr<IMaterialAnimation> m_uvAnimation;
    float m_fBlendTime = 0;

    // Without it PrepareTransition refuses, and no skeletal animation plays.
    std::shared_ptr<kit::CHierarchy> m_skeleton;
    std::shared_ptr<kit::CInterpolator> m_referencePose;
    std::unique_ptr<ClumpBoneTable> m_boneTable;
    std::map<int32_t, OrmoPtr<IFrame>> m_nodeFrames;  ///< Those handed out so far, by node id.
    std::vector<ClumpFrameLink> m_frameLinks;
    // Advance updates them in this order, after the skeleton.
    std::vector<OrmoPtr<ISkeletalModifier>> m_modifiers;
    float m_fRetargetHeight = 0;
    bool m_bRetarget = false;
    bool m_bShowSkeleton = false;

    // Starts with the largest float for each of the five entries.
    LodDistances m_lodDistances{kNever, kNever, kNever, kNever, kNever};
    std::vector<std::shared_ptr<kit::CAtomic>> m_lodAtomics;  ///< Those whose level this clump chooses.
    int32_t m_nFixedLod = kFullModelSlot;
    bool m_bAutoLod = true;
    using MaterialAliases = std::map<std::string, std::shared_ptr<kit::CMaterial>, std::less<>>;
    // The transparent comparison lets a string_view be looked up without making a string of it.
    MaterialAliases m_materialAliases;
    /// The last alias removed, kept for the next one of the same name: a face takes its eyes over at each blink.
    MaterialAliases::node_type m_spareAlias;

    // Gets its clump at the end of Load and loses it again in Unload.
    CClumpBounds m_bounds;
    OrmoPtr<ISphere> m_sphere;  ///< The last one handed out, reused once its caller has let go of it.
    // Follows the frame's matrix from Load on, until Unload gives it null.
    CVolumeLink m_volume{*this};
    // Not touched by a change of model.
    OrmoPtr<IShadowTexture> m_shadow;
};

}  // namespace ormo
