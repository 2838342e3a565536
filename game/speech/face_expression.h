/// Eyes and mouths: flip-books that an expression shows on one material of a model.
#pragma once

#include "engine/render/animation/iexpression_anim.h"
#include "game/base/fwd.h"

namespace zb_skateboarding {

/// The eyes' blink, binary if there is one, else as text; null if neither loads. Load it with the face, so that no
/// blink reads a file during play.
OrmoPtr<IEventStream> LoadBlinkStream();

/// A face plays its streams (the blink, a talkie's mouth) with no scene, so an event sent to an object of one would
/// never arrive: such an event is a fatal error of the stream's file `path`.
void CheckFaceStream(const IEventStream& stream, std::string_view path);

/// The controller drops an expression that has ended, so `kept` holds it and gives it back when it is wanted again:
/// each is made once, and again only when the controller's model or what the expression shows has changed.
inline OrmoPtr<IExpressionAnim> ProvideExpression(IExpressionController& face, OrmoPtr<IExpressionAnim>& kept,
                                                  std::string_view name, std::string_view material,
                                                  ITextureAnim* flipBook, int32_t channel) {
    if (OrmoPtr<IExpressionAnim> present = face.FindExpression(name)) return present;
    const bool keptFits = kept && kept->GetName() == name && kept->GetClump() == face.GetClump() &&
                          kept->GetMaterialName() == material && kept->GetTextureAnim() == flipBook &&
                          kept->GetChannel() == channel;
    if (keptFits) {
        face.GetAnims()->Append(kept);
        return kept;
    }
    kept = face.AddExpression(name);
    kept->SetMaterialName(material);
    kept->SetTextureAnim(flipBook);
    kept->SetChannel(channel);
    return kept;
}

}  // namespace zb_skateboarding
