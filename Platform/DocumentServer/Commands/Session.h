#pragma once

#include "DocumentServer/Access/Login.h"
#include "DocumentServer/Access/UserConnections.h"
#include "DocumentServer/Execution/Cursor.h"
#include "DocumentServer/Runtime/Configuration.h"
#include "DocumentServer/Runtime/HeldMemory.h"
#include "DocumentServer/Storage/FeatureCompatibility.h"

namespace bv::docserver {

/// The MongoDB release whose protocol and behaviour this server follows.
inline constexpr std::string_view protocolRelease = "7.0.0";
inline constexpr size_t maxMessageSize = 48'000'000;
inline constexpr size_t maxWriteBatchSize = 100'000;

/// What all connections share.
struct Backend {
    Backend(const std::filesystem::path& dataFolder, bool authorization, size_t connectionsPerUser,
            size_t queryMemoryBytes, size_t accountQueryMemoryBytes)
        : store(dataFolder), access(store, authorization),
          compatibility(dataFolder, std::string(protocolRelease.substr(0, protocolRelease.rfind('.')))),
          heldMemory(queryMemoryBytes, accountQueryMemoryBytes, queryMemoryWait()), userConnections(connectionsPerUser)
    {
        heldMemory.setIdleCursorCloser([this](const std::string* account) { return cursors.closeLongestUnused(account); });
    }

    /// How long a sort or group waits for room: a few seconds, in which the others' usually end.
    static HeldMemory::Clock::duration queryMemoryWait()
    {
        return std::chrono::duration_cast<HeldMemory::Clock::duration>(
            std::chrono::duration<double>(std::max(0.5, 5 * readTimeScale())));
    }

    Store store;
    AccessControl access;
    FeatureCompatibility compatibility;
    /// Before the cursors, whose sorts and groups hold shares of it.
    HeldMemory heldMemory;
    CursorRegistry cursors;
    /// What the collections of one account may hold, in bytes of BSON.
    int64_t accountStorageBytes = defaultAccountStorageMib * 1024 * 1024;
    UserConnections userConnections;
};

/// The state of one connection.
struct Session {
    Backend& backend;
    std::string peerAddress;
    bool isLoopback;
    Login login{backend.access};
    /// The connection presents the server's own certificate, which the services hold; its logins are not counted.
    bool presentsServiceCertificate = false;
    ConnectionPlace place{backend.userConnections};
    /// Set by the command "shutdown", which is answered by closing the connection.
    bool requestsShutdown = false;
};

} // namespace bv::docserver
