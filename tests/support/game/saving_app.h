/// A bare application with the game's unlockable items and default documents, which saves into the test's home.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "game/save/save_load.h"
#include "game/save/storage/data_saver_pc_hard_disk.h"
#include "game/save/unlockables_mgr.h"
#include "tests/support/game/bare_app.h"

namespace test {

/// Answers the data saver's questions from a list, and with the first button once that is used up.
class CScriptedDialogs : public ormo::IDSDialogSystem {
public:
    bool Show(std::string_view message, std::span<const ormo::DSAnswer> answers, int32_t selectedButton) override;
    int32_t GetAnswer() override { return m_answer; }
    void Close() override {}

    std::deque<int32_t> buttons;
    int32_t refusals = 0;  ///< How often Show fails before it works.
    std::vector<std::string> questions;

private:
    int32_t m_answer = kNoButton;
};

std::filesystem::path SaveFolder();

/// Each one starts like a new process: it remembers nothing but the files. The current level is the first.
class CSavingApp : public CBareApp {
public:
    CSavingApp();
    ~CSavingApp();

    CScriptedDialogs dialogs;
    ormo::CDataSaverPCHardDisk saver;
};

}  // namespace test
