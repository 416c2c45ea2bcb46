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
    bool authorization = false;
    TlsSettings tls;

    /// Reads a file in MongoDB's YAML keys. Throws std::runtime_error, naming the key, for anything it cannot honour.
    static Configuration read(const std::filesystem::path& file);
};

} // namespace bv::docserver
