/// What every folder of the game may ask of the running application: its settings, the level in play, the clock, the
/// engine's systems and the interfaces that it lends. The application is the one implementation, so no folder below
/// `game/app` sees the application object itself. The getters lend; they answer null for what doesn't exist yet.
/// The managers and the level's objects of the folders above `base` are found by class: `Env().Get<CSoundManager>()`,
/// `Env().Find<CPlayerSkater>(player)` (see CLentObjects).
#pragma once

#include <cstdint>
#include <vector>

#include "game/base/app_settings.h"
#include "game/base/framework/state_machine.h"
#include "game/base/fwd.h"
#include "game/base/lent_objects.h"
#include "game/base/level.h"

namespace rorur {
class CScreenEffectSet;
}

namespace zb_skateboarding {

enum AppStateId : int32_t { kAppStateMenu = 1, kAppStateGame, kAppStateMovie, kAppStateQuit };

class IChallengeInPlay;
class IGameMenus;
class IHud;

class IGameEnv {
public:
    virtual AppSwitches& GetSwitches() = 0;
    virtual AppFlags& GetFlags() = 0;
    virtual CheatFlags& GetCheats() = 0;
    virtual const DataPaths& GetPaths() const = 0;
    virtual ScoreTables& GetScoreTables() = 0;
    /// Empty, or five values that are added to every skill set read from a file.
    virtual std::vector<float>& GetSkillBonus() = 0;
    virtual Level& GetLevel() = 0;

    virtual ICore* GetCore() const = 0;
    virtual CEventManager* GetEventManager() const = 0;
    virtual IResourceManager* GetResourceManager() const = 0;
    virtual ICollisionMgr* GetCollisionMgr() const = 0;
    virtual IRenderTarget* GetRenderTarget() const = 0;
    virtual rorur::CScreenEffectSet& GetScreenEffects() const = 0;
    /// An empty scene that makes the game objects of sounds.
    virtual IObjectSceneFile* GetSoundScene() = 0;

    virtual CDataLoader* GetDataLoader() const = 0;
    /// `player` is below kMaxPlayers.
    virtual CInputMgr* GetInputMgr(uint32_t player = 0) const = 0;
    virtual IGameMenus* GetMenuManager() const = 0;
    /// A fresh physics manager, which reads "physics.xml" again.
    virtual void RecreatePhysicsManager() = 0;

    /// What the application lends by class: the managers that live as long as it does, each player's skater and
    /// camera, and the level's objects, which are null outside a level.
    virtual const CLentObjects& GetLentObjects() const = 0;
    /// One that exists whenever it is asked for; its absence is fatal.
    template <class T>
    T& Get(uint32_t slot = 0) const {
        return GetLentObjects().Get<T>(slot);
    }
    /// Null for what doesn't exist yet; fatal for a class that was never lent.
    template <class T>
    T* Find(uint32_t slot = 0) const {
        return GetLentObjects().Find<T>(slot);
    }
    /// Each player's, null where there is none.
    template <class T>
    std::array<T*, kLentSlots> FindEach() const {
        return GetLentObjects().FindEach<T>();
    }

    virtual uint32_t GetPlayerCount() const = 0;
    virtual IHud* GetHUD() const = 0;

    /// The challenge of the character that the player talks to or has taken a challenge from, or null.
    virtual OrmoPtr<IChallengeInPlay> GetChallengeInPlay() const = 0;

    /// Real seconds since start-up.
    virtual double GetGameTime() const = 0;
    /// Seconds of play: the sum of the frames' time steps, standing still while the game is paused.
    virtual double GetGameClock() const = 0;
    /// Whether the last camera that began a frame could do so.
    [[nodiscard]] virtual bool HasFrameBegun() const = 0;
    virtual void SetFrameBegun(bool begun) = 0;

    /// The application's state machine, whose states are AppStateId.
    virtual int32_t GetStateId(int32_t stackId = kMainStack) const = 0;
    virtual void ChangeState(int32_t stateId, int32_t stackId = kMainStack) = 0;
    virtual void RequestQuit() = 0;

protected:
    ~IGameEnv() = default;
};

/// Null before the application is created and after it has shut down.
IGameEnv* FindEnv();
IGameEnv& Env();
/// The application makes itself the environment, and takes itself away when it goes.
void SetEnv(IGameEnv* env);

}  // namespace zb_skateboarding
