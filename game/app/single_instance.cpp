#include "game/app/single_instance.h"

#include <string>

#include "platform/os/file.h"
#include "platform/os/file_system.h"
#include "platform/os/user_folders.h"

namespace zb_skateboarding {
namespace {

std::string GetLockPath() {
    return platform::GetRuntimeFolder() + "/VOVuvoriradover2005";
}

std::string GetRequestPath() {
    return GetLockPath() + ".raise";
}

}  // namespace

bool ClaimSingleInstance() {
    // Without a place for the lock, two games are better than none.
    if (!platform::MakeFolder(platform::GetRuntimeFolder())) return true;
    static platform::CFileLock lock;
    if (lock.TryLock(GetLockPath()) != platform::CFileLock::kHeldElsewhere) return true;
    platform::CFile().Open(GetRequestPath(), platform::CFile::kWrite);
    return false;
}

bool TakeRaiseRequest() {
    // Asked once a second: the name is our own, so there is no other spelling to look for.
    return platform::RemoveFileNamed(GetRequestPath());
}

}  // namespace zb_skateboarding
