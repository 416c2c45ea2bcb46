#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace bv::test {

/// A private document server on a free port, with TLS, access control and the administrator "admin".
///
/// Sets BRAVINE_CERT_KEY, BRAVINE_CA_CERT and BRAVINE_MONGODB_ADDRESS for this process and its children. The server
/// and its data end with this object, or with the process. Every failure is thrown as std::runtime_error.
class TestDatabase {
public:
    static constexpr const char* adminUser = "admin";
    static constexpr const char* adminPassword = "test-administrator";

    TestDatabase();
    ~TestDatabase();

    /// One server for the whole test process, started on first use.
    static TestDatabase& shared();

    /// "127.0.0.1:<port>"
    std::string getAddress() const;
    uint16_t getPort() const;
    int getProcessId() const;

    /// A connection string for a driver, with the TLS options.
    std::string getUri(const std::string& user = adminUser, const std::string& password = adminPassword) const;

    /// Runs a command, given in extended JSON, as the administrator and returns the reply in relaxed extended JSON.
    std::string runCommand(const std::string& database, const std::string& command) const;

    /// Ends the server at once, as a crash would.
    void kill();

    /// Starts the server again on the same port and data.
    void start();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace bv::test
