/*
 * Handles what surrounds the database server on the machine: its service, the variable that holds
 * its address, and the ownership of its files. open() looks up the service and has to succeed
 * before stop(), which works on the unit found there. System errors are turned into messages for
 * the user, except in grantServiceAccountAccess(), which logs a failure and returns false.
 */
#include "DbUpgrader/Service/MongoService.h"

#include "BVSystem/Files/FileSystem.h"
#include "BVSystem/Machine/MachineEnvironment.h"
#include "DbUpgrader/Log/UpgradeLog.h"

#include <stdexcept>
#include <system_error>
#include <thread>

namespace bv::upgrader {

namespace {

ServiceManager::State queryState(const std::string& unit)
{
    try {
        return ServiceManager::getState(unit);
    } catch (const std::system_error&) {
        throw std::runtime_error("Failed to query service status");
    }
}

std::string stateName(ServiceManager::State state)
{
    // The state's value is the index, so the names have to stay in the order of the enumeration
    // and cover all of its values.
    constexpr const char* names[] = {"stopped", "stopping", "running", "starting", "unknown"};
    return names[static_cast<size_t>(state)];
}

} // namespace

void MongoService::open(const std::string& name)
{
    std::optional<ServiceManager::Service> service;
    try {
        service = ServiceManager::findService(name);
    } catch (const std::system_error& error) {
        throw std::runtime_error("Failed accessing the mongodb service, due to the issue: " +
                                 std::string(error.what()));
    }
    if (!service)
        throw std::runtime_error("Failed accessing the mongodb service, due to the issue: The specified service " +
                                 name + " does not exist as an installed service.");
    // Reached only when the service was found, so a failed call leaves the previous one in place.
    m_service = std::move(*service);
}

// Returns only once the service manager reports the service as stopped, so that the caller can go
// on to work with the server's files.
void MongoService::stop(std::chrono::milliseconds pause)
{
    using enum ServiceManager::State;
    ServiceManager::State state = queryState(m_service.unit);
    if (state == Stopped || state == Stopping) {
        log("Service already stopped.\n");
        // A service that is still stopping needs no second request, but it goes on to the wait
        // below.
        if (state == Stopped)
            return;
    } else {
        log("Stopping service.\n");
        try {
            ServiceManager::stop(m_service.unit);
        } catch (const std::system_error& error) {
            // Missing rights get a message of their own, because the user can cure that by running
            // the program with more rights.
            if (error.code() == std::errc::permission_denied)
                throw std::runtime_error("Access denied. Please run as administrator.");
            throw std::runtime_error("Failed to stop the mongodb service, due to the issue: " +
                                     std::string(error.what()));
        }
    }
    // The state is asked for before each pause, so a service that has already stopped causes no
    // delay.
    while ((state = queryState(m_service.unit)) != Stopped) {
        // Right after the request the manager may still report the service as running, or as starting.
        if (state == Unknown)
            throw std::runtime_error("Failed to close service. Current state: " + stateName(state));
        log("Stopping of service pending ...\n");
        std::this_thread::sleep_for(pause);
    }
}

// Removes a leading "tls@" from the address in the machine environment. An unset variable, or one
// without that prefix, is left alone and nothing is saved, so a second run changes nothing.
void repairMongoAddressVariable(const std::string& name)
{
    log("Search for MongoDB address env var: " + name + "\n");
    std::optional<MachineEnvironment> environment;
    try {
        environment.emplace(MachineEnvironment::getDefaultPath());
    } catch (const std::exception& error) {
        throw std::runtime_error("Failed to get Mongo env var " + name + ": " + error.what());
    }
    const std::optional<std::string> value = environment->get(name);
    if (!value)
        return;
    log("Env var found: " + *value);
    if (!value->starts_with("tls@"))
        return;
    // The prefix has 4 characters: "tls@localhost:27017" becomes "localhost:27017".
    const std::string repaired = value->substr(4);
    log("Changing env var to: " + repaired);
    try {
        environment->set(name, repaired);
        environment->save();
    } catch (const std::exception& error) {
        throw std::runtime_error("Failed to write the machine environment " + environment->getPath().string() + ": " +
                                 error.what());
    }
}

bool grantServiceAccountAccess(const std::string& path, const std::string& account)
{
    // An empty account stands for root, as it does in the service's settings, but changing the
    // owner needs a name.
    const std::string owner = account.empty() ? "root" : account;
    log("Setting permissions of " + owner + " for: " + path + "\n");
    try {
        FileSystem::changeOwner(path, owner, true);
    } catch (const std::exception& error) {
        log("Failed to set permissions. Error: " + std::string(error.what()));
        // The result leaves it to the caller whether the upgrade can go on without the change.
        return false;
    }
    log("Successfully set permissions for " + owner + ".\n");
    return true;
}

} // namespace bv::upgrader
