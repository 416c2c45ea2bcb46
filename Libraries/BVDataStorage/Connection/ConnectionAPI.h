#pragma once

#include "BVDataStorage/Connection/StorageNames.h"
#include "BVDataStorage/Connection/ThreadLocalClientInitialiser.h"
#include "BVDataStorage/Mongo/Database.h"

#include <iosfwd>
#include <mutex>

namespace DataStorageAPI {

/// The process's connection to the database server. It can be used from any thread after establishConnection.
class BV_DATA_STORAGE_EXPORT ConnectionAPI {
public:
    static ConnectionAPI& getInstance();

    /// Sets the login for all threads. Nothing is sent yet: checkServerIsRunning tests it. Throws as getMongoURL does,
    /// and when the driver refuses the address.
    static void establishConnection(const std::string& address, const std::string& user, const std::string& password);

    /// The URI for a TLS connection to "host:port", which may be prefixed with "tls@". The client certificate is
    /// findCertificateKeyFile's. The server must be signed by BRAVINE_CA_CERT or, without it, by one of the system's
    /// authorities.
    ///
    /// "unix@" and the path of a local socket ending in ".sock" stand for a server that a forwarder of this machine
    /// offers there, which takes care of TLS; the connection goes to that server alone.
    static std::string getMongoURL(const std::string& address, const std::string& user, const std::string& password);

    /// BRAVINE_CERT_KEY, or else the file that lies beside the program or below BRAVINE_DEV_ROOT; throws when there is
    /// none.
    static std::string findCertificateKeyFile();

    /// Sends the driver's log lines to the stream. Only the first call has an effect.
    void setMongoInstance(std::ostream* stream);

    /// False when the server cannot be reached or refuses the login.
    bool checkServerIsRunning() const;

    bool checkCollectionExists(const std::string& databaseName, const std::string& collectionName) const;
    /// False when it exists already or cannot be created.
    bool createCollection(const std::string& databaseName, const std::string& collectionName) const;
    bool deleteCollection(const std::string& databaseName, const std::string& collectionName) const;

    bv::mongo::Database getDatabase(const std::string& databaseName) const;
    bv::mongo::Collection getCollection(const std::string& databaseName, const std::string& collectionName) const;

    int getSiteId() const { return 1; }

private:
    ConnectionAPI() = default;

    std::once_flag m_loggerInstalled;
    ThreadLocalClientInitialiser m_clientInitialiser;
};

/// Answers "Hello " and the text: a sign that the library is loaded.
BV_DATA_STORAGE_EXPORT std::string ping(const std::string& text);

} // namespace DataStorageAPI
