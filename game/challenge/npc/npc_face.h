/// A character's eyes and mouth: two flip-books, shown on its model by the expressions "eye" and "talkie".
#pragma once

#include <string>

#include "game/base/fwd.h"

namespace ormo {
class IEventStream;
class IExpressionAnim;
class IExpressionController;
class ITextureAnim;
}  // namespace ormo

namespace zb_skateboarding {

class CNPCFace {
public:
    /// Whose model it is, told by the name of its mouth texture; kNoCharacter when that is nobody's.
    static int32_t IdentifyCharacter(const IClump& model);

    /// Loads the flip-books that the detail option allows, and gives a custom kid random skin and hair.
    CNPCFace(IClump& model, int32_t character);

    /// With `mayBlink`, it blinks every one to five seconds.
    void Update(float seconds, bool mayBlink);
    void Stop();
    /// Puts the flip-books' first frames on the model.
    void ApplyFaceTextures() const;
    /// Running, and with a "talkie" expression if there is a mouth.
    OrmoPtr<IExpressionController> Wake();

private:
    void LoadFlipBooks();
    void ColourKid() const;
    [[nodiscard]] bool IsBlinkDue(float seconds);
    void Blink();

    OrmoPtr<IClump> m_model;
    int32_t m_character;
    OrmoPtr<IExpressionController> m_pFace;
    OrmoPtr<ITextureAnim> m_pEyesAnim;
    OrmoPtr<ITextureAnim> m_pMouthAnim;
    OrmoPtr<IEventStream> m_pBlinkStream;
    // Kept from one blink or talk to the next, so that neither allocates.
    OrmoPtr<IExpressionAnim> m_pEye;
    OrmoPtr<IExpressionAnim> m_pTalkie;
    float m_fBlinkTimer = 0;
};

/// The last two of the table don't turn to the player, and always have eyes.
[[nodiscard]] constexpr bool IsFixedCharacter(int32_t character) {
    return character == 30 || character == 31;
}

}  // namespace zb_skateboarding
