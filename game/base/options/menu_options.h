/// What the menus have chosen for the next game, the unlock cheats, and the challenges' texts. One object, which lives
/// from start-up to shutdown and which `MenuOptions()` reaches.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/container/sorted_vector_map.h"
#include "game/base/data/characters.h"
#include "game/base/fwd.h"
#include "game/base/options/levels.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {

class CTrickManager;

enum GameMode : int32_t { kGameModeNormal, kGameModeHeadToHead };

struct ChallengeInfo {
    std::string text;
    std::string npcName;
};

struct UnlockCheats {
    bool m_bUnlockSkaters = false;
    bool m_bUnlockLevels = false;
    bool m_bUnlockItems = false;
    bool m_bSeenItAll = false;  ///< Every cut scene counts as seen.
};

class CMenuOptions : public virtual IObject {
public:
    CMenuOptions();

    /// Starts with a fresh trick manager and reads "challenges.xml".
    [[nodiscard]] bool Init();
    [[nodiscard]] bool LoadChallengeInfo(std::string_view fileName);
    void SetChallengeInfo(std::string_view id, ChallengeInfo info) { m_challengeInfo[id] = std::move(info); }
    /// Null for an unknown id.
    const ChallengeInfo* FindChallengeInfo(std::string_view id) const { return m_challengeInfo.Find(id); }

    int32_t GetCurrentLevel() const { return m_iCurrentLevel; }
    /// Ignores an index that is no level.
    void SetCurrentLevel(int32_t level);
    std::string_view GetCurrentLevelFolder() const { return GetLevelFolder(m_iCurrentLevel); }
    std::string_view GetCurrentLevelName() const { return GetLevelName(m_iCurrentLevel); }
    static std::string_view GetLevelFolder(int32_t level) { return GetLevelRecord(level).folder; }
    /// Without regard to case; -1 for an unknown name.
    static int32_t FindLevelIndex(std::string_view name);

    /// `player` is below kMaxPlayers.
    int32_t GetSkater(uint32_t player) const {
        ORMO_CHECK_MSG(player < kMaxPlayers, "player %u of %u", player, kMaxPlayers);
        return m_iSkater[player];
    }
    void SetSkater(uint32_t player, int32_t character) {
        ORMO_CHECK_MSG(player < kMaxPlayers, "player %u of %u", player, kMaxPlayers);
        m_iSkater[player] = character;
    }
    std::string GetSkaterFileName(uint32_t player) const { return GetCharacterFileName(GetSkater(player)); }
    static std::string GetCharacterFileName(int32_t character);
    static std::string_view GetModelsFolder() { return "models/"; }
    /// 0 to 2: short, medium or tall.
    uint32_t GetCustomBody() const { return m_uiCustomBody; }
    void SetCustomBody(uint32_t body) { m_uiCustomBody = body; }

    GameMode GetGameMode() const { return m_iGameMode; }
    void SetGameMode(GameMode mode) { m_iGameMode = mode; }
    /// When both players have the same skater, the second gets another one that is open from the start, so that the
    /// two halves of the split screen tell apart.
    void SetSecondSkaterApart();
    uint32_t GetControlSet() const;
    /// Ignores a number that is no control set.
    void SetControlSet(uint32_t set);

    UnlockCheats& GetCheats() { return m_cheats; }
    CTrickManager& GetTrickManager() const { return *m_spTrickManager; }

    /// Numbers the level's tokens, from 1.
    uint32_t TakeTokenNumber() { return ++m_uiTokenCount; }
    uint32_t GetTokenCount() const { return m_uiTokenCount; }
    void ResetTokenCount() { m_uiTokenCount = 0; }

private:
    UnlockCheats m_cheats;
    OrmoPtr<CTrickManager> m_spTrickManager;
    uint32_t m_uiTokenCount = 0;
    uint32_t m_uiCustomBody = 0;
    SortedVectorMap<std::string, ChallengeInfo> m_challengeInfo;
    std::array<int32_t, kMaxPlayers> m_iSkater{kDefaultSkater, kDefaultSkater};
    int32_t m_iCurrentLevel = kTutorialLevel;
    GameMode m_iGameMode = kGameModeNormal;
};

/// Null before start-up has created them and after shutdown.
CMenuOptions* FindMenuOptions();
/// Only from start-up to shutdown.
CMenuOptions& MenuOptions();
void SetMenuOptions(OrmoPtr<CMenuOptions> options);

}  // namespace zb_skateboarding
