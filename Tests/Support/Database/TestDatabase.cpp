/*
 * Runs a real document server for tests, with TLS and authorization, in a scratch folder on a
 * reserved port. The constructor writes the configuration, starts the server, creates the
 * administrator and then exports the settings for other programs. A keeper thread starts the
 * server, hands its process back through a promise and stays until the server ends. Commands go
 * through a short-lived client of their own.
 */
#include "Support/Database/TestDatabase.h"

#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Processes/ChildProcess.h"
#include "Support/Certificates/Certificates.h"
#include "Support/Sandbox/Folders.h"
#include "Support/Sandbox/Ports.h"

#include <mongoc/mongoc.h>

#include <fstream>
#include <future>
#include <thread>

namespace bv::test {

namespace {

// Keeps a character such as "@" in a password from being read as part of the URI. That byte is
// 0x40, so its halves 4 and 0 give "%40". The bytes are unsigned because a negative one would be
// no valid index or argument to isalnum.
std::string percentEncode(const std::string& text)
{
    std::string encoded;
    for (const unsigned char byte : text) {
        if (std::isalnum(byte))
            encoded += static_cast<char>(byte);
        else
            encoded += {'%', "0123456789ABCDEF"[byte >> 4], "0123456789ABCDEF"[byte & 15]};
    }
    return encoded;
}

// Runs one command and returns the reply as JSON. Throws std::runtime_error when the text isn't
// JSON or the command fails.
std::string send(const std::string& uri, const std::string& database, const std::string& json)
{
    mongoc_init();
    bson_error_t error;
    const std::unique_ptr<_bson_t, void (*)(_bson_t*)> command(
        bson_new_from_json(reinterpret_cast<const uint8_t*>(json.c_str()), -1, &error), bson_destroy);
    if (!command)
        throw std::runtime_error(std::string("The command is not JSON: ") + error.message);
    const std::unique_ptr<mongoc_client_t, decltype(&mongoc_client_destroy)> client(mongoc_client_new(uri.c_str()),
                                                                                    mongoc_client_destroy);
    bson_t reply;
    const bool succeeded =
        mongoc_client_command_simple(client.get(), database.c_str(), command.get(), nullptr, &reply, &error);
    // The driver sets the reply on failure too, so it is converted and destroyed before the error
    // is thrown.
    const std::unique_ptr<char, decltype(&bson_free)> text(bson_as_relaxed_extended_json(&reply, nullptr), bson_free);
    bson_destroy(&reply);
    if (!succeeded)
        throw std::runtime_error(error.message);
    return text.get();
}

/// Runs the server to its end. The system ends it with the calling thread, so a test that crashes leaves none behind.
void keepServer(const std::filesystem::path& configuration, std::promise<ChildProcess> ready)
try {
    // setpriv replaces itself with the server, so this process is the server's own and killing it
    // ends the server.
    const ChildProcess server = ChildProcess::start({
        .program = "setpriv",
        .arguments = {"--pdeathsig", "KILL", binFolder() / "DocumentServer", "--config", configuration},
        .output = ProcessOptions::Output::Capture,
        .errors = ProcessOptions::Output::Capture,
    });
    std::string output;
    // The server accepts clients only from this line on. If its output ends earlier, everything it
    // wrote goes into the error.
    while (output.find("Waiting for connections") == std::string::npos) {
        const std::optional<std::string> line = server.readLine();
        if (!line)
            throw std::runtime_error("The document server did not start:\n" + output);
        output += *line + '\n';
    }
    // Releases the waiting start() while this thread goes on. It must keep reading, or a full pipe
    // would block the server, and it must stay alive, as the server dies with it.
    ready.set_value(server);
    server.readAll();
    server.wait();
} catch (...) {
    // Passes a failed start to start(), where get() throws it again.
    ready.set_exception(std::current_exception());
}

} // namespace

// The destructor stops the server before any member goes, so the folder is removed only after the
// server has ended.
struct TestDatabase::State {
    ScratchFolder folder{"bravine-database"};
    std::filesystem::path configuration = folder.getPath() / "server.cfg";
    Certificates certificates = Certificates::trusted();
    uint16_t port = reservePort();
    ChildProcess server;
    std::jthread keeper;

    ~State() { stop(); }

    void stop()
    {
        // The kill has to come first: replacing the keeper joins its thread, which waits for the
        // server to end.
        if (server.isRunning())
            server.kill();
        keeper = {};
    }
};

TestDatabase::TestDatabase() : m_state(std::make_unique<State>())
{
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the server reads it. Streaming a path also puts it in quotes.
    std::ofstream(m_state->configuration)
        << "storage.dbPath: " << m_state->folder.getPath() / "data"
        << "\nsecurity.authorization: enabled"
        << "\nnet.port: " << std::to_string(getPort()) << "\nnet.tls.mode: requireTLS"
        << "\nnet.tls.CAFile: " << m_state->certificates.ca
        << "\nnet.tls.certificateKeyFile: " << m_state->certificates.certificateAndKey;
    start();
    // No user exists yet, so this goes without a login: the server lets a local client create the
    // first user even with authorization enabled.
    send(getUri("", ""), "admin",
         std::string(R"({"createUser": ")") + adminUser + R"(", "pwd": ")" + adminPassword +
             R"(", "roles": ["root"]})");

    m_state->certificates.setVariables();
    setenv("BRAVINE_MONGODB_ADDRESS", getAddress().c_str(), 1);
}

TestDatabase::~TestDatabase() = default;

TestDatabase& TestDatabase::shared()
{
    // Created by the first call and kept until the process exits, so tests that use it see each
    // other's data.
    static TestDatabase database;
    return database;
}

std::string TestDatabase::getAddress() const
{
    return "127.0.0.1:" + std::to_string(getPort());
}

uint16_t TestDatabase::getPort() const
{
    return m_state->port;
}

int TestDatabase::getProcessId() const
{
    // Changes when start() is called again.
    return static_cast<int>(m_state->server.getProcessID());
}

std::string TestDatabase::getUri(const std::string& user, const std::string& password) const
{
    // An empty user leaves out the login and its "@" altogether.
    const std::string login = user.empty() ? "" : percentEncode(user) + ":" + percentEncode(password) + "@";
    return "mongodb://" + login + getAddress() + "/?tls=true&tlsCAFile=" + percentEncode(m_state->certificates.ca) +
           "&tlsCertificateKeyFile=" + percentEncode(m_state->certificates.certificateAndKey);
}

std::string TestDatabase::runCommand(const std::string& database, const std::string& command) const
{
    return send(getUri(), database, command);
}

void TestDatabase::kill()
{
    // The folder, port and configuration remain, so start() can bring the server back on the same
    // data.
    m_state->stop();
}

// Returns once the server accepts connections. A server that still runs is stopped first, so this
// also restarts it.
void TestDatabase::start()
{
    m_state->stop();
    std::promise<ChildProcess> ready;
    // The future has to be taken before the promise moves into the thread.
    std::future<ChildProcess> server = ready.get_future();
    m_state->keeper = std::jthread(keepServer, m_state->configuration, std::move(ready));
    m_state->server = server.get();
}

} // namespace bv::test
