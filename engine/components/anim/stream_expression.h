/// Playing an event stream as an expression on a game object. These settings say what it acts on; they are the object's
/// string variables or, for an object without variables, the "value" attributes of the stream's extension data:
///
///   "animName"        an entry of the object's animations that is a flip-book
///   "txaObject"       an object of the same scene, whose billboard lends its flip-book when the entry has none
///   "targetMaterial"  the material that shows it; without it, the model's first one
///
/// The stream's "eventType" is the channel.
#pragma once

#include <cstdint>

namespace ormo {

class IAnimDB;
class IEventStream;
class IExpressionController;
class IGameObject;

/// Adds the expression to `controller` and runs both. Nothing happens when the settings lead to no model or flip-book.
void PlayStreamExpression(IEventStream& stream, uint32_t loopCount, IGameObject& owner, const IAnimDB& animations,
                          IExpressionController& controller);

}  // namespace ormo
