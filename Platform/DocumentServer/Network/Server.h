#pragma once

#include "DocumentServer/Commands/Session.h"
#include "DocumentServer/Runtime/Configuration.h"

namespace bv::docserver {

/// Serves each client on a thread of its own until SIGTERM, SIGINT or the command "shutdown", and returns when the
/// commands that were running have ended. Throws when it cannot listen.
void runServer(const Configuration& configuration, Backend& backend);

} // namespace bv::docserver
