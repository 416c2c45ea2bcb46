#pragma once

#include "BVSystem/Machine/ServiceManager.h"

#include <chrono>
#include <string>

namespace bv::upgrader {

/// The database server's service, as the service manager knows it.
class MongoService {
public:
    /// Throws std::runtime_error when the manager cannot be asked or has no such service.
    void open(const std::string& name);

    /// The service's record, with its start command and account.
    const ServiceManager::Service& binaryPath() const { return m_service; }

    /// Returns when the service has stopped. Throws std::runtime_error "Access denied. Please run as administrator."
    /// when this process may not stop it.
    void stop(std::chrono::milliseconds pause = std::chrono::seconds(1));

    void close() { m_service = {}; }

private:
    ServiceManager::Service m_service;
};

/// Logs the machine's value of the address variable, and removes a leading "tls@" from it. Throws std::runtime_error
/// when the machine environment cannot be read or written.
void repairMongoAddressVariable(const std::string& name);

/// Gives the path, and everything below it, to the server's account. Returns false, having logged why, when that fails.
bool grantServiceAccountAccess(const std::string& path, const std::string& account);

} // namespace bv::upgrader
