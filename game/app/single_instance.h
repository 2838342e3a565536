/// One game at a time for each user. A second start asks the first to raise its window, and ends.
#pragma once

namespace zb_skateboarding {

/// False when another instance runs. Otherwise this process is the one, until it ends.
bool ClaimSingleInstance();

/// Whether a second start has asked for the window since the last call.
bool TakeRaiseRequest();

}  // namespace zb_skateboarding
