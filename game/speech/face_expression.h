/// Eyes and mouths: flip-books that an expression shows on one material of a model.
#pragma once

#include "engine/anim/expression/iexpression_anim.h"
#include "game/base/fwd.h"

namespace zb_skateboarding {

/// The controller drops an expression that has ended, so each is made again when it is wanted.
inline OrmoPtr<IExpressionAnim> ProvideExpression(IExpressionController& face, std::string_view name,
                                                  std::string_view material, ITextureAnim* flipBook, int32_t channel) {
    if (OrmoPtr<IExpressionAnim> present = face.FindExpression(name)) return present;
    const OrmoPtr<IExpressionAnim> expression = face.AddExpression(name);
    expression->SetMaterialName(material);
    expression->SetTextureAnim(flipBook);
    expression->SetChannel(channel);
    return expression;
}

}  // namespace zb_skateboarding
