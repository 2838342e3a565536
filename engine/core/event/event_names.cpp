/*
 * Translates event classes and types between their numbers and their names. Both directions rest
 * on position: a class number is an index into kClasses, whose row gives the names of that class's
 * types, again by index. Nothing here fails on unknown input: an unknown name gives 0, an unknown
 * class number is treated as CLASS_UNKNOWN and an unknown type number gives an empty name. A new
 * class or type therefore needs its name at the position that equals its number.
 */
#include "engine/core/event/event_names.h"

#include <algorithm>
#include <span>

#include "engine/core/event/event_types.h"

namespace ormo {
namespace {

// A name's position in its list is its number.
constexpr std::string_view kRenderTargetTypes[] = {"IEVENT_RT_CLOSE", "IEVENT_RT_ACTIVATED", "IEVENT_RT_MODE_TOGGLE",
                                                   "IEVENT_RT_RESIZED"};
// Shared by the mouse, keyboard and gamepad classes, so a change here changes all three. The axis
// positions take 0 to 5, the axis deltas 6 to 11 and the buttons 12 to 14.
constexpr std::string_view kInputTypes[] = {
    "IEVENT_AXIS_POS_X",    "IEVENT_AXIS_POS_Y",      "IEVENT_AXIS_POS_Z",      "IEVENT_AXIS_POS_XROT",
    "IEVENT_AXIS_POS_YROT", "IEVENT_AXIS_POS_ZROT",   "IEVENT_AXIS_DELTA_X",    "IEVENT_AXIS_DELTA_Y",
    "IEVENT_AXIS_DELTA_Z",  "IEVENT_AXIS_DELTA_XROT", "IEVENT_AXIS_DELTA_YROT", "IEVENT_AXIS_DELTA_ZROT",
    "IEVENT_BUTTON_DOWN",   "IEVENT_BUTTON_UP",       "IEVENT_BUTTON_PRESS"};
// No assertion below checks this list's size, so a new timer type has to be added by hand; until
// then its name comes back empty.
constexpr std::string_view kTimerTypes[] = {"TIMER_INSTALL", "TIMER_UNINSTALL", "TIMER_TICK", "TIMER_DONE"};
constexpr std::string_view kResourceTypes[] = {"RES_CREATED", "RES_PRIORITY_CHANGED", "RES_MODIFIED",
                                               "RES_STORAGE_MODIFIED", "RES_FREED"};
// The only type has number 0, which GetEventTypeId also answers for a name it doesn't find.
constexpr std::string_view kWorldTypes[] = {"WLDEVT_ATOMIC_PICKED"};
constexpr std::string_view kTweakablesTypes[] = {"TWK_REQUEST_UPDATE_LIST", "TWK_RESPONSE_UPDATE_LIST",
                                                 "TWK_REQUEST_TWEAKABLE_VALUES", "TWK_RESPONSE_PROPERTY_VALUE",
                                                 "TWK_REQUEST_CHANGE_PROP_VALUE_ON_SERVER"};
constexpr std::string_view kMenuTypes[] = {"MENU_ELEMENT_ENTER", "MENU_ELEMENT_EXIT",     "MENU_ELEMENT_BUTTON_DOWN",
                                           "MENU_ELEMENT_CLICK", "MENU_TRANSITION_START", "MENU_TRANSITION_END"};
// SCENE_BEGIN stands last, at 11, and not beside SCENE_RUN at 0. Moving it up would shift the
// numbers of the names after it.
constexpr std::string_view kSceneTypes[] = {"SCENE_RUN",
                                            "SCENE_ADVANCE",
                                            "SCENE_STOP",
                                            "SCENE_PAUSE",
                                            "SCENE_RESUME",
                                            "SCENE_PLAY_FORWARD_END",
                                            "SCENE_PLAY_BACKWARD_END",
                                            "SCENE_BLEND_FORWARD_BEGIN",
                                            "SCENE_BLEND_FORWARD_END",
                                            "SCENE_BLEND_BACKWARD_BEGIN",
                                            "SCENE_BLEND_BACKWARD_END",
                                            "SCENE_BEGIN"};
// Names that look alike can stand far apart: OBJECT_SCROLL_FORWARD is 18,
// OBJECT_SCROLLED_FORWARD_AVAILABLE 23 and OBJECT_SCROLL_FORWARD_PAGE 27. Sorting or grouping them
// would break the numbering.
constexpr std::string_view kObjectTypes[] = {"OBJECT_SHOW",
                                             "OBJECT_HIDE",
                                             "OBJECT_PLAY_ANIM",
                                             "OBJECT_ACTIVATE",
                                             "OBJECT_DEACTIVATE",
                                             "OBJECT_STOP_ANIM",
                                             "OBJECT_INIT",
                                             "OBJECT_DESTROY",
                                             "OBJECT_PLAY_SFX",
                                             "OBJECT_STOP_SFX",
                                             "OBJECT_COLLISION",
                                             "OBJECT_TICK",
                                             "OBJECT_SET_GRAPHIC_STATE",
                                             "OBJECT_SET_FONT",
                                             "OBJECT_CAPTION_OFFSET_X",
                                             "OBJECT_CAPTION_OFFSET_Y",
                                             "OBJECT_CAPTION_DELTA_X",
                                             "OBJECT_CAPTION_DELTA_Y",
                                             "OBJECT_SCROLL_FORWARD",
                                             "OBJECT_SCROLL_BACKWARD",
                                             "OBJECT_SCENE_TRANSITION",
                                             "OBJECT_PLAY_MENUTRANSITION",
                                             "OBJECT_STOP_MENUTRANSITION",
                                             "OBJECT_SCROLLED_FORWARD_AVAILABLE",
                                             "OBJECT_SCROLLED_FORWARD_END",
                                             "OBJECT_SCROLLED_BACKWARD_AVAILABLE",
                                             "OBJECT_SCROLLED_BACKWARD_END",
                                             "OBJECT_SCROLL_FORWARD_PAGE",
                                             "OBJECT_SCROLL_FORWARD_TO_END",
                                             "OBJECT_SCROLL_BACKWARD_PAGE",
                                             "OBJECT_SCROLL_BACKWARD_TO_BEGIN",
                                             "OBJECT_PLAY_LOOP_ANIMS",
                                             "OBJECT_STOP_LOOP_ANIMS",
                                             "OBJECT_PLAY_EMITTER",
                                             "OBJECT_STOP_EMITTER",
                                             "OBJECT_SET_CAMERA"};
constexpr std::string_view kExpressionTypes[] = {"EXPR_CHANGE_TEXTURE", "EXPR_CHANGE_MOUTH", "EXPR_CHANGE_EYE",
                                                 "EXPR_CHANGE_POSE"};

// Owns nothing: both members view constants that last as long as the program. An empty `types`
// marks a class without named types.
struct EventClassNames {
    std::string_view name;
    std::span<const std::string_view> types;
};

// The rows stand in the order of the class numbers, from CLASS_UNKNOWN at 0 to CLASS_MEMCARD at
// 15.
constexpr EventClassNames kClasses[] = {
    {"CLASS_UNKNOWN", {}},
    {"CLASS_RENDER_TARGET", kRenderTargetTypes},
    {"CLASS_MOUSE", kInputTypes},
    {"CLASS_KEYBOARD", kInputTypes},
    {"CLASS_GAMEPAD", kInputTypes},
    {"CLASS_TIMER", kTimerTypes},
    {"CLASS_RESOURCE", kResourceTypes},
    {"CLASS_EVENT_STREAM", {}},
    {"CLASS_WORLD", kWorldTypes},
    {"CLASS_TWEAKABLES", kTweakablesTypes},
    {"CLASS_MENU", kMenuTypes},
    {"CLASS_SCENE", kSceneTypes},
    {"CLASS_OBJECT", kObjectTypes},
    {"CLASS_EXPRESSION", kExpressionTypes},
    {"CLASS_SOUND", {}},
    {"CLASS_MEMCARD", {}},
};

// These catch a name too few or too many, by comparing the size with the last number plus one. Two
// names that changed places would still compile, so the order has to be checked by eye.
static_assert(std::size(kClasses) == kEngineEventClassCount);
static_assert(std::size(kInputTypes) == IEVENT_BUTTON_PRESS + 1);
static_assert(std::size(kSceneTypes) == SCENE_BEGIN + 1);
static_assert(std::size(kObjectTypes) == OBJECT_SET_CAMERA + 1);

// Keeps the index inside the table: class 99 gets the row of CLASS_UNKNOWN, with no types. The
// lookups by number rely on this and don't check the class themselves.
const EventClassNames& GetClassNames(uint32_t eventClass) {
    return kClasses[eventClass < kEngineEventClassCount ? eventClass : uint32_t{CLASS_UNKNOWN}];
}

}  // namespace

// The whole name must match, in the same case. The answer is the distance from the table's start,
// 5 for CLASS_TIMER. An answer of 0 means either CLASS_UNKNOWN itself or a name that isn't in the
// table.
uint32_t GetEventClassId(std::string_view className) {
    const auto* found = std::ranges::find(kClasses, className, &EventClassNames::name);
    return found == std::end(kClasses) ? 0 : static_cast<uint32_t>(found - kClasses);
}

// The class decides which list is searched: CLASS_MOUSE with IEVENT_BUTTON_UP gives 13, while
// CLASS_TIMER with the same type name gives 0. An unknown class has an empty list and gives 0 as
// well. As 0 is also the number of a list's first type, a caller that must tell the two apart can
// compare the name from GetEventTypeName.
uint32_t GetEventTypeId(std::string_view className, std::string_view typeName) {
    const auto types = GetClassNames(GetEventClassId(className)).types;
    const auto found = std::ranges::find(types, typeName);
    return found == types.end() ? 0 : static_cast<uint32_t>(found - types.begin());
}

// The view stays valid for the whole run, since it refers to a constant.
std::string_view GetEventClassName(uint32_t eventClass) {
    return GetClassNames(eventClass).name;
}

std::string_view GetEventTypeName(uint32_t eventClass, uint32_t eventType) {
    const auto types = GetClassNames(eventClass).types;
    // For CLASS_TIMER, with four types, 3 gives TIMER_DONE and 4 gives the empty name.
    return eventType < types.size() ? types[eventType] : std::string_view();
}

}  // namespace ormo
