#include "game/app/single_instance.h"

#include <string>

#include "platform/os/clock.h"
#include "platform/os/file.h"
#include "platform/os/file_system.h"
#include "platform/os/user_folders.h"

namespace zb_skateboarding {
namespace {

std::string GetRequestPath() {
    return GetInstanceLockPath() + ".raise";
}

}  // namespace

std::string GetInstanceLockPath() {
    return platform::GetRuntimeFolder() + "/VOVuvoriradover2005";
}

InstanceClaim ClaimSingleInstance(InstanceRequest request) {
    // Without a place for the lock, two games are better than none.
    if (!platform::MakeFolder(platform::GetRuntimeFolder())) return InstanceClaim::kClaimed;
    static platform::CFileLock lock;
    if (lock.TryLock(GetInstanceLockPath()) != platform::CFileLock::kHeldElsewhere) return InstanceClaim::kClaimed;
    // A request that can't be left is not waited on as though the other game had taken it: this one only waits for
    // the lock.
    const bool ask = request == InstanceRequest::kAskToComeForward &&
                     platform::CFile().Open(GetRequestPath(), platform::CFile::kWrite);
    // A game that is quitting never takes the request, and its lock goes with it: then this one starts in its
    // place, rather than leave no game at all.
    constexpr unsigned kLookEveryMs = 50;
    for (unsigned waited = 0; waited < kInstanceAnswerMs; waited += kLookEveryMs) {
        platform::Sleep(kLookEveryMs);
        if (ask && !platform::FileExists(GetRequestPath())) return InstanceClaim::kOtherCameForward;
        if (lock.TryLock(GetInstanceLockPath()) != platform::CFileLock::kHeldElsewhere) {
            // Only clears the request that this start left.
            if (ask) (void)TakeRaiseRequest();
            return InstanceClaim::kClaimed;
        }
    }
    return InstanceClaim::kOtherRuns;
}

bool TakeRaiseRequest() {
    // Asked once a second: the name is our own, so there is no other spelling to look for.
    return platform::RemoveFileNamed(GetRequestPath());
}

}  // namespace zb_skateboarding
