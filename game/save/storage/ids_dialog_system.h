/// How the data saver puts a question to the player without stopping the game.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace ormo {

/// What a button means, and so which label it gets.
enum DSAnswer : int32_t { kAnswerOk, kAnswerConfirm, kAnswerRefuse, kAnswerGiveUp, kAnswerTryAgain };

class IDSDialogSystem {
public:
    static constexpr int32_t kNoButton = -1;

    virtual ~IDSDialogSystem() = default;

    /// Opens a popup with a button for each answer; the table outlives the question. False when no popup can open now.
    [[nodiscard]] virtual bool Show(std::string_view message, std::span<const DSAnswer> answers,
                                    int32_t selectedButton) = 0;
    /// The index of the chosen button, or kNoButton. Reading a choice closes the popup.
    virtual int32_t GetAnswer() = 0;
    /// Withdraws the open question.
    virtual void Close() = 0;
};

}  // namespace ormo
