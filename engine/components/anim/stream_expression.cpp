/*
 * Plays a flip-book on an object's material in step with an event stream. The settings name the
 * flip-book's source, either an animation entry or another object's billboard, and the material to
 * change. Once both a flip-book and a model are found, the expression is registered with the
 * caller's controller under the stream's name, so playing the same stream again replaces its
 * earlier expression.
 */
#include "engine/components/anim/stream_expression.h"

#include <string>

#include "engine/anim/database/ianim_db.h"
#include "engine/components/render/igraphic_component.h"
#include "engine/core/event/ievent_stream.h"
#include "engine/core/io/text.h"
#include "engine/render/animation/iexpression_anim.h"
#include "engine/render/core/core.h"
#include "engine/render/effects/ibillboard.h"
#include "engine/render/model/iclump.h"
#include "engine/render/model/idff.h"
#include "engine/render/texture/itexture_anim.h"
#include "engine/scene/component/ivariables_component.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object/igame_object.h"

namespace ormo {
namespace {

// Empty both when the stream lacks the element and when its value is empty; callers treat the two
// alike.
std::string GetStreamSetting(const IEventStream& stream, std::string_view name) {
    const OrmoPtr<IElement> element = stream.FindExtData(name);
    return element ? std::string(element->Attrs().GetString("value")) : std::string();
}

// An owner with a variables component is asked alone: if that lacks "animName", the result is
// empty even when the stream has a value for it.
std::string GetSetting(IGameObject& owner, const IEventStream& stream, std::string_view name) {
    const auto variables = owner.GetComponent<IVariablesComponent>();
    if (!variables) return GetStreamSetting(stream, name);
    const char* value = variables->GetString(name);
    // A std::string must not be built from a null pointer, so a missing variable becomes an empty
    // one.
    return value ? value : "";
}

template <class T>
OrmoPtr<T> GetGraphic(IGameObject* object) {
    // Null for a missing object, one without a graphic component, or a graphic of another type,
    // which lets callers try one source after another.
    const auto graphic = object ? object->GetComponent<IGraphicComponent>() : nullptr;
    return graphic ? QueryPtr<T>(graphic->GetGraphic()) : nullptr;
}

/// The object's model, or a clump around its billboard's quads, through which their material can be reached.
OrmoPtr<IClump> FindModel(IGameObject& owner) {
    const auto billboard = GetGraphic<IBillboard>(&owner);
    if (!billboard) return GetGraphic<IClump>(&owner);
    const auto core = GetSystemPtr<CCore>();
    const OrmoPtr<IClump> model = core ? core->CreateClump() : nullptr;
    if (model) model->SetDff(billboard->GetDff());
    return model;
}

// Tries the entry's animation, then the lender's billboard, then the owner's own. An entry that
// isn't a flip-book, or a lender that isn't found or has no billboard, falls through to the next.
OrmoPtr<ITextureAnim> FindFlipBook(IGameObject& owner, const IAnimationSlot* entry, std::string_view lenderName) {
    if (const auto flipBook = entry ? QueryPtr<ITextureAnim>(entry->GetAnimation()) : nullptr) return flipBook;
    const OrmoPtr<IObjectSceneFile> scene = owner.GetSceneFile();
    auto billboard = GetGraphic<IBillboard>(scene && !lenderName.empty() ? scene->FindObject(lenderName) : nullptr);
    // Only a missing billboard leads here. A lender whose billboard has no flip-book ends the
    // search with null.
    if (!billboard) billboard = GetGraphic<IBillboard>(&owner);
    return billboard ? billboard->GetTextureAnim() : nullptr;
}

}  // namespace

void PlayStreamExpression(IEventStream& stream, uint32_t loopCount, IGameObject& owner, const IAnimDB& animations,
                          IExpressionController& controller) {
    const std::string lenderName = GetSetting(owner, stream, "txaObject");
    const std::string entryName = GetSetting(owner, stream, "animName");
    // Without either name nothing plays, so the owner's own flip-book is used only when a name was
    // given but led nowhere.
    if (lenderName.empty() && entryName.empty()) return;
    const auto entry = entryName.empty() ? nullptr : animations.FindAnimation(entryName);
    const OrmoPtr<ITextureAnim> flipBook = FindFlipBook(owner, entry, lenderName);
    // Looked for only once there is a flip-book, as for a billboard this creates a new clump.
    const OrmoPtr<IClump> model = flipBook ? FindModel(owner) : nullptr;
    // Up to here the controller is untouched, so a stream that can't be played doesn't end its
    // earlier expression.
    if (!model) return;

    // An earlier play of this stream gives the material its texture back, by whose name it is about to be found.
    if (const auto earlier = controller.FindExpression(stream.GetName())) earlier->Stop();
    (void)controller.RemoveExpression(stream.GetName());  // None there yet is as good.

    controller.Run();
    controller.SetClump(model);
    const OrmoPtr<IExpressionAnim> expression = controller.AddExpression(stream.GetName());
    if (!expression) return;
    const std::string material = GetSetting(owner, stream, "targetMaterial");
    // Read from the stream itself, so an owner's variables can't override the channel as they do
    // the other settings.
    expression->SetChannel(TextToInt(GetStreamSetting(stream, "eventType")));
    expression->SetEventStream(&stream);
    expression->SetTextureAnim(flipBook);
    // Without a target the name of the model's first texture serves, which is why the earlier
    // expression had to be stopped first.
    expression->SetMaterialName(material.empty() ? model->GetTextureName(0) : material);
    expression->Run();
    expression->SetLoopCount(loopCount);
}

}  // namespace ormo
