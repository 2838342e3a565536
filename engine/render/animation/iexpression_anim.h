/// Faces. An expression animation plays an event stream and answers its CLASS_EXPRESSION events, by showing frames of a
/// flip-book on one material (eyes, mouth) or by fading the skeleton between poses. A controller holds those of a
/// model.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/event/scene_element.h"

namespace ormo {

class IAnimationData;
class IClump;
class IEventStream;
class ITextureAnim;

/// Run needs an event stream, and either pose data or a flip-book with a material that the clump has; else it does
/// nothing. Stop puts the material's own texture back. All setters but SetPoseData are ignored while it runs. What a
/// run needs is made by the first and kept for the next, and the stream is copied when it is first run: a face that
/// blinks again with the same stream allocates nothing, and doesn't see what was changed in the stream since.
class IExpressionAnim : public virtual ISceneElement {
public:
    virtual void SetName(std::string_view name) = 0;
    virtual const std::string& GetName() const = 0;
    virtual OrmoPtr<IClump> GetClump() const = 0;
    virtual void SetEventStream(IEventStream* stream) = 0;
    virtual OrmoPtr<IEventStream> GetEventStream() const = 0;
    virtual void SetTextureAnim(ITextureAnim* flipBook) = 0;
    virtual OrmoPtr<ITextureAnim> GetTextureAnim() const = 0;
    /// Pose i is this skeletal animation at i / 30 seconds.
    virtual void SetPoseData(IAnimationData* poses) = 0;
    virtual OrmoPtr<IAnimationData> GetPoseData() const = 0;
    /// A material goes by the name of its texture.
    virtual void SetMaterialName(std::string_view name) = 0;
    virtual const std::string& GetMaterialName() const = 0;
    /// The voice clip whose clock the stream follows, and with which the animation ends.
    virtual void SetSound(ISceneElement* sound) = 0;
    virtual OrmoPtr<ISceneElement> GetSound() const = 0;
    /// The drift between sound and stream that is left alone.
    virtual void SetSyncTolerance(float seconds) = 0;
    virtual float GetSyncTolerance() const = 0;
    /// The event type that flips the texture: EXPR_CHANGE_TEXTURE, EXPR_CHANGE_MOUTH or EXPR_CHANGE_EYE.
    virtual void SetChannel(int32_t channel) = 0;
    virtual int32_t GetChannel() const = 0;
};

using IExpressionAnimSeq = ISeq<OrmoPtr<IExpressionAnim>>;
using CExpressionAnimSeq = CStructSeqImpl<OrmoPtr<IExpressionAnim>>;

/// Advances its animations one after the other, each until it stops; the caller starts them. Apart from the name, the
/// settings are those of the current one.
class IExpressionAnimQueue : public virtual IExpressionAnim {
public:
    virtual OrmoPtr<IExpressionAnimSeq> GetAnims() const = 0;
    virtual void SetCurrentIndex(uint32_t index) = 0;
};

/// While it runs, Advance advances its animations and drops each one that is not running: start a new one at once.
class IExpressionController : public virtual ISceneElement {
public:
    virtual OrmoPtr<IExpressionAnimSeq> GetAnims() const = 0;
    /// The model that later expressions act on.
    virtual void SetClump(IClump* clump) = 0;
    virtual OrmoPtr<IClump> GetClump() const = 0;
    /// Whether Advance advances the clump too.
    virtual void SetAdvanceClump(bool advance) = 0;
    [[nodiscard]] virtual bool GetAdvanceClump() const = 0;
    virtual OrmoPtr<IExpressionAnim> AddExpression(std::string_view name) = 0;
    virtual OrmoPtr<IExpressionAnimQueue> AddExpressionQueue(std::string_view name) = 0;
    /// The first of exactly that name.
    virtual OrmoPtr<IExpressionAnim> FindExpression(std::string_view name) const = 0;
    /// Only lets go of it: it stops with its last reference.
    [[nodiscard]] virtual bool RemoveExpression(std::string_view name) = 0;
};

}  // namespace ormo
