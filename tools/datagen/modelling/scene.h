/// Scenes ("osf"): game objects with their children, components and variables, and groups of them.
///
///     CScene scene;
///     CSceneObject& level = scene.Add("level").AddComponent("world", {{"bspPath", "park.bsp"}});
///     level.AddChild("boost_01").At({0, 0, 500}).Facing(90).SetVariable("speed", 1200.0f);
///     output.Write("levels/park.osf", scene.ToOsf());
///
/// Paths in properties are relative to the scene file. Loading a scene runs only its first object and what is below it.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "tools/datagen/formats/mesh.h"
#include "tools/datagen/formats/xml.h"

namespace datagen {

/// References to objects stay valid while more are added.
class CSceneObject {
public:
    explicit CSceneObject(std::string name) : m_name(std::move(name)) {}

    /// Answers the child; everything else answers this object.
    CSceneObject& AddChild(std::string name) { return m_children.emplace_back(std::move(name)); }

    // The place is relative to the parent's.
    CSceneObject& SetMatrix(const Matrix& matrix);
    CSceneObject& At(const Vec3& position);
    /// Upright, turned about y: at 0 degrees it faces +z, and at 90 degrees +x.
    CSceneObject& Facing(float degrees);
    /// Turns its at row from where it is now towards `target`, as for a camera.
    CSceneObject& LookingAt(const Vec3& target);

    /// `kind` is a component's name, such as "graphic". Properties are set in this order, so a count goes before its
    /// slots. Adding a kind again appends properties.
    CSceneObject& AddComponent(std::string_view kind, const Attributes& properties = {});
    /// A block of extension data for a component that has been added, such as a script's command.
    CSceneObject& AddExtData(std::string_view kind, std::string descriptor, const Attributes& attributes = {});
    /// Its type is that of `value`: the game reads 5 and 5.0f differently.
    CSceneObject& SetVariable(std::string name, CValue value, std::string units = {});
    CSceneObject& SetTemplate(std::string path);
    /// The group is made by its first member.
    CSceneObject& SetGroup(std::string name);

    CSceneObject& SetVisible(bool visible) { return Set("visible", visible); }
    CSceneObject& SetActive(bool active) { return Set("active", active); }
    /// The level's world then draws and lights its model.
    CSceneObject& AddToWorld() { return Set("addToWorld", true); }
    /// It then follows its parent's moves.
    CSceneObject& AttachToParent() { return Set("attachToParentFrame", true); }
    /// Any other setting, such as "renderListIdx" or "isMirrored".
    CSceneObject& Set(std::string setting, int value);

private:
    friend class CScene;

    struct Component {
        std::string kind;
        Attributes properties;
        std::vector<Attributes> extData;
    };
    struct Variable {
        std::string name;
        CValue value;
        std::string units;
    };

    Component& FindOrAddComponent(std::string_view kind);
    Component GetVariablesComponent() const;
    /// Everything inside the "instance" element but the children.
    void WriteContents(XmlElement& instance, const Matrix& worldMatrix) const;

    std::string m_name;
    std::string m_template;
    std::string m_group;
    Matrix m_matrix = kit::kIdentity;
    std::vector<Component> m_components;
    std::vector<Variable> m_variables;
    Attributes m_settings;
    std::list<CSceneObject> m_children;
};

class CScene {
public:
    CSceneObject& Add(std::string name) { return m_objects.emplace_back(std::move(name)); }

    /// Objects are numbered from 1, depth first.
    std::string ToOsf() const;

private:
    struct Document;

    /// Answers the object's id.
    static int WriteObject(const CSceneObject& object, const Matrix& parentMatrix, Document& document);

    std::list<CSceneObject> m_objects;
};

}  // namespace datagen
