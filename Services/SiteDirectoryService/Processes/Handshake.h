#pragma once

#include "SiteDirectoryService/Processes/Service.h"

// The first requests to a freshly started process. They wait for its answers, so no lock may be held.
namespace bv::sitedirectory {

enum class HandshakeResult {
    Initialized,
    NotYet, ///< Worth another round.
    Failed  ///< The process is of no use.
};

/// One round of pings, of at most half a second, followed by "Initialize" when they are answered.
HandshakeResult tryToInitialize(const Service& service);

/// Gives the relay its data, and waits until its websocket listens.
bool awaitRelay(const Service& relay);

/// Tells a service that its session has no more use for it. One that does not listen yet is ended by force.
void dismiss(const Service& service);

} // namespace bv::sitedirectory
