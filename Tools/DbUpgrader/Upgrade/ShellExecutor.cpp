#include "DbUpgrader/Upgrade/ShellExecutor.h"

#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Bson/Json.h"
#include "BVDataStorage/Mongo/Database.h"
#include "BVSystem/Network/UrlEncoding.h"
#include "DbUpgrader/Log/UpgradeLog.h"

#include <charconv>
#include <stdexcept>

namespace bv::upgrader {

namespace {

constexpr char adminDatabase[] = "admin";
constexpr char adminUser[] = "admin";

bson::Document readCommand()
{
    return bson::document("getParameter", int32_t(1), "featureCompatibilityVersion", int32_t(1));
}

std::string hostAndPort(const MongoConfig& config)
{
    const std::string host = config.connectionHost();
    return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + config.port;
}

std::string versionIn(const bson::Document& reply)
{
    const bson::Element version = reply["featureCompatibilityVersion"]["version"];
    if (!version.is(bson::Type::String))
        throw std::runtime_error("The server's answer holds no featureCompatibilityVersion.version: " +
                                 bson::toJson(reply));
    return version.getString();
}

} // namespace

CompatibilityVersion CompatibilityVersion::fromText(const std::string& text)
{
    CompatibilityVersion version;
    const char* end = text.data() + text.size();
    auto [afterMajor, majorError] = std::from_chars(text.data(), end, version.major);
    if (majorError != std::errc() || afterMajor == end || *afterMajor != '.')
        throw std::runtime_error("Not a version: " + text);
    auto [afterMinor, minorError] = std::from_chars(afterMajor + 1, end, version.minor);
    if (minorError != std::errc() || (afterMinor != end && *afterMinor != '.'))
        throw std::runtime_error("Not a version: " + text);
    return version;
}

std::string ShellExecutor::connectionString(const MongoConfig& config)
{
    return "mongodb://" + url::urlEncode(adminUser) + ":" + url::urlEncode(config.adminPassword) + "@" +
           hostAndPort(config) + "/?tls=true&tlsCertificateKeyFile=" + url::urlEncode(config.certificateKeyFile);
}

std::string ShellExecutor::describeConnection(const MongoConfig& config)
{
    return "mongodb://" + url::urlEncode(adminUser) + "@" + hostAndPort(config) +
           "/?tls=true&tlsCertificateKeyFile=" + url::urlEncode(config.certificateKeyFile);
}

ShellExecutor ShellExecutor::connect(const MongoConfig& config)
{
    log("Starting shell executor.");
    log("Connecting shell with MongoDB: " + describeConnection(config));
    try {
        return ShellExecutor(mongo::Client(connectionString(config)));
    } catch (const std::exception& error) {
        throw std::runtime_error("Establishing connection with MongoDB at " + hostAndPort(config) +
                                 " failed, due to the exception: " + error.what());
    }
}

CompatibilityVersion ShellExecutor::getFeatureCompatibilityVersion() const
{
    const bson::Document reply = m_client.getDatabase(adminDatabase).runCommand(readCommand());
    log("CSV request response: " + bson::toJson(reply) + "\n");
    return CompatibilityVersion::fromText(versionIn(reply));
}

void ShellExecutor::setFeatureCompatibilityVersion(const std::string& release) const
{
    const std::string wanted = release.substr(0, release.rfind('.'));
    bson::Builder command;
    command.append("setFeatureCompatibilityVersion", wanted);
    // The releases since 7.0 want to be told that the step cannot be undone.
    if (CompatibilityVersion::fromText(wanted).major >= 7)
        command.append("confirm", true);
    log("Running MongoDB command " + bson::toJson(command.getView()) + "\n");

    const mongo::Database admin = m_client.getDatabase(adminDatabase);
    const auto run = [&](bson::View document) {
        try {
            return admin.runCommand(document);
        } catch (const mongo::Exception& error) {
            const std::string reply = error.getReply().isEmpty() ? error.what() : bson::toJson(error.getReply());
            throw std::runtime_error("Failed to upgrade the database to version " + release +
                                     ". Database response: " + reply);
        }
    };
    run(command.getView());
    const bson::Document reply = run(readCommand());
    log("Answer to requested featureCompatibilityVersion: " + bson::toJson(reply) + "\n");
    const std::string version = versionIn(reply);
    if (version != wanted)
        throw std::runtime_error("Failed to upgrade the database to version. Current featureCompatibilityVersion is " +
                                 version);
    log("New feature compatibility version: " + version + "\n");
    log("Successfully upgraded the database to version: " + release + "\n");
}

void ShellExecutor::shutdownServer() const
{
    try {
        m_client.getDatabase(adminDatabase).runCommand(bson::document("shutdown", int32_t(1), "force", false));
    } catch (...) {
        // The server closes the connection as it goes down; whether it does is seen when its process ends.
    }
}

} // namespace bv::upgrader
