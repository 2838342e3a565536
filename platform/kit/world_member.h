// The link from an object to the world that it is in.
#pragma once

#include "platform/kit/frame.h"

namespace kit {

class CWorld;

/// The base of atomics, clumps, lights and cameras. A world does not own its members: each leaves it when it dies,
/// and a dying world unlinks them all.
class CWorldMember : public CPlaced {
public:
    CWorldMember() = default;
    CWorldMember(const CWorldMember&) = delete;
    CWorldMember& operator=(const CWorldMember&) = delete;

    /// Null while in none.
    CWorld* GetWorld() const { return m_world; }

protected:
    ~CWorldMember() = default;

private:
    friend class CWorld;

    CWorld* m_world = nullptr;
};

}  // namespace kit
