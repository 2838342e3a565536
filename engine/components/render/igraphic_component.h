/// The component that gives a game object its look: a model, a billboard or a geometry bucket, hung on the object's
/// frame and either added to the level's world or drawn by the component itself.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math/matrix.h"
#include "engine/scene/component/component_roles.h"
#include "engine/scene/component/icomponent.h"
#include "platform/kit/types.h"

namespace ormo {

class ISceneElement;

enum RenderMethod : int32_t {
    kRenderMethodModel,
    kRenderMethodBillboard,
    kRenderMethodBucket,  ///< Shows nothing until SetGraphic supplies the bucket.
    kRenderMethodNone,
};

/// Only billboards have one. Any other value gives a billboard that is neither lit nor prelit.
enum LightingMethod : int32_t {
    kLightingDynamic,
    kLightingPrelit,
    kLightingNone,  ///< Built like kLightingPrelit.
};

/// How the whole game object turns when it is drawn.
enum OrientType : int32_t {
    kOrientNone,
    kOrientToCamera,
    kOrientToCameraUpright,
};

/// A model or a texture gives its component one state, and a flip-book one for each frame.
class IGraphicState : public virtual IObject {
public:
    /// On the component's current state this also places the display object.
    virtual void SetTransform(const CMatrix& transform) = 0;
    virtual const CMatrix& GetTransform() const = 0;
    virtual void SetName(std::string_view name) = 0;
    virtual const std::string& GetName() const = 0;
};

class IGraphicComponent : public virtual IComponent, public virtual IModelSource {
public:
    static constexpr ComponentKind kKind = kComponentGraphic;

    /// A model, or a billboard's texture or flip-book; the empty path unloads. Nothing for the path already set.
    /// A failure is logged as an error.
    virtual void LoadGraphic(std::string_view path) = 0;
    virtual const std::string& GetResourcePath() const = 0;
    /// A RenderMethod and a LightingMethod. A change drops what was loaded, so set them before the path.
    virtual void SetRenderMethod(int32_t method) = 0;
    virtual int32_t GetRenderMethod() const = 0;
    virtual void SetLightingMethod(int32_t method) = 0;
    virtual int32_t GetLightingMethod() const = 0;

    /// Shows a clump, a billboard or a bucket, whatever the render method; null shows nothing. Anything else is
    /// ignored.
    virtual void SetGraphic(IObject* graphic) = 0;
    virtual OrmoPtr<ISceneElement> GetGraphic() const = 0;

    virtual uint32_t GetStateCount() const = 0;
    virtual OrmoPtr<IGraphicState> GetState(uint32_t index) const = 0;
    /// Selects a billboard's flip-book frame.
    virtual void SetCurrentState(uint32_t index) = 0;
    virtual uint32_t GetCurrentState() const = 0;

    /// A model's AlphaSortMode.
    virtual void SetSortAlphaAtomics(int32_t mode) = 0;
    virtual int32_t GetSortAlphaAtomics() const = 0;
    /// An OrientType.
    virtual void SetOrientType(int32_t type) = 0;
    virtual int32_t GetOrientType() const = 0;

    /// A model's tint is written into its materials, so every instance of the model shows it.
    virtual void SetMaterialColor(kit::Color color) = 0;
    virtual kit::Color GetMaterialColor() const = 0;
    virtual void SetOpacity(float opacity) = 0;
    virtual float GetOpacity() const = 0;
};

}  // namespace ormo
