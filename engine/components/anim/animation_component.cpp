/*
 * Plays animations on a game object. Slots hold named resources, and MergeSlot flattens them into
 * one database where names and indices are looked up; PlayEntry then picks a player by the kind of
 * resource. Update advances the script, spline and expression players, while the model reports
 * back through a listener. When a followed model, a spline or the expressions stop, the owner is
 * told first, and then ContinueCycle may start the next entry.
 */
#include "engine/components/anim/animation_component.h"

#include "engine/anim/animation_factory.h"
#include "engine/anim/database/animation_slot.h"
#include "engine/anim/itexture_coord_animation.h"
#include "engine/anim/spline/spline_animation.h"
#include "engine/components/anim/stream_expression.h"
#include "engine/core/event/event_manager.h"
#include "engine/core/event/ievent_stream.h"
#include "engine/core/io/byte_reader.h"
#include "engine/core/property/slot.h"
#include "engine/render/animation/iexpression_anim.h"
#include "engine/render/animation/ihierarchical_animation.h"
#include "engine/render/core/iframe.h"
#include "engine/render/model/iclump.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object/igame_object.h"
#include "engine/scene/script/event_script.h"

namespace ormo {
namespace {

constexpr float kDefaultBlendTime = 0.1f;  // seconds

/// From one to the other, else from any animation to `to`, else from `from` to any.
const AnimTransition* FindBestTransition(const IAnimDB& database, std::string_view from, std::string_view to) {
    // With an empty `from`, this first lookup is already the one for any source, so an unknown
    // current animation can still find a record.
    if (const AnimTransition* record = database.FindTransition(from, to)) return record;
    if (const AnimTransition* record = database.FindTransition({}, to)) return record;
    return database.FindTransition(from, {});
}

/// An event's value as a loop count. What no count can hold plays for ever.
uint32_t ToLoopCount(float value) {
    // UINT32_MAX rounds up to 4294967296 as a float, and the strict comparison keeps that value
    // out of the cast, which would be undefined for it. NaN fails the test too; 2.7 becomes 2.
    return value > 0 && value < static_cast<float>(UINT32_MAX) ? static_cast<uint32_t>(value) : kLoopForever;
}

}  // namespace

void CAnimationComponent::DeclareProperties(CPropertyDeclarer<CAnimationComponent>& table) {
    using C = CAnimationComponent;
    table.Slots("numAnims", "anim", &C::GetSlotCount, &C::SetSlotCount);
    table.AddToSlots<std::string>("Name", &IAnimationSlot::GetName, &IAnimationSlot::SetName);
    // The path is set through the component and not on the slot directly, so that the loaded
    // resource is also merged into the database.
    table.AddToSlots<std::string>("ResourcePath", &IAnimationSlot::GetResourcePath, &C::SetSlotPath);
}

// The proxy leads the model's events to OnModelEvent, apart from those that arrive at OnEvent.
CAnimationComponent::CAnimationComponent()
    : m_pDatabase(CreateAnimDB()),
      m_pExpressions(CreateExpressionController()),
      m_pModelListener(
          CreateObject<CEventReceiverProxy<CAnimationComponent>>(this, &CAnimationComponent::OnModelEvent)) {}

bool CAnimationComponent::Init(IGameObject* owner, bool detached) {
    // The constructor cannot report that one of its parts was not created, so that is done here.
    if (!CGameComponent::Init(owner, detached) || !m_pDatabase || !m_pExpressions || !m_pModelListener) return false;
    if (IsInPlay(detached)) ListenToOwner();
    return true;
}

OrmoPtr<IComponent> CAnimationComponent::CopyProperties(IGameObject* owner, bool detached) {
    const auto copy = CreateObject<CAnimationComponent>();
    if (!copy || !copy->Init(owner, detached)) return nullptr;
    for (const auto& slot : m_slots) {
        // Makes new slots instead of sharing the pointers, so that a later change of name or path
        // in one component leaves the other alone.
        copy->m_slots.push_back(CreateObject<CAnimationSlot>(slot->GetName(), slot->GetFlags()));
        copy->m_slots.back()->SetResourcePath(slot->GetResourcePath());
    }
    return copy;
}

void CAnimationComponent::OnRemove() {
    // The listener refers back to this component, so the model must let go of it. GetModel needs
    // the owner, so this comes before the base class's removal.
    if (const auto model = GetModel()) model->RemoveListener(m_pModelListener);
    CGameComponent::OnRemove();
}

void CAnimationComponent::SetSlotCount(uint32_t count) {
    ApplySlotCount(m_slots, count, [] { return CreateObject<CAnimationSlot>(); });
}

OrmoPtr<IAnimationSlot> CAnimationComponent::FindSlot(std::string_view name) const {
    return GetSlot(FindSlotIndex(m_slots, name));
}

OrmoPtr<IAnimationSlot> CAnimationComponent::GetSlot(uint32_t index) const {
    return GetSlotAt(m_slots, index);
}

OrmoPtr<IAnimationSlot> CAnimationComponent::AddSlot(std::string_view name, IResource* resource, int32_t flags,
                                                     int32_t rootNode) {
    const OrmoPtr<IAnimationSlot> slot = CreateObject<CAnimationSlot>(name, flags, rootNode);
    if (!slot) return nullptr;
    // The resource must be in place before the merge, because MergeSlot looks at it to tell a
    // single animation from a whole database.
    slot->SetResource(resource);
    m_slots.push_back(slot);
    MergeSlot(*slot);
    return slot;
}

OrmoPtr<IAnimationSlot> CAnimationComponent::AddSlotFromPath(std::string_view name, std::string_view path,
                                                             int32_t flags, int32_t rootNode) {
    return AddSlot(name, LoadAnimationResource(path), flags, rootNode);
}

// The index must be below the slot count; it is not checked here.
void CAnimationComponent::SetSlotPath(uint32_t index, std::string_view path) {
    m_slots[index]->SetResourcePath(path);
    MergeSlot(*m_slots[index]);
}

void CAnimationComponent::RemoveSlotByName(std::string_view name) {
    RemoveSlot(FindSlotIndex(m_slots, name));
}

void CAnimationComponent::RemoveSlot(uint32_t index) {
    EraseSlotAt(m_slots, index);
    // Entries and transitions from several slots lie mixed in the database, so it is built again
    // from the remaining slots instead of having one slot's share picked out.
    RebuildDatabase();
}

void CAnimationComponent::RebuildDatabase() {
    m_pDatabase->SetAnimationCount(0);
    m_pDatabase->GetTransitions().clear();
    // The order of the slots decides which entry wins when names clash, because MergeSlot skips a
    // name that is already there.
    for (const auto& slot : m_slots) MergeSlot(*slot);
}

// A slot that holds a database contributes that database's entries and transitions; another slot
// becomes an entry itself. The first to bring a name keeps it: if two slots both offer "walk", the
// one merged earlier stays.
void CAnimationComponent::MergeSlot(IAnimationSlot& slot) {
    const auto source = QueryPtr<IAnimDB>(slot.GetAnimation());
    if (!source) {
        if (!FindAnimation(slot.GetName())) m_pDatabase->AddAnimationEntry(&slot);
        return;
    }
    for (uint32_t i = 0; i < source->GetAnimationCount(); ++i) {
        const OrmoPtr<IAnimationSlot> entry = source->GetAnimation(i);
        if (FindAnimation(entry->GetName())) continue;
        // A new slot is filled from the entry's path, so the source database keeps its own entries
        // untouched.
        const auto loaded = CreateObject<CAnimationSlot>(entry->GetName(), entry->GetFlags(), entry->GetRootNode());
        if (loaded) loaded->SetResourcePath(entry->GetResourcePath());
        m_pDatabase->AddAnimationEntry(loaded);
    }
    std::vector<AnimTransition>& records = m_pDatabase->GetTransitions();
    // Unlike the entries, transitions are appended without a check for duplicates.
    records.insert(records.end(), source->GetTransitions().begin(), source->GetTransitions().end());
}

OrmoPtr<IAnimationSlot> CAnimationComponent::FindAnimation(std::string_view name) const {
    return m_pDatabase->FindAnimation(name);
}

const AnimTransition* CAnimationComponent::FindTransition(std::string_view from, std::string_view to) const {
    if (!FindAnimation(to)) return nullptr;
    // A source that the database does not know is replaced by the empty name, which leaves the
    // records that hold for any source. An unknown target has already given null.
    return FindBestTransition(*m_pDatabase, FindAnimation(from) ? from : "", to);
}

OrmoPtr<IClump> CAnimationComponent::GetModel() const {
    const OrmoPtr<IGameObject> owner = GetOwner();
    return owner ? owner->GetClump() : nullptr;
}

// Recognises the running animation by comparing the name of the model's data with resource paths,
// first among the merged entries and then among the slots. An empty result means that no known
// animation is playing, and ChooseTransition passes it on as the source.
std::string CAnimationComponent::FindPlayingName(const IClump& model) const {
    const OrmoPtr<IAnimationData> data = model.GetAnimationData();
    if (!data) return {};
    for (uint32_t i = 0; i < GetAnimationCount(); ++i) {
        if (GetAnimation(i)->GetResourcePath() == data->GetName()) return GetAnimation(i)->GetName();
    }
    for (const auto& slot : m_slots) {
        if (slot->GetResourcePath() == data->GetName()) return slot->GetName();
    }
    return {};
}

// Asks the slots' own databases in slot order, and the first that has a match of any kind wins. If
// slot 0 has a record from any animation to "run" and slot 1 has one from "walk" to "run", the
// record of slot 0 is used even while "walk" plays. The record is returned by value, so the caller
// does not depend on the database's list.
AnimTransition CAnimationComponent::ChooseTransition(const IClump& model, std::string_view to) const {
    const std::string from = FindPlayingName(model);
    for (const auto& slot : m_slots) {
        const auto database = QueryPtr<IAnimDB>(slot->GetAnimation());
        if (const AnimTransition* record = database ? FindBestTransition(*database, from, to) : nullptr) return *record;
    }
    // With no record at all, the blend takes 0.1 seconds and the frame range keeps its defaults.
    return {.blendTime = kDefaultBlendTime};
}

void CAnimationComponent::PlayAnimationByName(std::string_view name, uint32_t loopCount) {
    PlayEntry(FindAnimation(name), loopCount);
}

void CAnimationComponent::PlayAnimationByIndex(uint32_t index, uint32_t loopCount) {
    PlayEntry(GetAnimation(index), loopCount);
}

// The first interface that the resource offers decides the player, so the order of the tests
// matters for a resource that has several. A null entry, a missing resource or owner, or an
// unknown kind of resource starts nothing.
void CAnimationComponent::PlayEntry(const IAnimationSlot* entry, uint32_t loopCount) {
    const OrmoPtr<IResource> resource = entry ? entry->GetAnimation() : nullptr;
    const OrmoPtr<IGameObject> owner = GetOwner();
    if (!resource || !owner) return;

    if (auto* keyframes = resource->QueryInterface<IHierarchicalAnimationData>()) {
        PlaySkeletal(*keyframes, entry->GetName(), loopCount);
    } else if (auto* stream = resource->QueryInterface<IEventStream>()) {
        PlayStreamExpression(*stream, loopCount, *owner, *m_pDatabase, *m_pExpressions);
    } else if (auto* uvData = resource->QueryInterface<ITextureCoordAnimationData>()) {
        PlayUv(*uvData, loopCount);
    } else if (auto* spline = resource->QueryInterface<ISpline>()) {
        PlaySpline(*spline, loopCount);
    } else if (resource->QueryInterface<IEventScript>()) {
        PlayScript(*resource, *owner);
    }
}

// The player is created at the first script and kept for later ones; if creation fails, the next
// script tries again. Scripts take no loop count.
void CAnimationComponent::PlayScript(IResource& script, IGameObject& owner) {
    if (!m_pScriptPlayer)
        m_pScriptPlayer = GetSystemPtr<CEventManager>()->CreateEventScriptPlayer(owner.GetSceneFile());
    if (!m_pScriptPlayer) return;
    m_pScriptPlayer->SetContext(&owner);
    m_pScriptPlayer->Play(&script);
}

void CAnimationComponent::PlaySkeletal(IAnimationData& data, std::string_view name, uint32_t loopCount) {
    const OrmoPtr<IClump> model = GetModel();
    if (!model) return;
    // Chosen before the model is stopped, because the choice depends on the animation that the
    // model is playing now.
    const AnimTransition transition = ChooseTransition(*model, name);
    model->Stop();
    model->PlayAnimationData(&data, transition.blendTime, static_cast<float>(transition.frameStart),
                             static_cast<float>(transition.frameEnd));
    model->SetLoopCount(loopCount);
    model->AddListener(m_pModelListener);
    // OnModelEvent drops scene events while this is false, so it is set before Run, which may
    // already send one.
    m_bFollowsModel = true;
    model->Run();
}

void CAnimationComponent::PlayUv(IAnimationData& data, uint32_t loopCount) {
    const OrmoPtr<IClump> model = GetModel();
    if (!model) return;
    model->PlayUVAnimation(&data);
    model->SetLoopCount(loopCount);
    model->Run();
}

void CAnimationComponent::PlaySpline(ISpline& spline, uint32_t loopCount) {
    const OrmoPtr<IFrame> frame = GetOwnerFrame();
    if (!m_pSplineAnimation) m_pSplineAnimation = CreateObject<CSplineAnimation>();
    if (!frame || !m_pSplineAnimation) return;
    if (const auto scene = GetOwnerSceneFile()) {
        // The names are looked up again at each start, so the points refer to objects of the scene
        // that the owner is in now.
        spline.LinkNamedPoints(
            [&](std::string_view name) -> OrmoPtr<ISplineTarget> { return scene->FindObject(name); });
    }
    m_pSplineAnimation->Stop();
    m_pSplineAnimation->SetData(&spline);
    m_pSplineAnimation->Play();
    m_pSplineAnimation->SetLoopCount(loopCount);

    const CMatrix& matrix = frame->GetMatrix();
    // Placing the frame from the spline loses the owner's scale, so it is measured here and put
    // back by UpdateSpline at each step. The length of each axis is its scale: an up axis of (0,
    // 2, 0) gives 2.
    m_vOwnerScale = {matrix.GetRight().Length(), matrix.GetUp().Length(), matrix.GetAt().Length()};
}

void CAnimationComponent::StopAnimation() {
    if (m_pSplineAnimation) m_pSplineAnimation->Stop();
    if (const auto model = GetModel()) model->Stop();
}

// Stops a player only if its current data is this very resource, so an animation started since
// from other data runs on.
void CAnimationComponent::StopAnimationData(const IResource* data) {
    if (!data) return;
    if (m_pSplineAnimation && m_pSplineAnimation->GetData().Get() == data) m_pSplineAnimation->Stop();
    if (const auto model = GetModel(); model && model->GetAnimationData().Get() == data) model->Stop();
}

void CAnimationComponent::StopAnimationByName(std::string_view name) {
    if (const auto entry = FindAnimation(name)) StopAnimationData(entry->GetAnimation());
}

void CAnimationComponent::StopAnimationByIndex(uint32_t index) {
    if (const auto entry = GetAnimation(index)) StopAnimationData(entry->GetAnimation());
}

// Without a model the returned sequence stays empty.
OrmoPtr<IByteSeq> CAnimationComponent::SaveModelState() {
    const OrmoPtr<IByteSeq> state = CreateObject<CByteSeq>();
    if (const auto model = GetModel(); model && state) model->SaveAnimationState(state);
    return state;
}

void CAnimationComponent::LoadModelState(IByteSeq* state) {
    if (const auto model = GetModel(); model && state) model->LoadAnimationState(state);
}

void CAnimationComponent::Update(float seconds) {
    if (m_pScriptPlayer) m_pScriptPlayer->Update(seconds);
    UpdateSpline(seconds);
    UpdateExpressions(seconds);

    // SetCycling only leaves a request. It is carried out after the players have advanced, so a
    // spline or expression started here takes its first step in the next update.
    const CycleRequest request = m_eCycleRequest;
    if (request == CycleRequest::kStart) PlayAnimationByIndex(0, 1);
    if (request == CycleRequest::kStop) StopAnimation();
    // Starting or stopping can reach listeners that call for a new request. If the cycle is turned
    // off while it starts, the member holds kStop and the copy kStart, so the request survives
    // until the next update.
    if (m_eCycleRequest == request) m_eCycleRequest = CycleRequest::kNone;
}

void CAnimationComponent::UpdateSpline(float seconds) {
    if (!m_pSplineAnimation || !m_pSplineAnimation->IsPlaying()) return;
    m_pSplineAnimation->Update(seconds);
    if (const OrmoPtr<IFrame> frame = GetOwnerFrame()) {
        const CMatrix& matrix = m_pSplineAnimation->GetMatrix();
        // With the flag set, the owner takes the spline's whole matrix; otherwise only its
        // position is used.
        if (m_pSplineAnimation->GetSplineFlag()) {
            frame->SetMatrix(matrix, kCombineReplace);
        } else {
            frame->Translate(matrix.GetPos(), kCombineReplace);
        }
        // Combined before the placement, the scale acts about the object's own origin and does not
        // move the position taken from the spline.
        frame->Scale(m_vOwnerScale, kCombineBefore);
    }
    // It was playing on entry, so if it is not playing now, it ended in this step, and the stop is
    // reported once.
    if (m_pSplineAnimation->IsPlaying()) return;
    TellOwner({.eventClass = CLASS_SCENE, .eventType = SCENE_STOP, .object1 = m_pSplineAnimation});
    ContinueCycle();
}

void CAnimationComponent::UpdateExpressions(float seconds) {
    if (!m_pExpressions || !m_pExpressions->IsRunning()) return;
    m_pExpressions->Advance(seconds);
    if (m_pExpressions->GetAnims()->GetSize() > 0) return;
    // Stopped before the owner is told, so that an expression which a listener starts in answer is
    // not stopped by this call.
    m_pExpressions->Stop();
    TellOwner({.eventClass = CLASS_SCENE, .eventType = SCENE_STOP});
    ContinueCycle();
}

// Passes the model's scene events on to the owner while an animation started by PlaySkeletal is
// being followed. Events of other classes, or from a model that is no longer followed, go no
// further here.
int32_t CAnimationComponent::OnModelEvent(const Event& event) {
    if (event.eventClass != CLASS_SCENE || !m_bFollowsModel) return kEventPassed;
    const bool stopped = event.eventType == SCENE_STOP;
    // Before the owner is told: one of its listeners may start the next animation, and so the following, again.
    if (stopped) m_bFollowsModel = false;
    TellOwner(event);
    if (stopped) ContinueCycle();
    return kEventPassed;
}

int32_t CAnimationComponent::OnEvent(const Event& event) {
    if (event.eventClass != CLASS_OBJECT) return kEventPassed;
    switch (event.eventType) {
        case OBJECT_PLAY_ANIM:
            // Without an object, elementID is an index into the merged database. With a byte
            // sequence, its bytes are read as the name; an object of another kind is ignored.
            if (!event.object1) {
                PlayAnimationByIndex(event.elementID, ToLoopCount(event.value));
            } else if (const auto name = QueryPtr<IByteSeq>(event.object1)) {
                PlayAnimationByName(CByteReader(name->Items()).ReadText(name->GetSize()), ToLoopCount(event.value));
            }
            break;
        case OBJECT_STOP_ANIM: StopAnimation(); break;
        case OBJECT_PLAY_LOOP_ANIMS: SetCycling(true); break;
        case OBJECT_STOP_LOOP_ANIMS: SetCycling(false); break;
        default: break;
    }
    return kEventPassed;
}

void CAnimationComponent::TellOwner(const Event& event) const {
    if (const auto owner = GetOwner()) owner->SendToListeners(event);
}

// Asking for the state that already holds does nothing, so a repeated start does not send the
// cycle back to its first entry. Of several changes before the next Update, only the last request
// is carried out: off and then on leaves a start.
void CAnimationComponent::SetCycling(bool cycling) {
    if (cycling == m_bCycling) return;
    m_bCycling = cycling;
    m_uCycleIndex = 0;
    m_eCycleRequest = cycling ? CycleRequest::kStart : CycleRequest::kStop;
}

void CAnimationComponent::ContinueCycle() {
    // While the start is pending, what has stopped is an animation from before the cycle.
    if (!m_bCycling || m_eCycleRequest == CycleRequest::kStart) return;
    // With three entries the index runs 0, 1, 2 and back to 0. The comparison also catches an
    // index left too high by a database that has shrunk.
    if (++m_uCycleIndex >= GetAnimationCount()) m_uCycleIndex = 0;
    // A single loop lets the entry come to an end, and the report of that end leads back here for
    // the next one.
    PlayAnimationByIndex(m_uCycleIndex, 1);
}

}  // namespace ormo
