/// The hold of a clump or an atomic on its collision volume.
#pragma once

#include "engine/render/collision/icollision_volume.h"

namespace ormo {

/// A volume only points at the matrix that it follows, and the collision manager may keep it longer than that matrix
/// lives. This link therefore takes the matrix away from every volume that it lets go of.
class CVolumeLink {
public:
    explicit CVolumeLink(IObject& user) : m_user(user) {}
    CVolumeLink(const CVolumeLink&) = delete;
    CVolumeLink& operator=(const CVolumeLink&) = delete;
    ~CVolumeLink() { Follow(nullptr); }

    const OrmoPtr<ICollisionVolume>& Get() const { return m_volume; }

    /// Makes `volume` the user's, following `frame`.
    const OrmoPtr<ICollisionVolume>& Set(OrmoPtr<ICollisionVolume> volume, const CMatrix* frame) {
        Follow(nullptr);
        m_volume = std::move(volume);
        if (m_volume) m_volume->SetUserObject(&m_user);
        Follow(frame);
        return m_volume;
    }

    /// Leaves a volume alone that has since been given to someone else.
    void Follow(const CMatrix* frame) {
        if (!m_volume) return;
        const OrmoPtr<IObject> user = m_volume->GetUserObject();
        if (!user || user == &m_user) m_volume->SetFrame(frame);
    }

private:
    IObject& m_user;
    OrmoPtr<ICollisionVolume> m_volume;
};

}  // namespace ormo
