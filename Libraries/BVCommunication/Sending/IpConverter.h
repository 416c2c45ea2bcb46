#pragma once

#include "BVCommunication/Export.h"

#include <string>
#include <string_view>

namespace bv {

/// Takes "host:port" texts apart at their first colon.
class BV_COMMUNICATION_EXPORT IpConverter {
public:
    /// The host of a request's sender, which may be wrapped as "Some(V4(host:port))", with another port.
    /// Throws std::runtime_error for a text without a colon.
    static std::string filterIpFromSender(std::string_view sender, std::string_view port);

    /// These two give the whole text when it has no colon.
    static std::string hostFromIp(std::string_view address);
    static std::string portFromIp(std::string_view address);
};

} // namespace bv
