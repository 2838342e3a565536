/// The reader of XML scene files. An element that lacks what it needs, or whose name is unknown, is skipped.
///
///     <osf>
///       <instance tmplt="props/cone.tpl" name="Cone" id="2">
///         <component name="graphic"><property name="resourcePath" type="string" value="cone.dff"/></component>
///         <transform slot12="100" slot14="-50"/>  slot0 to slot15: the world matrix
///         <child id="3"/>
///         <addToWorld value="1"/>                 and the other settings of object_settings.h
///       </instance>
///       <region name="Roof" minX="0" minY="0" minZ="0" maxX="9" maxY="9" maxZ="9"> instances </region>
///       <group name="Cones"><member id="2"/></group>
///     </osf>
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/xml/ielement.h"
#include "engine/core/xml/xml_number.h"
#include "engine/scene/format/scene_loader.h"

namespace ormo {

class COsfLoader : public CSceneLoaderBase {
public:
    /// In place of Load: creates the objects that the children of `element` describe in a region of a finished scene.
    void LoadRegion(IObjectSceneFile& scene, ISceneRegion& region, const IElement& element);

private:
    [[nodiscard]] bool Parse(std::string_view name, IByteSeq* contents) override;
    void ReadElement(IElement& element);
    void ReadInstance(const IElement& element);
    void ReadInstancePart(const IElement& element, ObjectRecord& record);
    void ReadComponent(const IElement& element, IGameObject& object);
    void ReadGroup(const IElement& element);
    void ReadRegion(IElement& element);

    std::optional<CXmlNumbers> m_numbers;  ///< Of the file being read.
};

}  // namespace ormo
