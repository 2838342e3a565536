/// The vocabulary that every 2D menu scene is written in. Places are pixels from the top left of a 640 x 480 screen,
/// and what is added later lies on top.
///
///     CLayout menu(toolkit, "SettingsMenu", "menus/Settings/Settings.osf");
///     menu.Button("SoundButton", {24, 96, 250, 42}, "SOUND").Tab().Help("Set the volumes.");
///     menu.Label("Score", {24, 150, 250, 32}, "0", kFontBody, Align::kRight).Group("numbers");
///     menu.Write();
///
/// A screen needs no ground and no title: the layers bring those, and leave it one of the three areas below. A popup
/// begins with Scrim and Panel. Where a name is left empty the element gets one of its own.
#pragma once

#include <span>

#include "tools/datagen/menus/toolkit.h"
#include "tools/datagen/modelling/scene.h"

namespace datagen::menu {

inline constexpr Box kScreen{0, 0, 640, 480};
/// The room on each of the background's three swooshes. The skater stands to the right of the first two, around
/// kSkaterPlace or kShiftedSkaterPlace, and is drawn over the screen.
inline constexpr Box kNarrowArea{24, 88, 264, 320};
inline constexpr Box kMediumArea{24, 88, 384, 320};
inline constexpr Box kWideArea{28, 88, 572, 320};
inline constexpr Vec2 kSkaterPlace{476, 246};
inline constexpr Vec2 kShiftedSkaterPlace{540, 246};

inline constexpr std::string_view kFontSmall = "Block_12";
inline constexpr std::string_view kFontBody = "Block_14";
inline constexpr std::string_view kFontButton = "Block_18";
inline constexpr std::string_view kFontHeading = "BlockBE_24_yellow";

enum class Align { kLeft, kCentre, kRight };

/// An element that has just been added.
class CElement {
public:
    CElement(CSceneObject& object, int& lastTabOrder) : m_object(object), m_lastTabOrder(lastTabOrder) {}

    /// Gives a control the next place in the controller's order.
    CElement& Tab();
    /// The line that the toolbar shows while the control is highlighted.
    CElement& Help(std::string_view text);
    /// An element can be in one group only.
    CElement& Group(std::string name);
    CElement& Hidden();
    /// What a caption spinner reads.
    CElement& Captions(const std::vector<std::string>& texts);
    /// Of its caption, whose font should be white.
    CElement& Tint(Color color);
    CElement& Frame(int frame);

    CSceneObject& GetObject() const { return m_object; }

private:
    CSceneObject& m_object;
    int& m_lastTabOrder;
};

struct SpinnerRow {
    CElement button;
    CElement leftArrow;
    CElement rightArrow;
    CElement value;
};

struct ButtonEntry {
    std::string name;
    std::string_view caption;
    std::string_view help;
};

class CLayout {
public:
    /// `path` is from the data folder.
    CLayout(CToolkit& toolkit, std::string rootName, std::string path);

    CToolkit& GetToolkit() const { return m_toolkit; }
    void Write() const;
    /// What is added after this lies beside the root, in `holder`, so that showing or hiding the root leaves it as it
    /// is. It takes no part in transitions, and its controls don't take the pointer.
    void PutBesideRoot(std::string holder);

    // Controls take the pointer.
    CElement Button(std::string name, const Box& box, std::string_view caption, std::string_view font = kFontButton);
    /// A list's flat bar, with its caption at the left.
    CElement Row(std::string name, const Box& box, std::string_view caption = {}, std::string_view font = kFontBody);
    /// 30 pixels across.
    CElement Arrow(std::string name, Vec2 centre, Direction direction);
    /// With a picture of one's own, of four frames.
    CElement Control(std::string name, Vec2 centre, const Picture& picture);

    // These don't.
    /// Halfway down its box, which should be wide enough for it.
    CElement Label(std::string name, const Box& box, std::string_view text = {}, std::string_view font = kFontBody,
                   Align align = Align::kLeft);
    /// From the top of its box; it wraps and can be scrolled.
    CElement Text(std::string name, const Box& box, std::string_view text = {}, std::string_view font = kFontBody,
                  Align align = Align::kLeft);
    /// Turned anticlockwise by `degrees`.
    CElement Image(std::string name, Vec2 centre, const Picture& picture, float degrees = 0);
    CElement Panel(std::string name, const Box& box);
    CElement Well(std::string name, const Box& box);
    /// Its frame is a number from 0 to 10.
    CElement Meter(std::string name, const Box& box);
    CElement Title(std::string name, Vec2 centre, std::string_view text, float textSize = 24);
    /// Lies below everything, and takes no part in transitions.
    CElement Scrim(std::string name = {});

    // Ready-made arrangements.
    /// Buttons from the top of `area` down, in tab order.
    std::vector<CElement> ButtonColumn(const Box& area, std::span<const ButtonEntry> entries);
    /// A button menu's row: the bar `buttonName` with the label, and in its right part `stem` + "Spinner" between the
    /// hidden arrows `stem` + "Left" and "Right".
    SpinnerRow OptionRow(std::string buttonName, const std::string& stem, const Box& box, std::string_view label);
    /// A value in a well between two arrows that always show. Answers the value.
    CElement Spinner(std::string name, std::string leftArrow, std::string rightArrow, const Box& box,
                     std::string_view font = kFontButton);
    /// The same on the bar `barName`, which takes the focus, in place of the well: for a screen whose arrows turn only
    /// the spinner, which then shows lit what they turn.
    SpinnerRow SpinnerOnBar(std::string barName, std::string name, std::string leftArrow, std::string rightArrow,
                            const Box& box);

private:
    CSceneObject& Add(CSceneObject& parent, std::string name, Vec2 centre, float degrees = 0);
    CSceneObject& AddPicture(CSceneObject& object, const Picture& picture) const;
    /// The arrows and the value of a spinner on `ground`.
    SpinnerRow AddSpinner(CElement ground, std::string name, std::string leftArrow, std::string rightArrow,
                          const Box& box, std::string_view font);
    CElement AddText(std::string name, const Box& box, std::string_view text, std::string_view font, Align align,
                     ormo::TextVertJustification vertical);
    CElement Wrap(CSceneObject& object) { return {object, m_lastTabOrder}; }

    CToolkit& m_toolkit;
    std::string m_path;
    CScene m_scene;
    CSceneObject& m_world;
    CSceneObject& m_backstage;
    CSceneObject& m_root;
    /// The root, or what lies beside it.
    CSceneObject* m_parent = &m_root;
    int m_objectCount = 0;
    int m_lastTabOrder = 0;
};

/// Row `index` of `count` rows that fill `area` from the top, none taller than `maxHeight`.
Box GetRow(const Box& area, int index, int count, float maxHeight = 40);
/// The right part of an option row, where its value shows between the arrows.
Box GetValueBox(const Box& row);
/// `path`, which is from the data folder, as the scene file `scenePath` has to name it.
std::string FromScene(std::string_view scenePath, std::string_view path);

}  // namespace datagen::menu
