// A model: a tree of frames with the atomics, lights and cameras that hang on it.
#pragma once

#include <memory>
#include <vector>

#include "platform/kit/world_member.h"

namespace kit {

class CAtomic;
class CCamera;
class CLight;

/// Owns its parts. Its frame is the root of the tree, and leaves its parent when the clump dies.
class CClump : public CWorldMember {
public:
    explicit CClump(std::shared_ptr<CFrame> root = nullptr) { SetFrame(std::move(root)); }
    ~CClump();

    /// Copies the frames, skeletons, atomics (see `CAtomic::Clone`), lights and cameras, and shares the geometry.
    std::shared_ptr<CClump> Clone() const;

    /// Parts keep the order in which they were added, and join the clump's world. An atomic leaves its former clump.
    void AddAtomic(std::shared_ptr<CAtomic> atomic);
    void RemoveAtomic(CAtomic& atomic);
    void AddLight(std::shared_ptr<CLight> light);
    void AddCamera(std::shared_ptr<CCamera> camera);

    const std::vector<std::shared_ptr<CAtomic>>& GetAtomics() const { return m_atomics; }
    const std::vector<std::shared_ptr<CLight>>& GetLights() const { return m_lights; }
    const std::vector<std::shared_ptr<CCamera>>& GetCameras() const { return m_cameras; }

    /// Renders each visible atomic, in order, with the current camera.
    void Render();

private:
    std::vector<std::shared_ptr<CAtomic>> m_atomics;
    std::vector<std::shared_ptr<CLight>> m_lights;
    std::vector<std::shared_ptr<CCamera>> m_cameras;
};

}  // namespace kit
