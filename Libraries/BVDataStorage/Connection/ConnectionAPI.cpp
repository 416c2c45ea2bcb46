/*
 * Builds the URI of the database server, hands it to the shared client holder and offers databases
 * and collections from there. establishConnection has to come first, as every handle is taken from
 * the client that it sets. Some checks turn driver exceptions into false, whereas the functions
 * that return handles let them through.
 */
#include "BVDataStorage/Connection/ConnectionAPI.h"

#include "BVDataStorage/Connection/DataStorageLogger.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "BVSystem/Network/UrlEncoding.h"

#include <filesystem>
#include <iostream>

namespace DataStorageAPI {

// A path from BRAVINE_CERT_KEY is final: when no file exists there, this throws instead of trying
// the other places. Otherwise the file beside the program wins over the one below
// BRAVINE_DEV_ROOT.
std::string ConnectionAPI::findCertificateKeyFile()
{
    std::string path = bv::OperatingSystem::getEnvironmentVariableString("BRAVINE_CERT_KEY");
    if (path.empty()) {
        path = bv::OperatingSystem::getCurrentExecutableDirectory() + "/Certificates/certificateKeyFile.pem";
        if (std::filesystem::exists(path))
            return path;

        const std::string root = bv::OperatingSystem::getEnvironmentVariableString("BRAVINE_DEV_ROOT");
        if (root.empty())
            throw std::runtime_error("No CertificateKeyFile found.");
        path = root + "/Certificates/Generated/certificateKeyFile.pem";
    }
    if (!std::filesystem::exists(path))
        throw std::runtime_error("CertificateKeyFile could not be found at path: " + path);
    return path;
}

namespace {

// Catches the driver wrapper's exceptions only; others still reach the caller.
template <class Operation>
bool succeeds(const Operation& operation)
{
    try {
        operation();
        return true;
    } catch (const bv::mongo::Exception&) {
        return false;
    }
}

} // namespace

ConnectionAPI& ConnectionAPI::getInstance()
{
    // Never destroyed: detached threads may still use it while the process ends.
    static auto* instance = new ConnectionAPI;
    return *instance;
}

void ConnectionAPI::establishConnection(const std::string& address, const std::string& user,
                                        const std::string& password)
{
    // The log receiver goes in before the client is made, so that it also gets lines logged while
    // that happens.
    getInstance().setMongoInstance(&std::cout);
    getInstance().m_clientInitialiser.setUri(getMongoURL(address, user, password));
}

std::string ConnectionAPI::getMongoURL(const std::string& address, const std::string& user, const std::string& password)
{
    constexpr std::string_view localPrefix = "unix@";
    if (address.starts_with(localPrefix)) {
        const std::string path = address.substr(localPrefix.size());
        if (!path.starts_with('/') || !path.ends_with(".sock"))
            throw std::runtime_error("The database address is not valid: " + address);
        // The path takes the place of the host, so its slashes have to be encoded; a plain one
        // would end the host part of the URI.
        return "mongodb://" + bv::url::urlEncode(user) + ":" + bv::url::urlEncode(password) + "@" +
               bv::url::urlEncode(path) + "/?directConnection=true";
    }

    constexpr std::string_view tlsPrefix = "tls@";
    // "tls@db:27017" and "db:27017" both give the host "db:27017".
    const std::string host = address.substr(address.starts_with(tlsPrefix) ? tlsPrefix.size() : 0);
    // The host goes into the URI unencoded, which keeps the colon before its port. A slash or
    // question mark would end the host part early and be read as database name or options.
    if (host.find_first_of("/?") != std::string::npos)
        throw std::runtime_error("The database address is not valid: " + address);

    std::string uri = "mongodb://" + bv::url::urlEncode(user) + ":" + bv::url::urlEncode(password) + "@" + host +
                      "/?tls=true&tlsCertificateKeyFile=" + bv::url::urlEncode(findCertificateKeyFile());
    const std::string authority = bv::OperatingSystem::getEnvironmentVariableString("BRAVINE_CA_CERT");
    if (!authority.empty())
        uri += "&tlsCAFile=" + bv::url::urlEncode(authority);
    return uri;
}

void ConnectionAPI::setMongoInstance(std::ostream* stream)
{
    std::call_once(m_loggerInstalled, bv::mongo::Client::setLogReceiver, DataStorageLogger(stream));
}

bool ConnectionAPI::checkServerIsRunning() const
{
    // Also false before establishConnection, because getClient then throws the exception type that
    // succeeds catches.
    return succeeds([this] { getDatabase("admin").runCommand(bv::bson::document("ismaster", 1)); });
}

bool ConnectionAPI::checkCollectionExists(const std::string& databaseName, const std::string& collectionName) const
{
    // Not wrapped in succeeds: a driver failure throws here, so that false is not mistaken for an
    // absent collection.
    return getDatabase(databaseName).hasCollection(collectionName);
}

bool ConnectionAPI::createCollection(const std::string& databaseName, const std::string& collectionName) const
{
    return succeeds([&] { getDatabase(databaseName).createCollection(collectionName); });
}

bool ConnectionAPI::deleteCollection(const std::string& databaseName, const std::string& collectionName) const
{
    return succeeds([&] { getCollection(databaseName, collectionName).drop(); });
}

bv::mongo::Database ConnectionAPI::getDatabase(const std::string& databaseName) const
{
    // Asks for the current client on each call, so handles taken after another establishConnection
    // use the new login.
    return m_clientInitialiser.getClient().getDatabase(databaseName);
}

bv::mongo::Collection ConnectionAPI::getCollection(const std::string& databaseName,
                                                   const std::string& collectionName) const
{
    return getDatabase(databaseName).getCollection(collectionName);
}

std::string ping(const std::string& text)
{
    return "Hello " + text;
}

} // namespace DataStorageAPI
