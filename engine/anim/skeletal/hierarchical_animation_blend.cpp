/*
 * Mixes the poses of its parts, in list order, into one output interpolator. Each part is updated
 * first and then laid over the mix of those before it, so both the order and the weights shape the
 * result. The parts keep their own clocks; the blend advances only its event track.
 */
#include "engine/anim/skeletal/hierarchical_animation_blend.h"

namespace ormo {

void CHierarchicalAnimationBlend::Update(float seconds) {
    kit::CInterpolator* output = GetInterpolator();
    bool first = true;
    for (int index = 0; HasPart(index); ++index) {
        const Part part = m_parts[index];  // A copy: the part's events may change the list.
        part.animation->Update(seconds);
        const kit::CInterpolator* pose = part.animation->GetInterpolator();
        // The part has been updated by now, so one without weight keeps its time and events going.
        // The negated comparison also skips a weight that is not a number.
        if (!output || !pose || !(part.weight > kNoWeight)) continue;

        // The first pose that counts is copied whole whatever its weight, as there is nothing
        // below it yet. A full weight later on replaces the mix so far.
        if (first || part.weight >= kFullWeight) {
            output->CopyFrom(*pose);
        } else {
            // The weights are not normalised. Parts weighing 1, 0.5 and 0.25 end up with shares of
            // about 0.375, 0.375 and 0.25.
            output->Blend(*output, *pose, part.weight);
        }
        first = false;
    }
    AdvanceEventTrack(seconds);
}

void CHierarchicalAnimationBlend::SetSpeed(float speed) {
    for (const Part& part : m_parts) part.animation->SetSpeed(speed);
}

int CHierarchicalAnimationBlend::AddPart(IAnimation* animation, float weight) {
    auto hierarchical = QueryPtr<IHierarchicalAnimationBase>(animation);
    // A blend that held itself would call its own Update without end.
    if (!hierarchical || animation == this) return kNoAnimationPart;
    m_parts.push_back({std::move(hierarchical), weight});
    return static_cast<int>(m_parts.size()) - 1;
}

void CHierarchicalAnimationBlend::RemovePart(int index) {
    // The parts behind it move down by one, so indices that AddPart returned for them no longer
    // fit.
    if (HasPart(index)) m_parts.erase(m_parts.begin() + index);
}

void CHierarchicalAnimationBlend::SetPartData(int index, IAnimationData* data) {
    if (HasPart(index)) Restart(*m_parts[index].animation, data);
}

void CHierarchicalAnimationBlend::SetWeight(int index, float weight) {
    if (HasPart(index)) m_parts[index].weight = weight;
}

float CHierarchicalAnimationBlend::GetWeight(int index) const {
    return HasPart(index) ? m_parts[index].weight : 0;
}

}  // namespace ormo
