/// One game sound: a set of files, of which one plays at a time, chosen by surface or at random.
#pragma once

#include <string_view>

#include "game/base/fwd.h"

namespace ormo {
class ISfxComponent;
}

namespace zb_skateboarding {

class CSoundData : public virtual IObject {
public:
    explicit CSoundData(bool looping);
    ~CSoundData() override;

    /// Loads one more file, whose slot is named after the first surface in its path. A failure is fatal.
    void AddSlot(std::string_view path);
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsLooping() const { return m_bLooping; }
    ISfxComponent& GetSfx() const { return *m_pSfx; }

private:
    OrmoPtr<IGameObject> m_pGameObject;
    OrmoPtr<ISfxComponent> m_pSfx;
    bool m_bLooping;
};

}  // namespace zb_skateboarding
