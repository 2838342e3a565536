/*
 * Builds menu scenes from boxes given in screen coordinates. A CLayout starts with a world, a
 * backstage, a root menu and a flat camera; its methods have the toolkit paint pictures of the
 * size needed, hang them in the scene and return CElement handles for settings such as help or
 * visibility. Each object goes through Add, which counts it and puts it above those before it, so
 * the order of calls is the order of stacking: grounds first, then what lies on them. Nothing is
 * written to the output before Write.
 */
#include "tools/datagen/menus/layout.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/components/render/icamera_component.h"
#include "engine/components/render/igraphic_component.h"

namespace datagen::menu {
namespace {

/// Each object lies this much above the one before it, so that it also wins the pointer and the depth test.
constexpr float kLayerHeight = 1;
// Together with kLayerHeight this limits the height of the topmost object to 500. Write checks it,
// since Add does not.
constexpr int kMostObjects = 500;  // then they reach the camera's near plane
constexpr float kButtonHeight = 46;
constexpr float kRowPadding = 12;
constexpr float kArrowSize = 30;
constexpr float kValueShare = 0.6f;  // of an option row's width

Attributes Caption(std::string_view text, std::string_view font) {
    return {{"captionFont", font}, {"caption", text}};
}

// Sets only the field's shape; the callers give its text through another AddComponent for the same
// guiElement.
CSceneObject& MakeTextField(CSceneObject& object, Vec2 size, Align align, ormo::TextVertJustification vertical) {
    return object.AddComponent("guiElement", {{"type", ormo::kGuiTextField},
                                              {"textWidth", size.x},
                                              {"textHeight", size.y},
                                              {"textJustification", align},
                                              {"textVertJustification", vertical}});
}

// An arrow is placed by its centre, so this lies 15 inside the left end of the box, half of
// kArrowSize.
Vec2 GetLeftEnd(const Box& box) {
    return box.Column(0, kArrowSize).GetCentre();
}

Vec2 GetRightEnd(const Box& box) {
    return box.Column(box.width - kArrowSize, kArrowSize).GetCentre();
}

/// Between a spinner's arrows.
Box GetSpinnerValueBox(const Box& box) {
    // Leaves the 30 of each arrow and 2 more at both ends: a box 200 wide has 136 left for its
    // value.
    return box.Inset(kArrowSize + 2, 0);
}

}  // namespace

CElement& CElement::Tab() {
    // The numbers follow the order of the Tab calls and not the places on the screen.
    m_object.SetVariable("tabOrder", ++m_lastTabOrder);
    return *this;
}

CElement& CElement::Help(std::string_view text) {
    m_object.SetVariable("rolloverText", text);
    return *this;
}

CElement& CElement::Group(std::string name) {
    m_object.SetGroup(std::move(name));
    return *this;
}

CElement& CElement::Hidden() {
    m_object.SetVisible(false);
    return *this;
}

CElement& CElement::Captions(const std::vector<std::string>& texts) {
    // Writes the count and then one variable per text, numbered from 0: {"BOY", "GIRL"} gives
    // captionCount 2, caption0 and caption1.
    m_object.SetVariable("captionCount", texts.size());
    for (size_t i = 0; i < texts.size(); ++i) m_object.SetVariable("caption" + std::to_string(i), texts[i]);
    return *this;
}

CElement& CElement::Tint(Color color) {
    // Only red, green and blue are passed on; the alpha of `color` has no effect here.
    const kit::Vec4 unit = ToUnit(color);
    m_object.AddComponent("guiElement", {{"materialR", unit.r}, {"materialG", unit.g}, {"materialB", unit.b}});
    return *this;
}

CElement& CElement::Frame(int frame) {
    m_object.AddComponent("graphic", {{"currentState", frame}});
    return *this;
}

// Members are initialised in the order of their declaration, and m_backstage and m_root are made
// from m_world, which comes from m_scene. The class must therefore declare them in that order.
CLayout::CLayout(CToolkit& toolkit, std::string rootName, std::string path)
    : m_toolkit(toolkit),
      m_path(std::move(path)),
      m_world(m_scene.Add("World_Node").AddComponent("world")),
      m_backstage(m_world.AddChild("backstage")),
      m_root(m_world.AddChild(std::move(rootName)).AddComponent("menu")) {
    m_world.AddChild("menuCamera").AddComponent("camera", {{"type", ormo::kCameraFlat}});
}

// Counts the elements once all are added, so a screen with too many stops here with its path and
// writes nothing.
void CLayout::Write() const {
    Require(m_objectCount <= kMostObjects, "%s has too many elements", m_path.c_str());
    m_toolkit.GetOutput().Write(m_path, m_scene.ToOsf());
}

// Elements added from now on go under `holder`, while earlier ones stay where they are. The object
// count runs on, so the later ones still lie above.
void CLayout::PutBesideRoot(std::string holder) {
    m_parent = &m_world.AddChild(std::move(holder));
}

CElement CLayout::Button(std::string name, const Box& box, std::string_view caption, std::string_view font) {
    CElement button = Control(std::move(name), box.GetCentre(), m_toolkit.Button(box.GetSize()));
    button.GetObject().AddComponent("guiElement", Caption(caption, font));
    return button;
}

CElement CLayout::Row(std::string name, const Box& box, std::string_view caption, std::string_view font) {
    // The picture fills the box, but the text field is 12 narrower at each end, so that the words
    // keep clear of the rim: a row 300 wide has 276 for its text.
    CElement row = Control(std::move(name), box.GetCentre(), m_toolkit.Row(box.GetSize()));
    MakeTextField(row.GetObject(), box.Inset(kRowPadding, 0).GetSize(), Align::kLeft, ormo::kJustifyMiddle)
        .AddComponent("guiElement", Caption(caption, font));
    return row;
}

CElement CLayout::Arrow(std::string name, Vec2 centre, Direction direction) {
    return Control(std::move(name), centre, m_toolkit.Arrow(direction));
}

// A picture with a guiElement, which is what sets a control apart from an Image. Button, Row and
// Arrow are all built on it.
CElement CLayout::Control(std::string name, Vec2 centre, const Picture& picture) {
    return Wrap(AddPicture(Add(*m_parent, std::move(name), centre), picture).AddComponent("guiElement"));
}

// Centres the text vertically in the box, whereas Text starts at the top, as longer passages need.
CElement CLayout::Label(std::string name, const Box& box, std::string_view text, std::string_view font, Align align) {
    return AddText(std::move(name), box, text, font, align, ormo::kJustifyMiddle);
}

CElement CLayout::Text(std::string name, const Box& box, std::string_view text, std::string_view font, Align align) {
    return AddText(std::move(name), box, text, font, align, ormo::kJustifyTop);
}

CElement CLayout::Image(std::string name, Vec2 centre, const Picture& picture, float degrees) {
    return Wrap(AddPicture(Add(*m_parent, std::move(name), centre, degrees), picture));
}

CElement CLayout::Panel(std::string name, const Box& box) {
    return Image(std::move(name), box.GetCentre(), m_toolkit.Panel(box.GetSize()));
}

CElement CLayout::Well(std::string name, const Box& box) {
    return Image(std::move(name), box.GetCentre(), m_toolkit.Well(box.GetSize()));
}

CElement CLayout::Meter(std::string name, const Box& box) {
    return Image(std::move(name), box.GetCentre(), m_toolkit.Meter(box.GetSize()));
}

CElement CLayout::Title(std::string name, Vec2 centre, std::string_view text, float textSize) {
    constexpr float kTilt = 2;
    return Image(std::move(name), centre, m_toolkit.Title(text, textSize), kTilt);
}

CElement CLayout::Scrim(std::string name) {
    // Hangs under the backstage and not under the current parent, so it stays apart from the root
    // whenever it is added.
    CSceneObject& scrim = Add(m_backstage, std::move(name), kScreen.GetCentre());
    // Replaces the height that Add gave it. Ordinary objects start at 1, so -1 puts the scrim
    // beneath all of them, even those added earlier.
    return Wrap(AddPicture(scrim.At({0, -kLayerHeight, 0}), m_toolkit.Scrim()));
}

std::vector<CElement> CLayout::ButtonColumn(const Box& area, std::span<const ButtonEntry> entries) {
    std::vector<CElement> buttons;
    for (const ButtonEntry& entry : entries) {
        // The number of buttons made so far is the index of the next row, so this must come before
        // the push_back.
        const Box box = GetRow(area, std::ssize(buttons), std::ssize(entries), kButtonHeight);
        buttons.push_back(Button(entry.name, box, entry.caption).Tab().Help(entry.help));
    }
    return buttons;
}

SpinnerRow CLayout::OptionRow(std::string buttonName, const std::string& stem, const Box& box, std::string_view label) {
    const Box value = GetValueBox(box);
    // A braced list is evaluated from left to right, so the row is added first and the arrows and
    // the value land on top of it. Plain function arguments would not guarantee that order.
    return {Row(std::move(buttonName), box, label), Arrow(stem + "Left", GetLeftEnd(value), Direction::kLeft).Hidden(),
            Arrow(stem + "Right", GetRightEnd(value), Direction::kRight).Hidden(),
            Label(stem + "Spinner", value.Inset(kArrowSize, 0), {}, kFontBody, Align::kCentre)};
}

CElement CLayout::Spinner(std::string name, std::string leftArrow, std::string rightArrow, const Box& box,
                          std::string_view font) {
    // The well is made as an argument, before the body of AddSpinner adds the arrows and the
    // label, so it lies under them.
    return AddSpinner(Well({}, GetSpinnerValueBox(box)), std::move(name), std::move(leftArrow), std::move(rightArrow),
                      box, font)
        .value;
}

SpinnerRow CLayout::SpinnerOnBar(std::string barName, std::string name, std::string leftArrow, std::string rightArrow,
                                 const Box& box) {
    // As with Spinner, but the ground is a row that can be reached by Tab and is returned along
    // with the rest.
    return AddSpinner(Row(std::move(barName), GetSpinnerValueBox(box)).Tab(), std::move(name), std::move(leftArrow),
                      std::move(rightArrow), box, kFontButton);
}

SpinnerRow CLayout::AddSpinner(CElement ground, std::string name, std::string leftArrow, std::string rightArrow,
                               const Box& box, std::string_view font) {
    CElement left = Arrow(std::move(leftArrow), GetLeftEnd(box), Direction::kLeft);
    CElement right = Arrow(std::move(rightArrow), GetRightEnd(box), Direction::kRight);
    return {ground, left, right, Label(std::move(name), GetSpinnerValueBox(box), {}, font, Align::kCentre)};
}

CSceneObject& CLayout::Add(CSceneObject& parent, std::string name, Vec2 centre, float degrees) {
    // Raised before use, so the first object lies at height 1 and no two share a height.
    ++m_objectCount;
    // The count only rises, so these names differ within one layout.
    if (name.empty()) name = "decor_" + std::to_string(m_objectCount);
    // The scene has its origin in the middle of the screen, so the centre of kScreen becomes 0, 0.
    // Screen x and y turn into x and z, which leaves y free for the stacking.
    const Vec2 place = centre - kScreen.GetCentre();
    // The quarter turn about x lays the picture flat, facing up, and `degrees` then turns it
    // within that plane.
    const Matrix flat = kit::Rotation({0, 1, 0}, degrees) * kit::Rotation({1, 0, 0}, -90);
    return parent.AddChild(std::move(name)).SetMatrix(flat).At({place.x, m_objectCount * kLayerHeight, place.y});
}

CSceneObject& CLayout::AddPicture(CSceneObject& object, const Picture& picture) const {
    return object.AddComponent("graphic", {{"renderMethod", ormo::kRenderMethodBillboard},
                                           {"lightingMethod", ormo::kLightingPrelit},
                                           {"resourcePath", FromScene(m_path, picture.path)}});
}

CElement CLayout::AddText(std::string name, const Box& box, std::string_view text, std::string_view font, Align align,
                          ormo::TextVertJustification vertical) {
    // A caption directly below the root would take the pointer.
    CSceneObject& holder = m_parent->AddChild("holder_" + std::to_string(m_objectCount));
    // The holder above takes its number before Add raises the count. The next holder thus gets a
    // higher one, and it takes up no layer of its own.
    CSceneObject& field = MakeTextField(Add(holder, std::move(name), box.GetCentre()), box.GetSize(), align, vertical);
    return Wrap(field.AddComponent("guiElement", Caption(text, font)));
}

Box GetValueBox(const Box& row) {
    // Rounded to an even width, so that the middle of the value falls between two pixels: a row
    // 305 wide gives 183, which becomes 184. The box ends 4 before the right end of the row.
    const float width = 2 * std::round(row.width * kValueShare / 2);
    return row.Column(row.width - width - 4, width);
}

// Rows are packed from the top, and what is left of the area stays empty below them. A height of
// 350 for 9 rows allows 38.9 each, which is rounded down to 38; with `maxHeight` 30 each would be
// 30.
Box GetRow(const Box& area, int index, int count, float maxHeight) {
    // Even, so that a row's middle lies between two pixels and its picture stays sharp.
    const float height = 2 * std::floor(std::min(area.height / count, maxHeight) / 2);
    return {area.x, area.y + index * height, area.width, height};
}

std::string FromScene(std::string_view scenePath, std::string_view path) {
    // Works on the text of the paths alone, so neither file has to exist yet. From
    // "menus/BaseMenu/BaseMenu.osf", the path "worlds/castle/sky.dff" becomes
    // "../../worlds/castle/sky.dff". Both must start from the same folder.
    return std::filesystem::path(path).lexically_relative(std::filesystem::path(scenePath).parent_path()).string();
}

}  // namespace datagen::menu
