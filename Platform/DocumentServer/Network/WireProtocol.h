#pragma once

#include "DocumentServer/Commands/Session.h"
#include "DocumentServer/Network/Channel.h"

namespace bv::docserver {

/// Answers a client's messages until it leaves or asks for a shutdown. A message with malformed content gets an error
/// reply; one that cannot be answered at all is thrown as std::runtime_error, and the connection must be closed.
void serve(Channel& channel, Session& session);

} // namespace bv::docserver
