#include "BVCommunication/Sending/IpConverter.h"

#include <stdexcept>

namespace bv {

std::string IpConverter::filterIpFromSender(std::string_view sender, std::string_view port)
{
    for (const std::string_view wrapper : {"Some(", "V4("}) {
        if (sender.starts_with(wrapper))
            sender.remove_prefix(wrapper.size());
    }
    if (sender.find(':') == std::string_view::npos)
        throw std::runtime_error("The sender's address has no port: " + std::string(sender));
    return hostFromIp(sender).append(":").append(port);
}

std::string IpConverter::hostFromIp(std::string_view address)
{
    return std::string(address.substr(0, address.find(':')));
}

std::string IpConverter::portFromIp(std::string_view address)
{
    const size_t colon = address.find(':');
    return std::string(colon == std::string_view::npos ? address : address.substr(colon + 1));
}

} // namespace bv
