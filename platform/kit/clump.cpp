/*
 * Owns a model's parts and copies whole models. `Clone` copies the frame tree first, and
 * `CFrameCopier` remembers which copy stands for which source frame; each cloned part is then
 * moved from the original's frame to the copy's. Atomics also point back at their clump, and
 * `AddAtomic`, `RemoveAtomic` and the destructor keep that pointer in step with the list.
 */
#include "platform/kit/clump.h"

#include <unordered_map>

#include "platform/kit/atomic.h"
#include "platform/kit/camera.h"
#include "platform/kit/hierarchy.h"
#include "platform/kit/light.h"
#include "platform/kit/world.h"

namespace kit {
namespace {

/// Copies a tree of frames with their skeletons, and then tells the copy of each.
class CFrameCopier {
public:
    std::shared_ptr<CFrame> CopyTree(const CFrame& source) {
        auto copy = std::make_shared<CFrame>();
        m_frames[&source] = copy;
        copy->SetMatrix(source.GetMatrix());
        copy->SetNodeId(source.GetNodeId());
        for (const auto& child : source.GetChildren()) {
            copy->AddChild(CopyTree(*child));
        }
        if (const auto& hierarchy = source.GetHierarchy()) {
            copy->SetHierarchy(hierarchy->Clone());
        }
        return copy;
    }

    /// Once the tree is whole, so that the bones take their matrices from their final places.
    void AttachHierarchies() const {
        for (const auto& [source, copy] : m_frames) {
            // Skeletons that are not attached in the source stay so in the copy.
            if (source->GetHierarchy() && source->GetHierarchy()->IsAttached()) {
                copy->GetHierarchy()->Attach();
            }
        }
    }

    /// What lies outside the tree is shared.
    std::shared_ptr<CFrame> CopyOf(const std::shared_ptr<CFrame>& frame) const {
        const auto found = m_frames.find(frame.get());
        return found == m_frames.end() ? frame : found->second;
    }

    std::shared_ptr<CHierarchy> CopyOf(const std::shared_ptr<CHierarchy>& hierarchy) const {
        // Looks the skeleton up by its root frame, whose copy holds the cloned one. Null, or a
        // root outside the tree, gives back the argument itself.
        const auto found = m_frames.find(hierarchy ? hierarchy->GetRootFrame() : nullptr);
        return found == m_frames.end() ? hierarchy : found->second->GetHierarchy();
    }

    template <class Part>
    std::shared_ptr<Part> CopyPart(const Part& part) const {
        std::shared_ptr<Part> copy = part.Clone();
        // `CCamera::Clone`, for one, keeps the source's frame, so the copy has to be moved over.
        copy->SetFrame(CopyOf(part.GetFrame()));
        return copy;
    }

private:
    std::unordered_map<const CFrame*, std::shared_ptr<CFrame>> m_frames;
};

template <class Part>
void AddPart(std::shared_ptr<Part> part, std::vector<std::shared_ptr<Part>>& parts, CWorld* world) {
    if (!part) {
        return;
    }
    if (world) {
        // Comes before the move, which leaves `part` null.
        world->Add(*part);
    }
    parts.push_back(std::move(part));
}

}  // namespace

CClump::~CClump() {
    if (CWorld* world = GetWorld()) {
        world->Remove(*this);
    }
    for (const auto& atomic : m_atomics) {
        // Others may still share an atomic and outlive the clump, so its pointer back must not
        // dangle.
        atomic->m_clump = nullptr;
    }
    if (GetFrame()) {
        GetFrame()->Detach();
    }
}

std::shared_ptr<CClump> CClump::Clone() const {
    CFrameCopier copier;
    auto clone = std::make_shared<CClump>(GetFrame() ? copier.CopyTree(*GetFrame()) : nullptr);
    copier.AttachHierarchies();
    for (const auto& atomic : m_atomics) {
        auto copy = copier.CopyPart(*atomic);
        copy->SetHierarchy(copier.CopyOf(atomic->GetHierarchy()));
        clone->AddAtomic(std::move(copy));
    }
    for (const auto& light : m_lights) {
        clone->AddLight(copier.CopyPart(*light));
    }
    for (const auto& camera : m_cameras) {
        clone->AddCamera(copier.CopyPart(*camera));
    }
    return clone;
}

void CClump::AddAtomic(std::shared_ptr<CAtomic> atomic) {
    if (!atomic || atomic->m_clump == this) {
        return;
    }
    if (atomic->m_clump) {
        // The parameter holds a reference of its own, so the atomic survives being dropped from
        // the former clump's list.
        atomic->m_clump->RemoveAtomic(*atomic);
    }
    atomic->m_clump = this;
    AddPart(std::move(atomic), m_atomics, GetWorld());
}

void CClump::RemoveAtomic(CAtomic& atomic) {
    if (atomic.m_clump != this) {
        return;
    }
    if (CWorld* world = GetWorld()) {
        world->Remove(atomic);
    }
    atomic.m_clump = nullptr;
    // Comes last because the list may hold the final reference: `atomic` may be gone after this.
    std::erase_if(m_atomics, [&](const auto& own) { return own.get() == &atomic; });
}

void CClump::AddLight(std::shared_ptr<CLight> light) {
    AddPart(std::move(light), m_lights, GetWorld());
}

void CClump::AddCamera(std::shared_ptr<CCamera> camera) {
    AddPart(std::move(camera), m_cameras, GetWorld());
}

void CClump::Render() {
    // Nothing that runs during the loop may add or remove atomics of this clump, as that would
    // invalidate the iteration.
    for (const auto& atomic : m_atomics) {
        if (atomic->IsVisible()) {
            atomic->Render();
        }
    }
}

}  // namespace kit
