/*
 * Describes a tree of game objects and writes it as one XML document. The setters only store what
 * they are given; the work happens in `ToOsf`, which walks the tree depth first, multiplies each
 * object's matrix by its parent's and lists all objects flat under the root. Children are tied to
 * their parents by ids that the recursion hands back, and group members are gathered on the way
 * and written last.
 */
#include "tools/datagen/modelling/scene.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <map>

#include "engine/core/io/text.h"
#include "engine/core/property/component_kind.h"
#include "tools/datagen/output.h"

namespace datagen {
namespace {

constexpr Vec3 kUp{0, 1, 0};
constexpr int kMatrixSlots = 16;

/// The engine's numbers for property types.
int GetTypeCode(const CValue& value) {
    constexpr int kInt32 = 4, kFloat = 6, kString = 8;
    // Any type name other than these two is written as a string.
    return value.GetTypeName() == "int32" ? kInt32 : value.GetTypeName() == "float" ? kFloat : kString;
}

}  // namespace

CSceneObject& CSceneObject::SetMatrix(const Matrix& matrix) {
    m_matrix = matrix;
    return *this;
}

CSceneObject& CSceneObject::At(const Vec3& position) {
    // Replaces the position row alone, so a turn that was set before is kept.
    m_matrix[kit::kPosition] = {position, 1};
    return *this;
}

CSceneObject& CSceneObject::Facing(float degrees) {
    // The new rotation replaces the whole matrix, so the position is saved and put back, while an
    // earlier turn or scale is lost. `At` and `Facing` can thus come in either order.
    const Vec3 position = m_matrix[kit::kPosition];
    return SetMatrix(kit::Rotation(kUp, degrees)).At(position);
}

CSceneObject& CSceneObject::LookingAt(const Vec3& target) {
    // Both points are in the parent's space. The direction is worked out now, so `At` has to come
    // first; moving the object later doesn't turn it again.
    const Vec3 position = m_matrix[kit::kPosition];
    Require(target != position, "'%s' looks at itself", m_name.c_str());
    const Vec3 at = glm::normalize(target - position);
    // Straight up or down, the cross product with the up axis is zero and can't be normalised, so
    // +x stands in. Looking along +z also gives +x.
    const Vec3 right = at.x == 0 && at.z == 0 ? Vec3(1, 0, 0) : glm::normalize(glm::cross(kUp, at));
    return SetMatrix({{right, 0}, {glm::cross(at, right), 0}, {at, 0}, {position, 1}});
}

CSceneObject& CSceneObject::AddComponent(std::string_view kind, const Attributes& properties) {
    Attributes& all = FindOrAddComponent(kind).properties;
    all.insert(all.end(), properties.begin(), properties.end());
    return *this;
}

CSceneObject& CSceneObject::AddExtData(std::string_view kind, std::string descriptor, const Attributes& attributes) {
    // Adds the component too if the object doesn't have it yet.
    Attributes& block = FindOrAddComponent(kind).extData.emplace_back();
    block = {{"name", kind}, {"descriptor", std::move(descriptor)}};
    block.insert(block.end(), attributes.begin(), attributes.end());
    return *this;
}

CSceneObject& CSceneObject::SetVariable(std::string name, CValue value, std::string units) {
    // Setting a name again replaces the earlier variable and moves it to the end, which can change
    // the numbers that variables are written under.
    std::erase_if(m_variables, [&](const Variable& variable) { return variable.name == name; });
    m_variables.push_back({std::move(name), std::move(value), std::move(units)});
    return *this;
}

CSceneObject& CSceneObject::SetTemplate(std::string path) {
    m_template = std::move(path);
    return *this;
}

CSceneObject& CSceneObject::SetGroup(std::string name) {
    m_group = std::move(name);
    return *this;
}

CSceneObject& CSceneObject::Set(std::string setting, int value) {
    std::erase_if(m_settings, [&](const Attribute& earlier) { return earlier.name == setting; });
    m_settings.push_back({std::move(setting), value});
    return *this;
}

// The reference holds only until another component is added, because they lie in a vector.
CSceneObject::Component& CSceneObject::FindOrAddComponent(std::string_view kind) {
    Require(ormo::GetComponentKind(kind) != 0, "'%s' has a component of the unknown kind '%s'", m_name.c_str(),
            std::string(kind).c_str());
    const auto found = std::ranges::find(m_components, kind, &Component::kind);
    return found != m_components.end() ? *found : m_components.emplace_back(Component{std::string(kind)});
}

CSceneObject::Component CSceneObject::GetVariablesComponent() const {
    // The count comes first, then four properties per variable: a lone "speed" of 1200.0f gives
    // numVars 1, var0Name "speed", var0Type 6, empty var0Units and var0Value 1200.
    Component component{"variables", {{"numVars", m_variables.size()}}};
    for (size_t index = 0; const auto& [name, value, units] : m_variables) {
        const std::string prefix = ormo::Format("var%zu", index++);
        component.properties.insert(component.properties.end(), {{prefix + "Name", name},
                                                                 {prefix + "Type", GetTypeCode(value)},
                                                                 {prefix + "Units", units},
                                                                 {prefix + "Value", value}});
    }
    return component;
}

void CSceneObject::WriteContents(XmlElement& instance, const Matrix& worldMatrix) const {
    // A copy, so that the variables can join as one more component without changing the object,
    // which may be written again.
    std::vector<Component> components = m_components;
    if (!m_variables.empty()) components.push_back(GetVariablesComponent());
    for (const Component& component : components) {
        XmlElement& element = instance.Add("component", {{"name", component.kind}});
        for (const auto& [name, value] : component.properties) {
            element.Add("property", {{"name", name}, {"type", value.GetTypeName()}, {"value", value}});
        }
        // The blocks become siblings of the component element, not its children; their "name"
        // attribute says which kind they belong to.
        for (const Attributes& block : component.extData) instance.Add("componentExtData", block);
    }

    // Row by row, so slots 12 to 14 hold the position in the world.
    Attributes& slots = instance.Add("transform").attributes;
    for (int slot = 0; slot < kMatrixSlots; ++slot)
        slots.push_back({ormo::Format("slot%d", slot), worldMatrix[slot / 4][slot % 4]});
    for (const auto& [setting, value] : m_settings) instance.Add(setting, {{"value", value}});
}

// What one run of `ToOsf` shares across the recursion. Each run starts a new one, so writing a
// scene twice gives the same ids.
struct CScene::Document {
    XmlElement root{"osf"};
    std::map<std::string, std::vector<int>> groups;
    int lastId = 0;
};

int CScene::WriteObject(const CSceneObject& object, const Matrix& parentMatrix, Document& document) {
    // Taken before the children are visited: an object with children A and C, where A has a child
    // B, gets 1, then A 2, B 3 and C 4.
    const int id = ++document.lastId;
    // The object's own matrix applies first, then the parent's: a child at (0, 0, 500) below an
    // unturned parent at (100, 0, 0) is written at (100, 0, 500).
    const Matrix worldMatrix = kit::Concat(object.m_matrix, parentMatrix);
    // This reference is used again after the recursion has added more instances to the root, so
    // the code relies on `Add` leaving earlier elements in place.
    XmlElement& instance =
        document.root.Add("instance", {{"tmplt", object.m_template}, {"name", object.m_name}, {"id", id}});
    object.WriteContents(instance, worldMatrix);
    if (!object.m_group.empty()) document.groups[object.m_group].push_back(id);
    for (const CSceneObject& child : object.m_children)
        instance.Add("child", {{"id", WriteObject(child, worldMatrix, document)}});
    return id;
}

std::string CScene::ToOsf() const {
    Document document;
    for (const CSceneObject& object : m_objects) WriteObject(object, kit::kIdentity, document);
    // Groups come out sorted by name, with their members in the order of their ids.
    for (const auto& [name, members] : document.groups) {
        XmlElement& group = document.root.Add("group", {{"name", name}});
        for (const int id : members) group.Add("member", {{"id", id}});
    }
    return EncodeXml(document.root);
}

}  // namespace datagen
