/*
 * Drives the input manager with raw key and pad events and checks which actions come out of them.
 * The fixture writes a small bindings file with plain actions, a delayed one, a timed sequence, a
 * hold combo and a combo string, and loads it into the app's manager. Listeners bind actions in a
 * map of their own and log what they hear, while the app's clock is moved by hand to test time
 * limits.
 */
#include <gmock/gmock.h>

#include "engine/input/input_device.h"
#include "game/base/data/trick_ids.h"
#include "game/base/input/input_mgr.h"
#include "tests/support/game/bare_app.h"
#include "tests/support/platform/sandbox.h"

namespace zb_skateboarding {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr ActionId kForward = ACTION_SKATER_STATE_FORWARD;
constexpr ActionId kGrab = ACTION_SKATER_STATE_GRAB;
constexpr ActionId kTwiceForward = ACTION_SKATER_STATE_DOUBLE_FORWARD;

/// Notes presses as the action's id and releases as its negative.
struct CListener : virtual IObject {
    explicit CListener(std::initializer_list<ActionId> actions) {
        for (const ActionId action : actions) {
            // The map already exists here, because default member initializers run before the
            // constructor's body.
            map->Bind(*App().GetInputMgr(), action, MakeActionFunctor(this, &CListener::Press),
                      MakeActionFunctor(this, &CListener::Release));
        }
    }
    int32_t Press(ActionId action, const ActionArgs&) {
        heard.push_back(action);
        // Runs after the press is logged, so the record stands even if the hook removes this
        // listener's layer. Calling an empty std::function would throw, hence the test.
        if (onPress) onPress();
        return kEventPassed;
    }
    int32_t Release(ActionId action, const ActionArgs&) {
        heard.push_back(-action);
        return kEventPassed;
    }

    OrmoPtr<CActionMap> map = CreateObject<CActionMap>("test");
    std::vector<int32_t> heard;
    std::function<void()> onPress;
};

class Input : public testing::Test {
protected:
    Input() {
        test::WriteFile("c.xml", R"(<controls>
            <action name="ACTION_SKATER_STATE_FORWARD" keys="KEY_UP,GAME_PAD_AXIS_POS_Y_UP"/>
            <action name="ACTION_SKATER_STATE_GRAB" keys="V,GAME_PAD_BUTTON_4"/>
            <action name="ACTION_SKATER_STATE_GRIND" keys="B" delay="0.2"/>
            <action_combo name="ACTION_SKATER_STATE_DOUBLE_FORWARD" time="0.3" key_list1="KEY_UP,KEY_UP"/>
            <hold_combo name="ACTION_SKATER_STATE_NOSE_GRAB" action_list="ACTION_SKATER_STATE_FORWARD,ACTION_SKATER_STATE_GRAB"/>
            <combo_string name="ACTION_SKATER_STATE_AIRWALK_GRAB_COMBO"
                action_list="ACTION_SKATER_STATE_DOUBLE_FORWARD,ACTION_SKATER_STATE_GRAB"/></controls>)");
        App().GetLevel().playerCount = 1;
        // Checked with EXPECT because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(m_input.Init(CLASS_KEYBOARD, 0));
        EXPECT_TRUE(App().GetInputMgr()->LoadBindings("c.xml"));
        App().AdvanceClock(1);
    }
    void Key(uint32_t key, bool down) {
        m_input.OnEvent({CLASS_KEYBOARD, down ? IEVENT_BUTTON_DOWN : IEVENT_BUTTON_UP, 1, 0, key});
    }
    void Tap(uint32_t key, float secondsBefore) {
        App().AdvanceClock(secondsBefore);
        Key(key, true);
        Key(key, false);
    }

