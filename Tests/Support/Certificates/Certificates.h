#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace bv::test {

/// The certificate files of one installation, valid for localhost and 127.0.0.1. All tests share them: only read them.
struct Certificates {
    std::filesystem::path ca;
    std::filesystem::path certificate;
    std::filesystem::path key;
    /// The certificate and its key in one file, as the database and its driver take them.
    std::filesystem::path certificateAndKey;

    /// The installation under test.
    static Certificates trusted();
    /// Another installation, whose authority the first doesn't know.
    static Certificates foreign();

    /// BRAVINE_CA_CERT, BRAVINE_SERVER_CERT, BRAVINE_SERVER_CERT_KEY and BRAVINE_CERT_KEY.
    std::map<std::string, std::string> getVariables() const;
    /// Sets those variables for this process and the ones that it starts.
    void setVariables() const;
};

} // namespace bv::test
