#pragma once

#include "BVSystem/Processes/DynamicLibrary.h"

#include <array>
#include <string>

namespace bv::host {

/// The exports of the loaded service library. Each call looks its export up and throws std::runtime_error when it is
/// missing, so a library needs only those of the routes that it serves. The host holds no lock around a call.
class ServiceLibrary {
public:
    explicit ServiceLibrary(const std::string& path);

    /// The file's name without its last extension.
    const std::string& getName() const { return m_name; }

    int init(const std::array<std::string, 4>& arguments) const;
    std::string getServiceURL() const;

    /// These two also throw when the reply is not UTF-8. They let the message go once the library has answered.
    std::string performAction(std::string message, const std::string& sender) const;
    std::string performActionOneWayTLS(std::string message, const std::string& sender) const;

    void queueAction(const std::string& message, const std::string& sender) const;

private:
    DynamicLibrary m_library;
    std::string m_name;
};

} // namespace bv::host
