/// The component that keeps one font loaded, for every scene, under a name that captions use.
///
///     <component name="font">
///       <property name="fontID" type="string" value="BlockBE_18_yellow"/>
///       <property name="resourcePath" type="string" value="../fonts/block_18_yellow.fmp"/>
///       <property name="opacity" type="float" value="1.0"/>
///
/// A caption finds its font whenever that is loaded, before or after it.
#pragma once

#include "engine/scene/component/icomponent.h"

namespace ormo {

class IFontComponent : public virtual IComponent {
public:
    static constexpr ComponentKind kKind = kComponentFont;

    /// Either setter loads the font again, once both are set.
    virtual void SetFontID(std::string_view name) = 0;
    virtual const std::string& GetFontID() const = 0;
    virtual void SetResourcePath(std::string_view path) = 0;
    virtual const std::string& GetResourcePath() const = 0;
    /// Multiplies that of every text in the font.
    virtual void SetOpacity(float opacity) = 0;
    virtual float GetOpacity() const = 0;
};

}  // namespace ormo
