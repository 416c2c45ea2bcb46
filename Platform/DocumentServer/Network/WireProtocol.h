#pragma once

#include "DocumentServer/Commands/Session.h"
#include "DocumentServer/Network/Channel.h"

namespace bv::docserver {

/// Is told when a connection begins to wait for its client's next message, and when one has come whole.
class Pacing {
public:
    virtual ~Pacing() = default;
    virtual void awaitMessage() = 0;
    virtual void answerMessage() = 0;
};

/// Answers a client's messages until it leaves or asks for a shutdown. A message with malformed content gets an error
/// reply; one that cannot be answered at all is thrown as std::runtime_error, and the connection must be closed.
void serve(Channel& channel, Session& session, Pacing& pacing);

} // namespace bv::docserver