    // Must stay ahead of m_input, whose initializer already asks the app for its manager.
    test::CBareApp m_app;
    CInputMgr& m_input = *App().GetInputMgr();
};

TEST_F(Input, AnActionIsPressedWithItsFirstInputAndReleasedWithItsLast) {
    CListener listener{kGrab, kForward};
    m_input.AddActionMap(listener.map);
    Key('V', true);
    // Element 3 is what the bindings call GAME_PAD_BUTTON_4, as the names count from 1. It holds
    // the grab, so letting go of V next brings no release.
    m_input.OnEvent({CLASS_GAMEPAD, IEVENT_BUTTON_DOWN, 1, 0, 3});
    Key('V', false);
    EXPECT_THAT(listener.heard, ElementsAre(kGrab));

    // Up is negative on this axis. At -0.9 the stick counts as forward and completes the hold
    // combo with the grab; at -0.5 it no longer does.
    m_input.OnEvent({CLASS_GAMEPAD, IEVENT_AXIS_POS_Y, -0.9f, 0, kPadLeftStick});
    EXPECT_TRUE(m_input.IsActionDown(ACTION_SKATER_STATE_NOSE_GRAB));
    m_input.OnEvent({CLASS_GAMEPAD, IEVENT_AXIS_POS_Y, -0.5f, 0, kPadLeftStick});
    EXPECT_FALSE(m_input.IsActionDown(ACTION_SKATER_STATE_NOSE_GRAB));
    m_input.OnEvent({CLASS_GAMEPAD, IEVENT_BUTTON_UP, 0, 0, 3});
    EXPECT_THAT(listener.heard, ElementsAre(kGrab, kForward, -kGrab));
}

TEST_F(Input, OnlyTheTopLayerHearsAndSteers) {
    CListener skater{kGrab};
    CListener dialog{kGrab};
    skater.map->AllowDirection(kSteerForward);
    m_input.AddActionMap(skater.map);
    Key(kKeyUp, true);
    EXPECT_TRUE(m_input.IsForwardHeld());

    m_input.PushActionMapLayer(dialog.map);
    EXPECT_FALSE(m_input.IsForwardHeld());
    // The hook takes away its own layer and all bindings while the press is still being delivered,
    // so delivery must survive both. The layer uncovered by the pop must not hear that same press.
    dialog.onPress = [this] { m_input.PopActionMapLayer(), m_input.ClearBindings(); };
    Key('V', true);
    EXPECT_THAT(dialog.heard, ElementsAre(kGrab));
    EXPECT_THAT(skater.heard, IsEmpty());
    EXPECT_TRUE(m_input.IsActionMapActive(skater.map));
}

TEST_F(Input, ASequenceFiresOnlyInTimeAndCompletesItsComboString) {
    CListener listener{kTwiceForward};
    m_input.AddActionMap(listener.map);
    Tap(kKeyUp, 0);
    // 0.31 s is just over the 0.3 s allowed, so this tap completes nothing, but it can still begin
    // a new sequence.
    Tap(kKeyUp, 0.31f);
    EXPECT_THAT(listener.heard, IsEmpty());
    Tap('V', 0.1f);
    // This tap follows the previous Up by 0.1 + 0.1 = 0.2 s, inside the limit, and the V between
    // them does not break the sequence. The action is heard as a press with no release.
    Tap(kKeyUp, 0.1f);
    EXPECT_THAT(listener.heard, ElementsAre(kTwiceForward));

    constexpr ActionId kAirwalk = ACTION_SKATER_STATE_AIRWALK_GRAB_COMBO;
    EXPECT_EQ(m_input.CountCompletingInputs(kAirwalk, kGrab), 0);
    // Tells the manager that the double forward has just been done, the first part of the combo
    // string. With Up held as well, a grab would now complete both combos, and the string must
    // count for more.
    m_input.SetComboActionId(kTwiceForward);
    Key(kKeyUp, true);
    EXPECT_GT(m_input.CountCompletingInputs(kAirwalk, kGrab),
              m_input.CountCompletingInputs(ACTION_SKATER_STATE_NOSE_GRAB, kGrab));
    // Commas join keys struck in turn, a plus joins keys held together.
    EXPECT_EQ(m_input.GetControlText(SKATER_AIRWALK), "u,u,V");
    EXPECT_EQ(m_input.GetControlText(SKATER_NOSE_GRAB), "u+V");
}

TEST_F(Input, ADelayedPressRepeatsUntilItsMapLeaves) {
    CListener listener{ACTION_SKATER_STATE_GRIND};
    m_input.AddActionMap(listener.map);
    Key('B', true);
    // The clock and the manager advance by the same step, 0.45 s in all against a delay of 0.2 s,
    // and two calls are heard. B is still down when the map is removed, so the Update after that
    // must add nothing.
    for (int i = 0; i < 3; ++i) App().AdvanceClock(0.15f), m_input.Update(0.15f);
    m_input.RemoveActionMap(listener.map);
    m_input.Update(0);
    EXPECT_EQ(listener.heard.size(), 2u);
}

}  // namespace
}  // namespace zb_skateboarding
