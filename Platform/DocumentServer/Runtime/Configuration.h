#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bv::docserver {

struct TlsSettings {
    bool required = false;
    std::filesystem::path certificateKeyFile;
    std::string keyPassword;
    std::filesystem::path authorityFile;
    bool useSystemAuthorities = false;
    bool allowClientsWithoutCertificate = false;
};

/// What the file given with "--config" says.
struct Configuration {
    std::filesystem::path dataFolder;
    std::filesystem::path logFile;
    bool appendToLog = false;
    std::vector<std::string> bindAddresses{"127.0.0.1"};
    uint16_t port = 27017;
    size_t maxConnections = 10'000;
    /// Logged-in connections of one database user, other than those presenting the server's own certificate.
    size_t maxConnectionsPerUser = 100;
    bool authorization = false;
    TlsSettings tls;

    /// Reads a file in MongoDB's YAML keys. Throws std::runtime_error, naming the key, for anything it cannot honour.
    static Configuration read(const std::filesystem::path& file);
};

/// The setting that bounds what the collections of one account may hold, in MiB.
inline constexpr char accountStorageSetting[] = "BRAVINE_ACCOUNT_STORAGE_MIB";
inline constexpr int64_t defaultAccountStorageMib = 10'240;

/// The bound in bytes, from the process's variable or the default. Throws std::runtime_error, naming the setting, for
/// a value that is not a whole number of MiB from 1 to 2^30.
int64_t readAccountStorageBound();

/// The settings that bound what the sorts, groups and distinct values of all queries, and of one account's queries,
/// hold in memory together, in MiB.
inline constexpr char queryMemorySetting[] = "BRAVINE_DATABASE_MEMORY_MIB";
inline constexpr char accountQueryMemorySetting[] = "BRAVINE_DATABASE_ACCOUNT_MEMORY_MIB";
inline constexpr int64_t defaultQueryMemoryMib = 512;
inline constexpr int64_t defaultAccountQueryMemoryMib = 256;

/// The bounds in bytes, from the process's variables or the defaults. Throws std::runtime_error, naming the setting,
/// for a value that is not a whole number of MiB from 1 to 2^20.
int64_t readQueryMemoryBound();
int64_t readAccountQueryMemoryBound();

/// The factor from 0 to 1 in BRAVINE_TIME_SCALE, by which tests shorten the server's deadlines and time bounds; 1 when
/// it is missing or out of range.
double readTimeScale();

} // namespace bv::docserver
