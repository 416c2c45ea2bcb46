#include "DocumentServer/Network/Channel.h"

#include <poll.h>

namespace bv::docserver {

bool Channel::hasHungUp(int descriptor)
{
    // A peer that closes its end sends a FIN, which shows as POLLRDHUP even when a message it sent before is unread.
    pollfd state{.fd = descriptor, .events = POLLRDHUP, .revents = 0};
    return ::poll(&state, 1, 0) == 1 && (state.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

} // namespace bv::docserver
