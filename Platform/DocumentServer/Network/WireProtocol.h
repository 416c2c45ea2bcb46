#pragma once

#include "DocumentServer/Commands/Session.h"
#include "DocumentServer/Network/Channel.h"

namespace bv::docserver {

/// Is told when a connection begins to wait for its client's next message, when one has come whole, and which command
/// it holds once it has been read as one.
class Pacing {
public:
    virtual ~Pacing() = default;
    virtual void awaitMessage() = 0;
    virtual void answerMessage() = 0;
    virtual void hearCommand(std::string_view name) = 0;
};

/// Answers a client's messages until it leaves or asks for a shutdown. A message with malformed content gets an error
/// reply; one that cannot be answered at all is thrown as std::runtime_error, and the connection must be closed.
void serve(Channel& channel, Session& session, Pacing& pacing);

} // namespace bv::docserver
