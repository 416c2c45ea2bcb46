#pragma once

#include "BVSystem/Machine/ServiceManager.h"

#include <string>
#include <vector>

namespace bv::upgrader {

/// The settings of the machine's database server that the upgrade needs, read from its service and configuration file.
///
/// The file is YAML. Its lines are read by their indentation into dotted keys ("net.tls.certificateKeyFile"), which
/// are compared whole; values lose comments, blanks and YAML quotes. The service's own file is only ever read.
struct MongoConfig {
    std::string configPath;
    /// The file's lines without the journal's "enabled" settings, which newer releases refuse, each with a line feed.
    std::string content;
    std::string bindIp;
    std::string port;
    std::string adminPassword;
    std::string certificateKeyFile;
    std::string mongodPath;
    std::string dbPath;
    std::string logPath;
    std::string tlsUseSystemCA;
    /// The account that the service runs as; empty for root.
    std::string account;

    /// Takes the program and its "--config" from the service's start command. Throws std::runtime_error when either is
    /// missing or does not exist.
    explicit MongoConfig(const ServiceManager::Service& service, std::string password = {});

    /// Reads the configuration file. Throws std::runtime_error.
    void extract();
    /// The lines "Failed to find <key>" for each required value that was not found; empty when all were.
    std::string checkRequired() const;
    /// Writes the configuration of the temporary servers: the service's, with the system's certificate authorities
    /// trusted. Replaces the target whole or not at all; only its owner can read it, since it may hold passwords.
    void writeUpgradeConfig(const std::string& target) const;
    /// The version that the server program reports, as "4.2.25". Throws std::runtime_error.
    std::string installedVersion() const;

    /// For the log; password values are masked, and the administrator password is left out.
    std::string describe() const;

    /// The first address of bindIp, for connecting: a wildcard stands for the machine's own loopback address.
    std::string connectionHost() const;
};

} // namespace bv::upgrader
