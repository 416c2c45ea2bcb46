#include "SocketForwarder/Relay/ClientStamp.h"

#include "BVCommunication/Actions/Relay.h"
#include "BVCore/Json/Json.h"

namespace bv::relay {

void stampWithClient(JsonDocument& request, const std::string& relayUrl)
{
    // A repeated member could otherwise be read by a receiver that takes the first one.
    while (request.RemoveMember(keys::relay::Client)) {
    }
    request.add(keys::relay::Client, relayUrl);
}

} // namespace bv::relay
