#include "SocketForwarder/Relay/ClientStamp.h"

#include "BVCommunication/Actions/Relay.h"
#include "BVCore/Json/Json.h"

namespace bv::relay {

std::string stampWithClient(const std::string& message, const std::string& relayUrl)
{
    JsonDocument request;
    if (!request.fromJson(message) || !request.IsObject())
        return message;
    // A repeated member could otherwise be read by a receiver that takes the first one.
    while (request.RemoveMember(keys::relay::Client)) {
    }
    request.add(keys::relay::Client, relayUrl);
    return request.toJson();
}

} // namespace bv::relay
