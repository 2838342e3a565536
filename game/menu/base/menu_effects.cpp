/*
 * Gives screens and popups their shared sounds, game events and transitions. A menu's entry draws
 * a random transition for each way and stores both on its root element; the exit later plays the
 * stored one. Where no transition can play, the menu is told to skip it. Sounds, events and paths
 * all come from the game environment, which must be set up first.
 */
#include "game/menu/base/menu_effects.h"

#include "engine/core/event/event_manager.h"
#include "engine/core/io/path.h"
#include "engine/core/system/random.h"
#include "engine/core/system/system.h"
#include "engine/gui/imenu_transition_component.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "game/base/framework/named_events.h"
#include "game/base/game_env.h"
#include "game/base/game_events.h"
#include "game/base/util/resources.h"
#include "game/menu/sbmenu/menu_base.h"
#include "platform/os/file_system.h"

namespace menus {
namespace {

constexpr float kTransitionSpeed = 1600;
constexpr TransitionType kTypes[] = {kTransitionAlternate, kTransitionSplit, kTransitionCascade, kTransitionSlide};
constexpr TransitionDirection kDirections[] = {kTransitionBottom, kTransitionRight, kTransitionTop, kTransitionLeft};
constexpr TransitionStopStyle kStopStyles[] = {kStopAbrupt, kStopEased, kStopOvershoot};
constexpr MenuSound kWipeSounds[] = {"MENU_SCREENWIPE1", "MENU_SCREENWIPE2", "MENU_SCREENWIPE3", "MENU_SCREENWIPE4"};

template <class T, uint32_t Count>
T PickOne(const T (&choices)[Count]) {
    // The count is deduced from the array, so a choice added to a list takes part without further
    // change.
    return choices[GetSystemPtr<CSystem>()->GetRandom()->NextInt(Count)];
}

void PlayMenuSound(MenuSound name) {
    Env().Get<CSoundManager>().PlayMenuSound(name);
}

void Post(const CSkateboardingEvent& kind) {
    Env().GetEventManager()->PostEvent({.eventClass = kClassNamedGameEvent, .eventType = kind.GetValue(), .value = 1});
}

void Play(CMenuBase& menu, TransitionIndex index) {
    const OrmoPtr<IGameObject> root = menu.FindRoot();
    // A root without the component has no transition to play. That happens on exit when
    // transitions were switched on after the menu came in, and the menu then skips.
    if (menu.UseTransitions() && root && root->GetComponent(kComponentMenuTransition)) {
        SendObjectEvent(*root, OBJECT_PLAY_MENUTRANSITION, index);
    } else {
        menu.SkipTransition();
    }
}

}  // namespace

void PlayClickSound() {
    PlayMenuSound("MENU_CLICK1");
}

void PlayBackSound() {
    PlayMenuSound("MENU_BACK1");
}

void AnnounceRollover() {
    PlayMenuSound("MENU_ROLLOVER1");
    Post(kEventMenuButtonRollover);
}

void AnnounceSlide() {
    PlayMenuSound(PickOne(kWipeSounds));
    Post(kEventMenuSlide);
}

void AnnounceClick() {
    Post(kEventMenuButtonClick);
}

void StartTransitionIn(CMenuBase& menu) {
    const OrmoPtr<IGameObject> root = menu.FindRoot();
    if (root && menu.UseTransitions()) {
        (void)root->RemoveComponent(kComponentMenuTransition);  // the last one, if the screen has one
        const auto transitions = root->AddComponent<IMenuTransitionComponent>();
        // The way out is drawn now as well, because StartTransitionOut only plays what it finds on
        // the root.
        for (const TransitionIndex index : {kTransitionIn, kTransitionOut}) {
            transitions->GetTransition(index) = {PickOne(kTypes), PickOne(kDirections), PickOne(kStopStyles),
                                                 kTransitionSpeed};
        }
    }
    Play(menu, kTransitionIn);
}

void StartTransitionOut(CMenuBase& menu) {
    Play(menu, kTransitionOut);
}

void PlaySong(std::string_view file) {
    // The name may come from the user's own file, and then has no song.
    const std::string path = AppendPath(Env().GetPaths().m_strAudioPath, file);
    if (DataFileExists(path)) Env().Get<CMusicManager>().PlayFile(path);
}

std::string InArtFolder(std::string_view path) {
    // Joined without a separator, so the art path has to end in its own. Menu constructors call
    // this, so the paths must be known before a menu is built.
    return Env().GetPaths().m_strArtPath + std::string(path);
}

}  // namespace menus
