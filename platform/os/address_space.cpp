/*
 * Reserves addresses as an inaccessible private mapping, opens them from the start with mprotect,
 * and gives them back with munmap.
 */
#include "platform/os/address_space.h"

#include <sys/mman.h>

#include "platform/os/contract.h"

namespace platform {

void* ReserveAddresses(size_t size) {
    void* range = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure as MAP_FAILED, which isn't null.
    return range == MAP_FAILED ? nullptr : range;
}

bool CommitAddresses(void* range, size_t size) {
    ORMO_CHECK_MSG(range, "no reserved range");
    return mprotect(range, size, PROT_READ | PROT_WRITE) == 0;
}

void ReleaseAddresses(void* range, size_t size) {
    ORMO_CHECK_MSG(range, "no reserved range");
    munmap(range, size);
}

}  // namespace platform
