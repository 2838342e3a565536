/// The sound system: it runs the mixer, shares its voices among the sounds and knows where the listener is. Creating it
/// (`GetSystemPtr<CMilesSoundSystem>()`) makes "wav" and "mp3" files loadable. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/math/matrix.h"
#include "engine/core/system/registry.h"

namespace platform {
class CMixer;
}

namespace ormo {

class ISound;
class ISoundSeries;

class ISoundSystem : public virtual IEarlyShutdown {
public:
    static constexpr SystemId kSystemId = kSystemSound;

    [[nodiscard]] virtual bool IsReady() const = 0;
    /// Pauses or resumes every sound that holds a voice. Resuming starts nothing that was stopped.
    virtual void PauseAll(bool paused) = 0;
    /// Advances every sound that holds a voice. Once a frame.
    virtual void Update() = 0;

    virtual OrmoPtr<ISoundSeries> CreateSoundSeries() = 0;
    /// Loads and registers a sound; null on failure. `flag` goes to the resource manager.
    virtual OrmoPtr<ISound> LoadSound(std::string_view fileName, bool asStream, bool flag = false) = 0;
    /// A registered sound lives until it is unregistered or the system shuts down.
    virtual void RegisterSound(ISound* sound) = 0;
    virtual void UnregisterSound(ISound* sound) = 0;

    /// For mixers that keep banks of sounds by scene. This one has no such state to save.
    virtual uint32_t PushState() = 0;
    virtual void PopState(uint32_t state) = 0;

    /// A camera's matrix: its rows are the side, up, forward and the position. The identity at first.
    virtual void SetListenerMatrix(const CMatrix& matrix) = 0;
    virtual const CMatrix& GetListenerMatrix() const = 0;
    virtual const CMatrix& GetListenerFrame() const = 0;
    virtual const CMatrix& GetListenerInverse() const = 0;
    virtual CVector3 GetListenerUp() const = 0;
    virtual CVector3 GetListenerForward() const = 0;
    virtual CVector3 GetListenerPosition() const = 0;

    /// Null after shutdown.
    virtual std::shared_ptr<platform::CMixer> GetDriver() const = 0;
    virtual void SetUserValue(int32_t value) = 0;
    virtual int32_t GetUserValue() const = 0;
    /// Without stereo every pan is the centre.
    virtual void SetStereo(bool stereo) = 0;
    [[nodiscard]] virtual bool IsStereo() const = 0;
};

}  // namespace ormo
