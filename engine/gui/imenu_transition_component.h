/// The component that slides everything below a menu's root, cameras apart, onto the screen and off it.
///
///     <component name="menuTransition">
///       <property name="trans0Type" type="uint32" value="1"/>    also "Direction", "StopStyle"; "trans1..." leads out
///       <property name="trans0Speed" type="float" value="1600"/>
///
/// OBJECT_PLAY_MENUTRANSITION plays the transition that `elementID` names and OBJECT_STOP_MENUTRANSITION cuts it short.
/// The root's own listeners hear MENU_TRANSITION_START at once and MENU_TRANSITION_END from a later Update, both with
/// the root in `object1` and the index in `elementID`. A transition that is replaced by another, or whose component is
/// removed, reports no end.
///
/// Objects are carried rather than moved: their own matrices never change, so they can be placed and read meanwhile.
/// After leading out they stay away until the next Update, so that the menu doesn't flash up before it is taken down.
#pragma once

#include "engine/scene/component/icomponent.h"

namespace ormo {

enum TransitionIndex : uint32_t { kTransitionIn, kTransitionOut, kTransitionCount };

// A value outside its list is kept, and plays as the first.
enum TransitionType : uint32_t {
    kTransitionSlide,      ///< All together.
    kTransitionCascade,    ///< One after another, across the direction of travel.
    kTransitionAlternate,  ///< Every other band of the screen takes the opposite side.
    kTransitionSplit,      ///< Each half of the screen takes its nearer side.
};
/// The side that objects come from and leave to.
enum TransitionDirection : uint32_t { kTransitionLeft, kTransitionRight, kTransitionTop, kTransitionBottom };
enum TransitionStopStyle : uint32_t { kStopAbrupt, kStopEased, kStopOvershoot };

struct MenuTransition {
    TransitionType type = kTransitionSlide;
    TransitionDirection direction = kTransitionLeft;
    TransitionStopStyle stopStyle = kStopAbrupt;
    float speed = 1600;        ///< Units a second. Unless it is above 0 the transition ends at the first Update.
    std::string resourcePath;  ///< Only stored, like the next.
    std::string sfxName;
};

class IMenuTransitionComponent : public virtual IComponent {
public:
    static constexpr ComponentKind kKind = kComponentMenuTransition;

    /// To read and to set: `GetTransition(kTransitionIn).speed = 1600`. Changes count from the next play.
    virtual MenuTransition& GetTransition(TransitionIndex index) = 0;
    [[nodiscard]] virtual bool IsPlaying() const = 0;
};

}  // namespace ormo
