/// The unlockable items that all tours share. This section knows their names; CUnlockablesMgr holds their states.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/base/data/saveable.h"

namespace zb_skateboarding {

class CGlobalLockData : public ISaveable {
public:
    CGlobalLockData() : ISaveable(kScopeGlobal) {}

    std::span<const std::string> GetNames() const { return m_names; }
    /// Unless it is listed already.
    void AddName(std::string_view name);

    void Save(CSaveDocument& document) const override;
    [[nodiscard]] bool Load(std::string_view document) override;

private:
    std::vector<std::string> m_names;
};

}  // namespace zb_skateboarding
