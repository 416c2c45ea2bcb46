#pragma once

#include "DesktopClient/Accounts/LogInHSSEntry.h"

#include <optional>

/// The back end that "./run.sh" started beside the client, named "Local": BRAVINE_LOCAL_HUB holds its hub session
/// service as "host:port". The login dialog offers it among the user's servers when it is missing there.
std::optional<LogInHSSEntry> getLocalBackEnd();
