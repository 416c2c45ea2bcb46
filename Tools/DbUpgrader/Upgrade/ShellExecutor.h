#pragma once

#include "BVDataStorage/Mongo/Client.h"
#include "DbUpgrader/Configuration/MongoConfig.h"

#include <string>

namespace bv::upgrader {

/// A feature compatibility version, such as 4.2.
struct CompatibilityVersion {
    int major = 0;
    int minor = 0;

    auto operator<=>(const CompatibilityVersion&) const = default;
    std::string toText() const { return std::to_string(major) + "." + std::to_string(minor); }
    /// From "4.2" or a release "4.4.29". Throws std::runtime_error.
    static CompatibilityVersion fromText(const std::string& text);
};

/// An administrative connection to a temporary server: the login "admin", over TLS with the server's own certificate.
class ShellExecutor {
public:
    /// Throws std::runtime_error when the address cannot be used. Nothing is sent yet.
    static ShellExecutor connect(const MongoConfig& config);

    /// Throws std::runtime_error, with the driver's text, when the server does not answer.
    CompatibilityVersion getFeatureCompatibilityVersion() const;
    /// Raises the data to the release's major and minor version and reads it back. Throws std::runtime_error.
    void setFeatureCompatibilityVersion(const std::string& release) const;
    /// Asks the server to end. The server closes the connection, so nothing is reported.
    void shutdownServer() const;

    /// The connection string with the password left out.
    static std::string describeConnection(const MongoConfig& config);
    static std::string connectionString(const MongoConfig& config);

private:
    explicit ShellExecutor(mongo::Client client) : m_client(std::move(client)) {}

    mongo::Client m_client;
};

} // namespace bv::upgrader
